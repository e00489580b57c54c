// SPDX-License-Identifier: MIT
// The volumes of the machine, as an application shows them, and what comes
// and goes among them, one line each.

import QtQuick 2.15
import org.zorv.kaldo 1.0

Item {
    Devices {
        id: volumes
        query: "IS StorageVolume"
        onDeviceAdded: console.log("added " + udi + ", " + count + " volumes")
        onDeviceRemoved: console.log("removed " + udi + ", " + count + " volumes")
    }
    Component.onCompleted: console.log("showing " + volumes.count + " volumes")
}
