// SPDX-License-Identifier: MIT
// A program of an application's kind: it shows the volumes and the batteries,
// and logs the signals of their capabilities, one line each, UDIs after their
// backend's prefix, so that its logs on two backends compare. (Their raw
// properties are each backend's own, and so is what changes with them.) It
// ends when a battery's charge is 78 %.

import QtQuick 2.15
import org.zorv.kaldo 1.0

Item {
    id: program

    function name(udi) {
        return udi.replace(/^\/org\/zorv\/kaldo\/(linux|fakehw)/, "");
    }
    function names(udis) {
        return udis.map(name).sort().join(" ");
    }

    property Devices volumes: Devices {
        query: "IS StorageVolume"
        onDeviceAdded: function (udi) { console.log("volume added " + program.name(udi)); }
        onDeviceRemoved: function (udi) { console.log("volume removed " + program.name(udi)); }
    }
    property Devices batteries: Devices {
        query: "IS Battery"
        onDeviceAdded: function (udi) { console.log("battery added " + program.name(udi)); }
        onDeviceRemoved: function (udi) { console.log("battery removed " + program.name(udi)); }
    }

    Repeater {
        model: program.volumes.devices
        delegate: Item {
            property Device device: Device {
                udi: modelData
            }
            property Connections access: Connections {
                target: device.interface("StorageAccess")
                ignoreUnknownSignals: true
                function onAccessibilityChanged(accessible, udi) {
                    console.log("accessible " + program.name(udi) + " " + accessible + " " + target.filePath + " " + device.emblems.join(","));
                }
                function onSetupDone(error, errorData, udi) {
                    console.log("setupDone " + program.name(udi) + " " + error + " " + errorData);
                }
            }
        }
    }

    Repeater {
        model: program.batteries.devices
        delegate: Item {
            Connections {
                target: program.batteries.device(modelData, "Battery")
                function onChargePercentChanged(value, udi) {
                    console.log("charge " + program.name(udi) + " " + value);
                    if (value === 78)
                        Qt.quit();
                }
                function onChargeStateChanged(state, udi) {
                    console.log("charge state " + program.name(udi) + " " + state);
                }
            }
        }
    }

    Component.onCompleted: console.log("ready volumes " + names(volumes.devices) + "; batteries " + names(batteries.devices))
}
