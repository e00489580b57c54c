// A device browser: type a query, see the devices that match it, live.
//
//   KALDO_FAKEHW=examples/machines/laptop.xml qmlscene -I build/qml examples/qml/devicebrowser.qml
//
// The list follows hot-plugging: a device that appears and matches the query
// is added, one that goes away is removed. Each entry shows what the device's
// interfaces tell: a battery's charge, a volume's label and size, where a
// storage access is mounted.

import QtQuick 2.15
import org.zorv.kaldo 1.0

Rectangle {
    id: browser
    width: 720
    height: 520
    color: "#f3f4f6"

    // The query is given here, so that the list is made for it before
    // anything reads it; the field below shows it and writes every edit back.
    Devices {
        id: devices
        objectName: "devices"
        query: "[IS Battery OR IS StorageAccess]"
    }

    // Sizes in decimal units, as drives are sold.
    function formatSize(bytes) {
        var units = ["B", "kB", "MB", "GB", "TB"];
        var unit = 0;
        while (bytes >= 1000 && unit < units.length - 1) {
            bytes /= 1000;
            ++unit;
        }
        return (unit === 0 ? bytes : bytes.toFixed(1)) + " " + units[unit];
    }

    Column {
        id: header
        x: 16
        y: 16
        width: browser.width - 32
        spacing: 8

        Text {
            text: "Query"
            font.pixelSize: 13
            color: "#4b5563"
        }

        Rectangle {
            width: parent.width
            height: queryField.implicitHeight + 16
            radius: 4
            color: "white"
            border.color: queryField.activeFocus ? "#2563eb" : "#9ca3af"

            TextInput {
                id: queryField
                objectName: "queryField"
                anchors.fill: parent
                anchors.margins: 8
                text: devices.query
                onTextChanged: devices.query = text
                font.family: "monospace"
                font.pixelSize: 15
                selectByMouse: true
                clip: true
                focus: true
            }
        }

        Text {
            objectName: "countLabel"
            text: devices.count === 1 ? "1 matching device" : devices.count + " matching devices"
            font.pixelSize: 13
            color: "#4b5563"
        }
    }

    ListView {
        id: deviceList
        objectName: "deviceList"
        anchors.top: header.bottom
        anchors.topMargin: 8
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        x: 16
        width: browser.width - 32
        clip: true
        spacing: 6
        model: devices.devices

        delegate: Rectangle {
            id: entry
            width: deviceList.width
            height: details.implicitHeight + 16
            radius: 4
            color: "white"
            border.color: "#e5e7eb"

            // Owned by the device: null once it goes away.
            readonly property QtObject battery: devices.device(modelData, "Battery")
            readonly property QtObject volume: devices.device(modelData, "StorageVolume")
            readonly property QtObject access: devices.device(modelData, "StorageAccess")
            // A volume's and an access's properties announce no changes, so
            // they are read once rather than bound to.
            property string volumeText
            property string accessText

            Component.onCompleted: {
                if (volume)
                    volumeText = "Volume " + (volume.label !== "" ? "\u201c" + volume.label + "\u201d" : "without label")
                            + ", " + browser.formatSize(volume.size);
                if (access)
                    accessText = (access.accessible ? "Mounted at " : "Not mounted; mount point ") + access.filePath;
            }

            Column {
                id: details
                x: 10
                y: 8
                width: parent.width - 20
                spacing: 3

                Text {
                    text: modelData
                    font.family: "monospace"
                    font.pixelSize: 13
                    font.bold: true
                    elide: Text.ElideMiddle
                    width: parent.width
                }
                Text {
                    visible: entry.battery !== null
                    text: entry.battery ? "Battery charged to " + entry.battery.chargePercent + " %" : ""
                    font.pixelSize: 13
                }
                Text {
                    visible: entry.volumeText !== ""
                    text: entry.volumeText
                    font.pixelSize: 13
                }
                Text {
                    visible: entry.accessText !== ""
                    text: entry.accessText
                    font.pixelSize: 13
                }
            }
        }
    }
}
