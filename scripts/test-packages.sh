#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian packages of debian/, checks them with lintian, installs
# them into this machine and uses them as a distribution's user would, then
# removes them again. Exits non-zero on any failure. Runs as root (apt-get
# installs the packages).
#
#   bash scripts/test-packages.sh      (from the repository root)
#
# 1. The tree as git has it is copied to build-packages/kaldo-VERSION/ and
#    `dpkg-buildpackage -us -uc -b` builds the five packages there
#    (DEB_BUILD_OPTIONS: nocheck unless the caller sets it, since the test
#    suite runs in scripts/test.sh; parallel=KALDO_JOBS). The symbols file
#    must list exactly what the library exports.
# 2. lintian finds no error and no warning that debian/*.lintian-overrides
#    does not override with its reason.
# 3. `apt-get install ./*.deb`; then, with no environment variable but PATH
#    (no QML2_IMPORT_PATH, LD_LIBRARY_PATH, CMAKE_PREFIX_PATH or
#    PKG_CONFIG_PATH): tests/consumer builds through find_package(Kaldo) and
#    through kaldocore.pc, lists the example laptop and imports
#    org.zorv.kaldo 1.0 from Qt's own QML folder; kaldo-hardware finds its
#    catalogs and the Linux backend's plug-in; no installed program or
#    plug-in has a run path; the versions agree; the man page is found by man
#    and agrees with --help; bash-completion and zsh load the completion,
#    which offers the expected words; the reference is in kaldo-doc.
# 4. The packages are removed, also when a step fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
kaldo_require_qt5
kaldo_require_group build tests tools

root=$PWD
work=$root/build-packages
machine=$root/examples/machines/laptop.xml
packages=(libkaldocore-dev qml-module-org-zorv-kaldo kaldo-hardware kaldo-doc)
packages=("$(sed -n 's/^Package: \(libkaldocore[0-9].*\)$/\1/p' debian/control)" "${packages[@]}")
version=$(dpkg-parsechangelog -S Version)
upstream=${version#*:}
upstream=${upstream%-*}
arch=$(dpkg --print-architecture)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)

fail() {
    echo "test-packages: $*" >&2
    exit 1
}
[[ $(id -u) -eq 0 ]] || fail "installing the packages needs root: run this as root"

# What the build needs is what debian/control asks for: every package of
# the build group (but the compiler and make of build-essential) is a
# Build-Depends of it.
build_depends=$(sed -n '/^Build-Depends:/,/^[A-Z]/p' debian/control | sed 's/^Build-Depends://; s/([^)]*)//g; s/<[^>]*>//g' | tr ',' '\n' | awk 'NF { print $1 }')
for package in "${KALDO_PACKAGES_build[@]}"; do
    case $package in g++ | make) continue ;; esac
    grep -qx -- "$package" <<<"$build_depends" || fail "scripts/deps.sh builds with $package, which debian/control does not name in Build-Depends"
done

# 1. The packages, built from a copy of the tree as a source package holds it.
rm -rf "$work"
source_dir=$work/kaldo-$upstream
mkdir -p "$source_dir"
git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [[ ! -e $file ]] || printf '%s\0' "$file"; done |
    tar --null --no-recursion -T - -cf - | tar -xf - -C "$source_dir" || fail "cannot copy the tree to $source_dir"
options=${DEB_BUILD_OPTIONS-nocheck}
profiles=()
[[ " $options " != *" nocheck "* ]] || profiles=(-Pnocheck)
echo "test-packages: dpkg-buildpackage -us -uc -b in $source_dir (DEB_BUILD_OPTIONS=$options)"
(cd "$source_dir" && DEB_BUILD_OPTIONS="$options parallel=$KALDO_JOBS" dpkg-buildpackage -us -uc -b "${profiles[@]}") >"$work/build.log" 2>&1 ||
    { tail -n 60 "$work/build.log" >&2; fail "dpkg-buildpackage failed; the whole log is $work/build.log"; }
debs=()
for package in "${packages[@]}"; do
    deb=$(ls "$work/${package}_${version}_"{"$arch",all}.deb 2>/dev/null || true)
    [[ -n $deb ]] || fail "dpkg-buildpackage made no package $package"
    debs+=("$deb")
done
echo "test-packages: built ${packages[*]}"

# 2. lintian: errors and warnings fail, unless overridden.
changes=$work/kaldo_${version}_$arch.changes
if ! lintian --fail-on error,warning --display-info "$changes" >"$work/lintian.log" 2>&1; then
    cat "$work/lintian.log" >&2
    fail "lintian finds errors or warnings that are not overridden"
fi
echo "test-packages: lintian: no error, no warning left ($(grep -c '^[EWIPX]:' "$work/lintian.log" || true) other notes in $work/lintian.log)"

# 3. Installed into this machine, and removed again whatever happens.
remove() {
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -q "${packages[@]}" >"$work/remove.log" 2>&1 ||
        { cat "$work/remove.log" >&2; echo "test-packages: could not remove ${packages[*]}" >&2; return 1; }
}
installed=$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null | awk '/ installed$/ { print $1 }' || true)
if [[ -n $installed ]]; then
    echo "test-packages: removing what an earlier run left installed: $installed"
    remove
fi
trap remove EXIT
DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-remove "${debs[@]}" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "apt-get install of the packages failed"; }
echo "test-packages: installed ${packages[*]}"

# Nothing from this shell's environment but PATH.
bare() {
    env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME="$work/home" "$@"
}
mkdir -p "$work/home"
expected=$(sed -n 's/.*<device udi="\([^"]*\)".*/\1/p' "$machine" | sort)

# The tool, its catalogs and the backend plug-in, from where the packages put them.
found=$(bare kaldo-hardware --version)
[[ $found == "kaldo-hardware $upstream" ]] || fail "kaldo-hardware --version says '$found', the package is $version"
listed=$(bare kaldo-hardware --machine "$machine" list | grep '^/' | sort)
[[ $listed == "$expected" ]] || fail "kaldo-hardware does not list the devices of $machine"
bare LANG=de_DE.UTF-8 kaldo-hardware --machine "$machine" details acpi_BAT0 | grep -q "^  Akku \[Battery\]$" ||
    fail "kaldo-hardware shows no German under a German locale: the catalogs are not found"
bare umockdev-run -- kaldo-hardware --backend linux list | grep -qx "/org/zorv/kaldo/linux" ||
    fail "kaldo-hardware does not find the Linux backend's plug-in"

# No run path: the library is in the system's library folder.
for file in /usr/bin/kaldo-hardware /usr/lib/"$multiarch"/libkaldocore.so.* \
    /usr/lib/"$multiarch"/kaldo/backends/*.so /usr/lib/"$multiarch"/qt5/qml/org/zorv/kaldo/*.so; do
    [[ -L $file ]] && continue
    if readelf -d "$file" | grep -qE '\((RPATH|RUNPATH)\)'; then
        fail "$file has a run path: $(readelf -d "$file" | grep -E '\((RPATH|RUNPATH)\)')"
    fi
done

# The consumer, through the CMake package and through pkg-config, given
# nothing; it imports the QML module with no import path.
found=$(bare pkg-config --modversion kaldocore)
[[ $found == "$upstream" ]] || fail "pkg-config says kaldocore $found, the package is $version"
for way in find_package pkg-config; do
    dir=$work/consumer-$way
    option=()
    [[ $way == find_package ]] || option=(-DKALDO_CONSUMER_PKGCONFIG=ON)
    bare cmake -S "$root/tests/consumer" -B "$dir" "${option[@]}" >"$dir.log" 2>&1 ||
        { cat "$dir.log" >&2; fail "tests/consumer does not configure against the packages ($way)"; }
    grep -q "Kaldo $upstream through" "$dir.log" || fail "tests/consumer finds no Kaldo $upstream ($way)"
    bare cmake --build "$dir" -j"$KALDO_JOBS" >>"$dir.log" 2>&1 ||
        { cat "$dir.log" >&2; fail "tests/consumer does not build against the packages ($way)"; }
    listed=$(bare KALDO_FAKEHW="$machine" "$dir/kaldo-consumer" 2>"$dir.err" | sort)
    [[ $listed == "$expected" ]] || { cat "$dir.err" >&2; fail "tests/consumer does not list $machine ($way)"; }
    # With no variable at all: no devices, and the module still imports.
    bare "$dir/kaldo-consumer" >/dev/null 2>"$dir.err" ||
        { cat "$dir.err" >&2; fail "tests/consumer cannot import org.zorv.kaldo 1.0 with no environment variable ($way)"; }
    echo "test-packages: tests/consumer through $way lists the example laptop and imports org.zorv.kaldo 1.0"
done

# The man page, found by man, and as the tool's help has it.
page=$(bare man -w kaldo-hardware) || fail "man finds no page kaldo-hardware"
zcat -f "$page" >"$work/kaldo-hardware.1"
bash tests/tools/manpage.sh "$work/kaldo-hardware.1" /usr/bin/kaldo-hardware

# The completions, loaded as the shells load them.
registered=$(bare bash --norc -c 'source /usr/share/bash-completion/bash_completion; __load_completion kaldo-hardware; complete -p kaldo-hardware') ||
    fail "bash-completion does not load a completion of kaldo-hardware"
[[ $registered == "complete -F _kaldo_hardware kaldo-hardware" ]] || fail "bash-completion loads '$registered'"
function=$(bare zsh -fc 'autoload -Uz compinit; compinit -u -d "$HOME/.zcompdump"; print -r -- $_comps[kaldo-hardware]')
[[ $function == _kaldo-hardware ]] || fail "zsh's compinit finds no completion of kaldo-hardware"
bash tests/tools/completion.sh /usr/share/bash-completion/completions/kaldo-hardware \
    /usr/share/zsh/vendor-completions/_kaldo-hardware "$machine" /usr/bin/kaldo-hardware

# The reference.
for file in index.html qmltypes.html guides/api-guide.html; do
    [[ -e /usr/share/doc/kaldo-doc/html/$file ]] || fail "kaldo-doc has no html/$file"
done

# 4. Removed; nothing of them is left.
trap - EXIT
remove
left=$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null | awk '/ installed$/ { print $1 }' || true)
[[ -z $left ]] || fail "still installed after the removal: $left"
echo "test-packages: the five packages build, pass lintian, work installed and are removed again"
