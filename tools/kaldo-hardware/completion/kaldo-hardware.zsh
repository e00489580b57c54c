#compdef kaldo-hardware
# SPDX-License-Identifier: MIT
# Zsh completion of kaldo-hardware, installed as _kaldo-hardware in a folder
# of $fpath (share/zsh/site-functions, on Debian
# /usr/share/zsh/vendor-completions).
#
# As the bash completion does, it takes the commands and options, with their
# descriptions, from the tool's own help in English (`kaldo-hardware --help`,
# `kaldo-hardware COMMAND --help`): an option followed by a value (--machine
# <FILE>) takes one; a value or argument named FILE completes file names,
# one named DEVICE or UDI the devices that the tool itself lists
# (`details --all --json`, with the --machine and --backend of the command
# line): UDIs once the word starts with "/", with device nodes, otherwise the
# last parts of the UDIs.

# The tool that the command line names, in English, without its messages.
_kaldo-hardware_run() {
    LC_ALL=C.UTF-8 LANGUAGE= ${~words[1]} "$@" 2>/dev/null
}

# The entries of the section $1 ("Commands", "Options", "Arguments") of the
# help text $2 as "WORDS:description" (WORDS: "-h --help", "--machine FILE").
# An entry is indented by at most six blanks, the lines that go on with its
# description by more.
_kaldo-hardware_entries() {
    setopt localoptions extendedglob
    local line inside
    for line in "${(@f)2}"; do
        if [[ $line == "$1:" ]]; then
            inside=1
        elif [[ -n $inside && $line == \ (#c1,6)[^\ ]* ]]; then
            line=${line##[[:space:]]#}
            if [[ $line == *"  "* ]]; then
                print -r -- "${${${${line%%  *}//,/}//[<>]/}//:/\\:}:${${line#*  }##[[:space:]]#}"
            else
                print -r -- "${${${line//,/}//[<>]/}//:/\\:}:"
            fi
        elif [[ $line != "  "* ]]; then
            inside=
        fi
    done
}

_kaldo-hardware() {
    setopt localoptions extendedglob
    local help command value_of current entry kind i expl
    local -a entries context
    local -aU names
    help=$(_kaldo-hardware_run --help)
    entries=("${(@f)$(_kaldo-hardware_entries Options $help)}")
    # The words before the current one: the command, the values of the
    # options, the --machine and --backend given.
    for ((i = 2; i < CURRENT; ++i)); do
        current=${words[i]}
        if [[ -n $value_of ]]; then
            [[ $value_of == --(machine|backend) ]] && context+=($value_of $current)
            value_of=
        elif [[ $current == --*=* ]]; then
            [[ ${current%%=*} == --(machine|backend) ]] && context+=($current)
        elif [[ $current == -* ]]; then
            for entry in $entries; do
                [[ " ${entry%%:*} " == *" $current "* && ${entry%%:*} == *\ [A-Z][A-Z_]# ]] && value_of=$current
            done
        elif [[ -z $command ]]; then
            command=$current
            help=$(_kaldo-hardware_run $command --help)
            entries=("${(@f)$(_kaldo-hardware_entries Options $help)}")
        fi
    done

    # What the current word is: the value of an option (after it, or after
    # its '='), an option, the command, or an argument of the command.
    if [[ -z $value_of && $PREFIX == --*=* ]]; then
        value_of=${PREFIX%%=*}
        compset -P '*='
    fi
    if [[ -n $value_of ]]; then
        for entry in $entries; do
            [[ " ${entry%%:*} " == *" $value_of "* ]] && kind=${${entry%%:*}##* }
        done
    elif [[ $PREFIX == -* ]]; then
        local -a options
        for entry in $entries; do
            for current in ${=${entry%%:*}}; do
                [[ $current == -* ]] && options+=("$current:${entry#*:}")
            done
        done
        _describe -t options 'option' options
        return
    elif [[ -z $command ]]; then
        local -a commands
        commands=("${(@f)$(_kaldo-hardware_entries Commands $help)}")
        _describe -t commands 'command' commands
        return
    else
        kind=${${(@f)$(_kaldo-hardware_entries Arguments $help)}[1]%%:*}
    fi

    case $kind in
    FILE)
        _files
        ;;
    DEVICE|UDI)
        local line value
        for line in "${(@f)$(_kaldo-hardware_run $context details --all --json)}"; do
            [[ $line =~ '^ *"(udi|device)": "([^"\\]*)",?$' ]] || continue
            value=$match[2]
            if [[ $match[1] == udi ]]; then
                names+=($value)
                [[ $kind == DEVICE ]] && names+=(${value:t})
            elif [[ $kind == DEVICE && $value == /dev/* ]]; then
                names+=($value)
            fi
        done
        if [[ $PREFIX == /* ]]; then
            names=(${(M)names:#/*})
        else
            names=(${names:#/*})
        fi
        _wanted devices expl 'device' compadd -a -- names
        ;;
    *)
        _message -e arguments ${kind:-argument}
        ;;
    esac
}

_kaldo-hardware "$@"
