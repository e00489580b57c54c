#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What libkaldocore exports, as a test:
#
#   exports.sh LIBRARY VERSION INCLUDE_DIR [--also CLASS]... OBJECT...
#
# 1. Every symbol it defines for other programs carries the version VERSION
#    (KALDO_0.1), none the base version.
# 2. Every symbol that its objects (OBJECT..., object files and static
#    libraries) export, a global one of default visibility, is exported by
#    the library: the version script hides nothing the code exports.
# 3. Every class a symbol belongs to is declared in an installed header
#    below INCLUDE_DIR, or is one of the CLASSes exported on purpose though
#    not installed: the private classes stay hidden.
# Each symbol at fault is named. readelf reads ELF files of any machine, so
# the test also runs on a cross build.
set -euo pipefail
library=$1 version=$2 includes=$3
shift 3
also=()
while [[ ${1:-} == --also ]]; do
    also+=("$2")
    shift 2
done
# CTest hands each target's objects over as one ;-separated list.
objects=()
for argument in "$@"; do
    IFS=';' read -r -a parts <<<"$argument"
    objects+=("${parts[@]}")
done
status=0
fail() {
    echo "exports: $*" >&2
    status=1
}

# Defined symbols of the dynamic symbol table: NAME@@VERSION (or NAME alone).
dynamic=$(readelf -W --dyn-syms "$library" |
    awk '$1 ~ /^[0-9]+:$/ && $7 != "UND" && $5 != "LOCAL" && $8 != "" { print $8 }')
[[ -n $dynamic ]] || { echo "exports: $library defines no symbol" >&2; exit 1; }

# 1. The version of each: the version node itself is an absolute symbol of
# its own name.
unversioned=$(grep -v "@@$version\$" <<<"$dynamic" | grep -vx "$version" || true)
if [[ -n $unversioned ]]; then
    fail "symbols without the version $version:"
    c++filt <<<"$unversioned" | sed 's/^/  /' >&2
fi
exported=$(sed 's/@.*//' <<<"$dynamic" | sort -u)

# 2. The objects' exports: global (not weak: the out-of-line copies of
# inline code are weak), of default visibility, defined; not the sanitizers'
# own (ASan's __odr_asan.NAME beside each global), which are no interface.
wanted=$(for object in "${objects[@]}"; do readelf -W -s "$object"; done |
    awk '$1 ~ /^[0-9]+:$/ && $5 == "GLOBAL" && $6 == "DEFAULT" && $7 != "UND" && $8 != "" && $8 !~ /^__(odr_asan|asan|ubsan|tsan|sancov)/ { print $8 }' | sort -u)
[[ -n $wanted ]] || fail "the objects export nothing: ${objects[*]}"
hidden=$(comm -23 <(echo "$wanted") <(echo "$exported"))
if [[ -n $hidden ]]; then
    fail "exported by the library's code, hidden by its version script:"
    c++filt <<<"$hidden" | sed 's/^/  /' >&2
fi

# 3. The class (or namespace) that each name belongs to: the scope before
# the last "::" of the name without its argument list; for type information
# and virtual tables, the type itself.
# A forward declaration ("class X;") declares no class of the API.
declared=$(grep -rhE '\b(class|struct|namespace)( KALDOCORE_EXPORT)? [A-Z][A-Za-z0-9_]*' "$includes" |
    grep -vE '^\s*(class|struct) [A-Za-z0-9_]+;' |
    grep -oE '\b(class|struct|namespace)( KALDOCORE_EXPORT)? [A-Z][A-Za-z0-9_]*' | awk '{ print $NF }' |
    cat - <(printf '%s\n' "${also[@]}") | sort -u)
scopes=$(c++filt <<<"$exported" | grep -vx "$version" |
    sed -E 's/^(construction vtable|typeinfo name|typeinfo|vtable|VTT) for (.*)$/\2::/;
            s/^(non-virtual |virtual |covariant return )?thunk to //;
            s/^guard variable for //;
            s/\(.*//; s/<[^<>]*>//g; s/<[^<>]*>//g;
            s/::[^:]*$//; s/^.*:://' | sort -u)
undeclared=$(comm -23 <(echo "$scopes") <(echo "$declared"))
if [[ -n $undeclared ]]; then
    fail "classes exported but declared in no installed header: $(tr '\n' ' ' <<<"$undeclared")"
fi

if [[ $status -eq 0 ]]; then
    echo "exports: $(wc -l <<<"$exported") symbols, all of version $version, of $(wc -l <<<"$scopes") installed classes and namespaces"
fi
exit "$status"
