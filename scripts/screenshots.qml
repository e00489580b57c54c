// SPDX-License-Identifier: MIT
// Drives examples/qml/devicebrowser.qml through the views shown in docs/qml.md
// and saves each as a PNG in docs/ (relative to the working directory).
// scripts/screenshots.sh runs it under Xvfb on the example laptop; it reaches
// the browser only as a user would: the query field, the selection, the
// buttons.

import QtQuick 2.15
import QtQuick.Window 2.15

Window {
    id: window
    width: 1040
    height: 680
    visible: true
    title: "Kaldo device browser"

    Loader {
        id: loader
        anchors.fill: parent
        source: Qt.resolvedUrl("../examples/qml/devicebrowser.qml")
    }

    readonly property string prefix: "/org/zorv/kaldo/fakehw/"

    // Each shot: what to do, then the file to save.
    readonly property var shots: [
        { file: "docs/devicebrowser.png", prepare: function(browser) {
            browser.selectedUdi = prefix + "volume_uuid_home";
        } },
        { file: "docs/devicebrowser-battery.png", prepare: function(browser) {
            browser.selectedUdi = prefix + "acpi_BAT0";
        } },
        { file: "docs/devicebrowser-mount.png", prepare: function(browser) {
            find(browser, "queryField").text = "IS StorageAccess";
            browser.selectedUdi = prefix + "volume_uuid_rescue";
            find(browser, "mountButton").clicked();
        } },
        // A conjunction without its brackets: the parser stops at AND.
        { file: "docs/devicebrowser-query-error.png", prepare: function(browser) {
            find(browser, "queryField").text = "IS Battery AND IS Block";
        } },
    ]
    property int next: 0

    function find(item, name) {
        if (item.objectName === name)
            return item;
        var found = null;
        var children = item.children || [];
        for (var i = 0; i < children.length && !found; ++i)
            found = find(children[i], name);
        if (!found && item.contentItem && item.contentItem !== item)
            found = find(item.contentItem, name);
        if (!found && item.header)
            found = find(item.header, name);
        return found;
    }

    // Leaves the scene a moment to lay out and render between steps.
    Timer {
        id: settle
        interval: 400
        onTriggered: {
            var shot = window.shots[window.next];
            loader.item.grabToImage(function(result) {
                if (!result.saveToFile(shot.file)) {
                    console.error("cannot write " + shot.file);
                    Qt.exit(1);
                    return;
                }
                console.log("wrote " + shot.file);
                ++window.next;
                window.step();
            });
        }
    }

    function step() {
        if (next === shots.length) {
            Qt.quit();
            return;
        }
        shots[next].prepare(loader.item);
        settle.start();
    }

    Component.onCompleted: {
        if (loader.status !== Loader.Ready) {
            console.error("the browser does not load");
            Qt.exit(1);
            return;
        }
        step();
    }
}
