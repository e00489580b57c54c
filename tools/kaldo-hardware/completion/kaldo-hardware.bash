# SPDX-License-Identifier: MIT
# Bash completion of kaldo-hardware, installed as
# share/bash-completion/completions/kaldo-hardware.
#
# Nothing here knows the tool's commands or options: they come from the
# tool's own help, as `kaldo-hardware --help` and `kaldo-hardware COMMAND
# --help` write it in English. An option followed by a value (--machine
# <FILE>) takes one; a value or argument named FILE completes file names,
# one named DEVICE or UDI the devices that the tool itself lists
# (`details --all --json`, with the --machine and --backend of the command
# line): UDIs once the word starts with "/", with device nodes, otherwise the
# last parts of the UDIs.

# Runs the tool that the command line names, in English, without its
# messages.
_kaldo_hardware_run() {
    local tool=${COMP_WORDS[0]}
    [[ $tool == "~/"* ]] && tool=$HOME/${tool#"~/"}
    LC_ALL=C.UTF-8 LANGUAGE= "$tool" "$@" 2>/dev/null
}

# The first column of the section SECTION ("Commands", "Options",
# "Arguments") of a help text on standard input, one entry a line: the
# words of the entry ("-h --help", "--machine FILE"). An entry is indented
# by at most six blanks (Qt's help indents long options without a short one
# by six), the lines that go on with its description by more.
_kaldo_hardware_entries() {
    local section=$1 line inside=
    while IFS= read -r line; do
        if [[ $line == "$section:" ]]; then
            inside=1
        elif [[ -n $inside && $line =~ ^\ {1,6}[^\ ] ]]; then
            line=${line#"${line%%[^ ]*}"}
            line=${line%%  *}
            line=${line//,/}
            line=${line//[<>]/}
            printf '%s\n' "$line"
        elif [[ $line != "  "* ]]; then
            inside=
        fi
    done
}

# The device names of the machine the command line shows, one a line.
_kaldo_hardware_devices() {
    local kind=$1 line value
    shift
    while IFS= read -r line; do
        [[ $line =~ ^\ *\"(udi|device)\":\ \"([^\"\\]*)\",?$ ]] || continue
        value=${BASH_REMATCH[2]}
        if [[ ${BASH_REMATCH[1]} == udi ]]; then
            printf '%s\n' "$value"
            [[ $kind == DEVICE ]] && printf '%s\n' "${value##*/}"
        elif [[ $kind == DEVICE && $value == /dev/* ]]; then
            printf '%s\n' "$value"
        fi
    done < <(_kaldo_hardware_run "$@" details --all --json) | sort -u
}

_kaldo_hardware() {
    COMPREPLY=()
    local cur=${COMP_WORDS[COMP_CWORD]}
    # The word as typed: bash splits it at ':' and '=', which UDIs and
    # --option=value hold.
    local line=${COMP_LINE:0:COMP_POINT}
    local word=${line##*[[:space:]]}
    [[ $word == *"$cur" ]] || word=$cur

    local help command= entries=() entry i current value_of=
    local context=()
    help=$(_kaldo_hardware_run --help)
    mapfile -t entries < <(_kaldo_hardware_entries Options <<<"$help")
    # Walk the words before the current one: the command, the values of
    # the options, the --machine and --backend given.
    for ((i = 1; i < COMP_CWORD; ++i)); do
        current=${COMP_WORDS[i]}
        if [[ $current == = ]]; then
            continue
        elif [[ -n $value_of ]]; then
            [[ $value_of == --machine || $value_of == --backend ]] && context+=("$value_of" "$current")
            value_of=
        elif [[ $current == -* ]]; then
            for entry in "${entries[@]}"; do
                if [[ " $entry " == *" $current "* && $entry =~ \ [A-Z][A-Z_]*$ ]]; then
                    value_of=$current
                fi
            done
        elif [[ -z $command ]]; then
            command=$current
            help=$(_kaldo_hardware_run "$command" --help)
            mapfile -t entries < <(_kaldo_hardware_entries Options <<<"$help")
        fi
    done

    # What the current word is: the value of an option (after it, or after
    # its '='), an option, the command, or an argument of the command.
    local kind=
    if [[ $word == --*=* ]]; then
        value_of=${word%%=*}
        word=${word#*=}
    fi
    if [[ -n $value_of ]]; then
        for entry in "${entries[@]}"; do
            [[ " $entry " == *" $value_of "* ]] && kind=${entry##* }
        done
    elif [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "${entries[*]%% [A-Z]*}" -- "$cur")
        return 0
    elif [[ -z $command ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$(_kaldo_hardware_entries Commands <<<"$help")" -- "$cur")
        return 0
    else
        kind=$(_kaldo_hardware_entries Arguments <<<"$help" | head -n 1)
    fi

    case $kind in
    FILE)
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        ;;
    DEVICE | UDI)
        local names
        names=$(_kaldo_hardware_devices "$kind" "${context[@]}")
        if [[ $word == /* ]]; then
            names=$(grep '^/' <<<"$names")
        else
            names=$(grep -v '^/' <<<"$names")
        fi
        # Offered whole, less what bash holds apart from the current word.
        local before=${word%"$cur"} name
        while IFS= read -r name; do
            [[ -n $name && $name == "$word"* ]] && COMPREPLY+=("${name#"$before"}")
        done <<<"$names"
        ;;
    esac
    return 0
}
complete -F _kaldo_hardware kaldo-hardware
