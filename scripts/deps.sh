# SPDX-License-Identifier: MIT
# Sourced by the set-up scripts: makes sure the Debian packages that Kaldo
# builds and tests with are installed.
#
#   kaldo_require_packages [package...]
#
# With no argument it checks the packages every build needs. Missing packages
# are installed with apt-get when running as root; otherwise the exact
# command is printed and the calling script stops. A package of another
# architecture (name:arm64) gets that architecture enabled first. apt-get
# may upgrade but never remove an installed package here.

KALDO_BUILD_PACKAGES=(
    cmake make g++ pkg-config
    qtbase5-dev qtbase5-private-dev qtdeclarative5-dev qtdeclarative5-dev-tools qml-module-qttest qmlscene
    qml-module-qtquick-controls2 qml-module-qtquick-layouts qml-module-qtquick-window2 libqt5svg5
    qttools5-dev qttools5-dev-tools
    flex bison libbenchmark-dev valgrind libpugixml-dev
    libudev-dev libmount-dev umockdev libumockdev-dev
    dbus-daemon python3-dbusmock upower
)

kaldo_require_packages() {
    local wanted=("$@")
    [ ${#wanted[@]} -gt 0 ] || wanted=("${KALDO_BUILD_PACKAGES[@]}")
    local missing=()
    local package
    for package in "${wanted[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local arches=() arch
    for package in "${missing[@]}"; do
        if [[ $package == *:* ]]; then
            arch=${package##*:}
            if [ "$arch" != "$(dpkg --print-architecture)" ] &&
                ! dpkg --print-foreign-architectures | grep -qx "$arch" &&
                [[ " ${arches[*]} " != *" $arch "* ]]; then
                arches+=("$arch")
            fi
        fi
    done

    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        for arch in "${arches[@]}"; do
            dpkg --add-architecture "$arch"
        done
        apt-get update -q
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-remove "${missing[@]}"
    else
        echo "These Debian packages are missing; install them with:" >&2
        for arch in "${arches[@]}"; do
            echo "  sudo dpkg --add-architecture $arch" >&2
        done
        [ ${#arches[@]} -eq 0 ] || echo "  sudo apt-get update" >&2
        echo "  sudo apt-get install -y --no-remove ${missing[*]}" >&2
        exit 1
    fi
}
