#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes the screenshots of the device browser in docs/ anew: builds the QML
# module, then runs examples/qml/devicebrowser.qml on the example laptop in a
# virtual X server (Xvfb) through scripts/screenshots.qml, which writes
# docs/devicebrowser*.png.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
kaldo_require_qt5
kaldo_require_packages
kaldo_require_packages xvfb xauth fonts-dejavu-core

build=${KALDO_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALDO_BUILD_TESTS=OFF -DKALDO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target kaldoqmlplugin -j"$KALDO_JOBS"

# A fixed environment, so that the pictures do not depend on the desktop of
# whoever takes them: the plain style of the controls, no platform theme,
# the software renderer (Xvfb has no graphics card) and DejaVu fonts.
export KALDO_FAKEHW=examples/machines/laptop.xml
export QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME= QT_QUICK_BACKEND=software QT_QUICK_CONTROLS_STYLE=Default
export QT_SCALE_FACTOR=1 QT_AUTO_SCREEN_SCALE_FACTOR=0 LANG=C.UTF-8 LC_ALL=C.UTF-8
xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24 -dpi 96" \
    qmlscene -I "$build/qml" scripts/screenshots.qml
