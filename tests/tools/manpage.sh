#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The man page against the tool's own help, as a test:
#
#   manpage.sh MANPAGE TOOL...      (TOOL...: the program, after an emulator)
#
# The page must render without a warning and have the sections of a manual;
# its COMMANDS must be the commands of `--help`, each with the options and
# arguments of `COMMAND --help` (those every command takes are under
# OPTIONS, with the tool's own), and its EXIT STATUS the statuses `--help`
# names. Whatever one has and the other lacks is named.
set -euo pipefail
page=$1
shift
tool=("$@")
status=0
fail() {
    echo "man_page: $*" >&2
    status=1
}
# The help in English, whatever the caller's locale.
help() {
    env -u LANGUAGE -u LC_MESSAGES LANG=C.UTF-8 LC_ALL=C.UTF-8 "${tool[@]}" "$@"
}

warnings=$(LC_ALL=C.UTF-8 groff -man -ww -z -Kutf8 "$page" 2>&1 || true)
[[ -z $warnings ]] || fail "groff warns about $page: $warnings"

for section in NAME SYNOPSIS DESCRIPTION COMMANDS OPTIONS "EXIT STATUS" ENVIRONMENT EXAMPLES "SEE ALSO"; do
    grep -qE "^\.SH \"?$section\"?\$" "$page" || fail "no section $section"
done
for name in KALDO_FAKEHW KALDO_BACKENDS; do
    sed -n '/^\.SH ENVIRONMENT/,/^\.SH /p' "$page" | grep -qx "\.B $name" || fail "ENVIRONMENT has no entry $name"
done
for reference in "udevadm (8)" "lsblk (8)" "upower (1)" "udisksctl (1)"; do
    grep -qF ".BR $reference" "$page" || fail "SEE ALSO does not name ${reference/ /}"
done

# What the page defines: "SECTION<TAB>SUBSECTION<TAB>TAG WORD", one line for
# each option or argument in the tag of a .TP paragraph.
defined=$(awk '
    /^\.SH / { section = $0; sub(/^\.SH "?/, "", section); sub(/"$/, "", section); subsection = ""; next }
    /^\.SS / { subsection = $2; next }
    /^\.TP/ { tag = 1; next }
    tag {
        tag = 0
        line = $0
        gsub(/\\-/, "-", line)
        sub(/^\.[A-Z]+ /, "", line)
        n = split(line, words, /[ ",]+/)
        for (i = 1; i <= n; ++i) {
            # An option, or an argument that is not the value of the option before it.
            if (words[i] ~ /^--?[A-Za-z][A-Za-z0-9-]*$/ || words[i] ~ /^([A-Z][A-Z_]+|[0-9]+)$/ && words[i - 1] !~ /^-/)
                print section "\t" subsection "\t" words[i]
        }
    }' "$page")
in_page() { # SECTION SUBSECTION: the words defined there
    awk -F'\t' -v section="$1" -v subsection="$2" '$1 == section && $2 == subsection { print $3 }' <<<"$defined" | sort -u
}

# The option words of a help text's "Options:" section and the argument
# names of its "Arguments:" section: the first column, up to two blanks, of
# the lines indented by at most six blanks (Qt's help indents long options
# without a short one by six; the lines that go on with a description are
# indented further).
help_words() { # SECTION TEXT
    awk -v section="$1:" '
        $0 == section { inside = 1; next }
        /^[^ ]/ || /^$/ { inside = 0 }
        inside && match($0, /^ +/) && RLENGTH <= 6 {
            line = $0
            sub(/^ +/, "", line)
            sub(/  .*/, "", line)
            n = split(line, words, /[ ,]+/)
            for (i = 1; i <= n; ++i) {
                if (words[i] ~ /^--?[A-Za-z][A-Za-z0-9-]*$/ || words[i] ~ /^[A-Z][A-Z_]+$/ && words[i - 1] !~ /^-/)
                    print words[i]
            }
        }' <<<"$2" | sort -u
}
compare() { # WHAT HELP-WORDS PAGE-WORDS
    local missing extra
    missing=$(comm -23 <(echo "$2") <(echo "$3") | grep . || true)
    extra=$(comm -13 <(echo "$2") <(echo "$3") | grep . || true)
    [[ -z $missing ]] || fail "$1: in --help, not in the man page: $(tr '\n' ' ' <<<"$missing")"
    [[ -z $extra ]] || fail "$1: in the man page, not in --help: $(tr '\n' ' ' <<<"$extra")"
}

main_help=$(help --help)
commands=$(awk '/^Commands:$/ { inside = 1; next } /^$/ { inside = 0 } inside && /^  [a-z]/ { print $1 }' <<<"$main_help" | sort -u)
[[ -n $commands ]] || fail "no commands in '${tool[*]} --help'"
compare "commands" "$commands" "$(awk '/^\.SH "?COMMANDS/ { inside = 1; next } /^\.SH / { inside = 0 } inside && /^\.SS / { print $2 }' "$page" | sort -u)"

# The options every command's help shows and the tool's own are under
# OPTIONS; each command's own under its subsection.
general=$(help_words Options "$main_help")
[[ -n $general ]] || fail "no options in '${tool[*]} --help'"
shared=
for command in $commands; do
    words=$(help_words Options "$(help "$command" --help)")
    shared=${shared:-$words}
    shared=$(comm -12 <(echo "$shared") <(echo "$words"))
done
options=$(sort -u <(echo "$general") <(echo "$shared") | grep . || true)
compare "OPTIONS" "$options" "$(in_page OPTIONS "")"

for command in $commands; do
    text=$(help "$command" --help)
    own=$(sort -u <(help_words Options "$text") <(help_words Arguments "$text") | comm -23 - <(echo "$options") | grep . || true)
    compare "$command" "$own" "$(in_page COMMANDS "$command" | comm -23 - <(echo "$options") | grep . || true)"
done

# The exit statuses that --help names ("Exit status: 0 success, 1 ...").
statuses=$(tr '\n' ' ' <<<"$main_help" | sed -n 's/.*[Ee]xit status: *//p' | grep -oE '(^|[:,;] )[0-9]+ [a-z]' | grep -oE '[0-9]+' | sort -u || true)
if [[ -n $statuses ]]; then
    compare "EXIT STATUS" "$statuses" "$(in_page "EXIT STATUS" "")"
fi

version=$("${tool[@]}" --version | awk '{ print $NF }')
grep -q "^\.TH .*\"Kaldo $version\"" "$page" || fail "the page is not of Kaldo $version"

[[ $status -ne 0 ]] || echo "man_page: $(wc -l <<<"$commands") commands, their options and the exit statuses agree with --help"
exit "$status"
