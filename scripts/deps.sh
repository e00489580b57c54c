# SPDX-License-Identifier: MIT
# Sourced by the set-up scripts: makes sure the Debian packages that Kaldo
# builds and tests with are installed, and sets KALDO_JOBS and the Qt the
# scripts build with.
#
#   kaldo_require_group GROUP...       # build, tests, tools
#   kaldo_require_packages [package...]
#   kaldo_require_qt5                  # the script is for the Qt 5 build only
#
# The packages come in groups:
#   build  what building everything that `cmake --install` installs needs
#          (the library, its backend, the QML module, the tool, catalogs)
#   tests  on top of build, what the test suite and the benchmarks need
#   tools  on top of build, the project's other tools: the API reference
#          and the Debian packages
# kaldo_require_packages with no argument checks the build and tests
# groups. Missing packages are installed with apt-get when running as root;
# otherwise the exact command is printed and the calling script stops. A
# package of another architecture (name:arm64) gets that architecture
# enabled first. apt-get may upgrade but never remove an installed package
# here.
#
# KALDO_JOBS is how many jobs a build or a test run starts at once: the
# caller's KALDO_JOBS, by default the number of the machine's cores.
#
# KALDO_QT_MAJOR_VERSION (5, the default, or 6) is the Qt that the scripts
# build with (cmake -DKALDO_QT_MAJOR_VERSION=...), and the Qt packages of
# the build and tests groups are that Qt's. KALDO_BUILD_SUFFIX follows it:
# empty for Qt 5, "-qt6" for Qt 6, so that a script's default build folder
# (build-tests, build-tests-qt6) holds one Qt's build.

KALDO_QT_MAJOR_VERSION=${KALDO_QT_MAJOR_VERSION:-5}
case $KALDO_QT_MAJOR_VERSION in
5) KALDO_BUILD_SUFFIX= ;;
6) KALDO_BUILD_SUFFIX=-qt6 ;;
*)
    echo "KALDO_QT_MAJOR_VERSION must be 5 or 6, not '$KALDO_QT_MAJOR_VERSION'" >&2
    exit 2
    ;;
esac
export KALDO_QT_MAJOR_VERSION KALDO_BUILD_SUFFIX

KALDO_PACKAGES_qt5_build=(
    qtbase5-dev qtdeclarative5-dev qtdeclarative5-dev-tools
    qttools5-dev qttools5-dev-tools
)
KALDO_PACKAGES_qt5_tests=(
    qtbase5-private-dev qml-module-qttest qmlscene
    qml-module-qtquick-controls2 qml-module-qtquick-layouts qml-module-qtquick-window2 libqt5svg5
)
KALDO_PACKAGES_qt6_build=(
    qt6-base-dev qt6-declarative-dev qt6-declarative-dev-tools
    qt6-tools-dev qt6-l10n-tools
)
KALDO_PACKAGES_qt6_tests=(
    qt6-base-private-dev qml6-module-qttest qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript
    qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates qml6-module-qtquick-layouts
    qml6-module-qtquick-window libqt6svg6
)
declare -n kaldo_qt_build=KALDO_PACKAGES_qt${KALDO_QT_MAJOR_VERSION}_build
declare -n kaldo_qt_tests=KALDO_PACKAGES_qt${KALDO_QT_MAJOR_VERSION}_tests
KALDO_PACKAGES_build=(
    cmake make g++ pkg-config
    "${kaldo_qt_build[@]}"
    flex bison libpugixml-dev
    libudev-dev libmount-dev
)
KALDO_PACKAGES_tests=(
    "${kaldo_qt_tests[@]}"
    libbenchmark-dev valgrind
    umockdev libumockdev-dev
    dbus-daemon python3-dbusmock upower
    groff-base bash-completion zsh git
)
unset -n kaldo_qt_build kaldo_qt_tests
KALDO_PACKAGES_tools=(
    doxygen cmark-gfm
    debhelper dpkg-dev lintian man-db
)

KALDO_JOBS=${KALDO_JOBS:-$(nproc)}
if ! [[ $KALDO_JOBS =~ ^[1-9][0-9]*$ ]]; then
    echo "KALDO_JOBS must be a positive number of jobs, not '$KALDO_JOBS'" >&2
    exit 2
fi
export KALDO_JOBS

kaldo_require_group() {
    local group packages=()
    for group in "$@"; do
        case $group in
        build | tests | tools) ;;
        *)
            echo "kaldo_require_group: no package group '$group' (build, tests, tools)" >&2
            exit 2
            ;;
        esac
        local -n members=KALDO_PACKAGES_$group
        packages+=("${members[@]}")
        unset -n members
    done
    kaldo_require_packages "${packages[@]}"
}

kaldo_require_packages() {
    local wanted=("$@")
    [ ${#wanted[@]} -gt 0 ] || wanted=("${KALDO_PACKAGES_build[@]}" "${KALDO_PACKAGES_tests[@]}")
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

# The scripts that make or check what only the default build delivers (the
# Debian packages, the tool's install, the cross build, the reference, the
# screenshots), and those whose suppressions of Qt's own reports are
# Qt 5's (ThreadSanitizer, valgrind), build with Qt 5.
kaldo_require_qt5() {
    if [ "$KALDO_QT_MAJOR_VERSION" != 5 ]; then
        echo "$(basename "$0") builds with Qt 5 only; unset KALDO_QT_MAJOR_VERSION (it is $KALDO_QT_MAJOR_VERSION)" >&2
        exit 2
    fi
}
