#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The bash and zsh completions of kaldo-hardware, as a test:
#
#   completion.sh BASH-COMPLETION ZSH-COMPLETION MACHINE TOOL...
#
# TOOL... is the program (after an emulator), MACHINE the example laptop.
# Each case is a command line and the words the completion must offer after
# it; bash gets its words split as bash splits them (at ':' and '=' too),
# zsh runs the completion function with the completion system's own
# functions replaced by ones that print what they are given.
set -euo pipefail
bash_completion=$(realpath "$1")
zsh_completion=$(realpath "$2")
machine=$(realpath "$3")
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The completions run the tool by the name on the command line.
mkdir "$work/bin"
{
    echo '#!/bin/sh'
    printf 'exec'
    printf ' %q' "$@"
    echo ' "$@"'
} >"$work/bin/kaldo-hardware"
chmod +x "$work/bin/kaldo-hardware"
export PATH=$work/bin:$PATH
unset KALDO_FAKEHW KALDO_BACKENDS

# A machine whose UDIs hold colons, as the Linux backend's do.
cat >"$work/colons.xml" <<'EOF'
<machine>
  <device udi="/org/zorv/kaldo/fakehw/pci0000:00/0000:00:14.0/usb1">
    <property key="name">Hub</property>
  </device>
  <device udi="/org/zorv/kaldo/fakehw/pci0000:00/0000:00:17.0/ata1">
    <property key="name">Disk</property>
  </device>
</machine>
EOF
touch "$work/notes.txt" "$work/nothing.xml"

# Command line (the cursor at its end) | environment | the words offered.
udis="/org/zorv/kaldo/fakehw/acpi_BAT0 /org/zorv/kaldo/fakehw/acpi_CPU0 /org/zorv/kaldo/fakehw/acpi_CPU1"
cases=(
    "kaldo-hardware de|KALDO_FAKEHW=$machine|details"
    "kaldo-hardware details /org/zorv/kaldo/fakehw/acpi_|KALDO_FAKEHW=$machine|$udis"
    "kaldo-hardware --machine $machine details /org/zorv/kaldo/fakehw/acpi_||$udis"
    "kaldo-hardware details --machine=$machine acpi_|KALDO_FAKEHW=|acpi_BAT0 acpi_CPU0 acpi_CPU1"
    "kaldo-hardware mount /dev/sd|KALDO_FAKEHW=$machine|/dev/sda /dev/sda1 /dev/sda2"
    "kaldo-hardware query --parent /org/zorv/kaldo/fakehw/storage_|KALDO_FAKEHW=$machine|/org/zorv/kaldo/fakehw/storage_model_DVDRW /org/zorv/kaldo/fakehw/storage_serial_HD56890I"
    "kaldo-hardware mo|KALDO_FAKEHW=$machine|monitor mount"
    "kaldo-hardware --ver||--version"
    "kaldo-hardware list --t|KALDO_FAKEHW=$machine|--tree"
    "kaldo-hardware details --a||--all"
    "kaldo-hardware check $work/no||$work/notes.txt $work/nothing.xml"
    "kaldo-hardware --machine $work/col||$work/colons.xml"
    "kaldo-hardware details /org/zorv/kaldo/fakehw/pci0000:00/0000:00:1|KALDO_FAKEHW=$work/colons.xml|/org/zorv/kaldo/fakehw/pci0000:00/0000:00:14.0/usb1 /org/zorv/kaldo/fakehw/pci0000:00/0000:00:17.0/ata1"
    "kaldo-hardware details acpi_|KALDO_FAKEHW=|"
)

status=0
check() { # SHELL LINE EXPECTED OFFERED
    local expected offered
    expected=$(tr ' ' '\n' <<<"$3" | grep . | sort -u || true)
    offered=$(grep . <<<"$4" | sort -u || true)
    if [[ $expected != "$offered" ]]; then
        echo "completion ($1): after '$2' expected [$(echo $expected)], offered [$(echo $offered)]" >&2
        status=1
    fi
}

# bash: `complete -p`, then each line split into COMP_WORDS as readline
# splits it (COMP_WORDBREAKS: blanks, and ':' and '=' as words of their own).
registered=$(bash --norc --noprofile -c 'source "$1"; complete -p kaldo-hardware' bash "$bash_completion")
if [[ $registered != "complete -F _kaldo_hardware kaldo-hardware" ]]; then
    echo "completion (bash): complete -p kaldo-hardware says '$registered'" >&2
    status=1
fi
bash_offers() { # LINE ENVIRONMENT
    env $2 bash --norc --noprofile -c '
        source "$1"
        COMP_LINE=$2
        COMP_POINT=${#COMP_LINE}
        COMP_WORDS=()
        for word in $COMP_LINE; do
            while [[ $word =~ ^([^:=]*)([:=])(.*)$ ]]; do
                [[ -z ${BASH_REMATCH[1]} ]] || COMP_WORDS+=("${BASH_REMATCH[1]}")
                COMP_WORDS+=("${BASH_REMATCH[2]}")
                word=${BASH_REMATCH[3]}
            done
            COMP_WORDS+=("$word")
        done
        [[ $COMP_LINE != *" " ]] || COMP_WORDS+=("")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        _kaldo_hardware
        printf "%s\n" "${COMPREPLY[@]}"' bash "$bash_completion" "$1"
}

# zsh: the function as compinit autoloads it, with words, CURRENT and
# PREFIX set; what it hands to compadd, _describe and _files is printed.
mkdir "$work/zsh"
cp "$zsh_completion" "$work/zsh/_kaldo-hardware"
zsh_offers() { # LINE ENVIRONMENT
    env $2 zsh -f -c '
        setopt extendedglob
        fpath=("$1" $fpath)
        autoload -Uz _kaldo-hardware
        _describe() { local -a items; items=("${(@P)4}"); print -rl -- ${(M)${items%%:*}:#${PREFIX}*} }
        _files() { print -rl -- ${PREFIX}*(N) }
        _wanted() { shift 3; "$@" }
        _message() { : }
        compadd() { [[ $1 == -a ]] && shift; [[ $1 == -- ]] && shift; local -a __words; __words=("${(@P)1}"); print -rl -- ${(M)__words:#${PREFIX}*} }
        compset() { [[ $1 == -P ]] && PREFIX=${PREFIX#*=} }
        words=(${=2})
        [[ $2 != *" " ]] || words+=("")
        CURRENT=${#words}
        PREFIX=${words[CURRENT]}
        _kaldo-hardware' zsh "$work/zsh" "$1"
}

for entry in "${cases[@]}"; do
    IFS='|' read -r line environment expected <<<"$entry"
    # bash offers the part of a word after its last ':' or '='.
    before=${line##* }
    if [[ $before == *[:=]* ]]; then
        before=${before%"${before##*[:=]}"}
        bash_expected=$(for word in $expected; do echo "${word#"$before"}"; done)
    else
        bash_expected=$expected
    fi
    check bash "$line" "$bash_expected" "$(bash_offers "$line" "$environment")"
    # zsh offers the value after '=' of --option=value.
    zsh_expected=$expected
    check zsh "$line" "$zsh_expected" "$(zsh_offers "$line" "$environment")"
done

[[ $status -ne 0 ]] || echo "completion: bash and zsh offer the expected words in ${#cases[@]} cases"
exit "$status"
