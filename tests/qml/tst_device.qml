// SPDX-License-Identifier: MIT
// Devices.device(): the interface objects it hands out, and what QML may do
// with them.

import QtQuick 2.15
import QtTest 1.15
import org.zorv.kaldo 1.0

TestCase {
    id: testCase
    name: "DeviceObjects"

    readonly property string battery0: "/org/zorv/kaldo/fakehw/battery0"
    readonly property string volume: "/org/zorv/kaldo/fakehw/volume"

    property int changeCount: 0

    // Holds its target by a guarded pointer, which does not keep the object
    // alive for the garbage collector: only the object's ownership decides
    // whether the collector may delete it.
    Connections {
        id: connections
        target: null
        ignoreUnknownSignals: true
        function onPropertyChanged() { ++testCase.changeCount; }
    }

    Devices {
        id: devices
        query: "IS Battery"
    }

    function cleanup() {
        connections.target = null;
        changeCount = 0;
        fakeManager.plug(battery0);
        fakeManager.plug(volume);
    }

    function test_device_data() {
        return [
            { tag: "unknown type", udi: battery0, type: "NoSuchType" },
            { tag: "type name in lower case", udi: battery0, type: "genericinterface" },
            { tag: "empty type", udi: battery0, type: "" },
            { tag: "type the device lacks", udi: battery0, type: "Camera" },
            { tag: "Unknown", udi: battery0, type: "Unknown" },
            { tag: "Last", udi: battery0, type: "Last" },
            { tag: "unknown device", udi: "/org/zorv/kaldo/fakehw/nothing", type: "GenericInterface" },
            { tag: "empty udi", udi: "", type: "GenericInterface" },
        ];
    }

    function test_device(data) {
        compare(devices.device(data.udi, data.type), null);
    }

    // QML reads the typed object's own properties.
    function test_typedInterfaces() {
        compare(devices.device(battery0, "Battery").chargePercent, 75);
        compare(devices.device(volume, "StorageVolume").label, "DATA");
        verify(devices.device(volume, "StorageAccess") !== null);
        compare(devices.device(volume, "Battery"), null);
    }

    function test_sameObjectForEveryCall() {
        var iface = devices.device(battery0, "GenericInterface");
        verify(iface !== null);
        verify(devices.device(battery0, "GenericInterface") === iface);
        verify(devices.device(volume, "GenericInterface") !== iface);
    }

    // The garbage collector also marks what the registers of running
    // functions refer to, so the object is fetched in a function of its own
    // that has returned by the collection.
    function connectTo(udi) {
        connections.target = devices.device(udi, "GenericInterface");
    }

    // The object belongs to the device, so the garbage collector leaves it
    // alone however QML holds it.
    function test_survivesGarbageCollection() {
        connectTo(battery0);
        gc();
        wait(0);
        verify(connections.target !== null);
        verify(devices.device(battery0, "GenericInterface") === connections.target);

        hardware.fakeDevice(battery0).setProperty("vendor", "Northcell");
        compare(changeCount, 1);
    }

    // ... and the device deletes it when it goes away. The deletion is seen
    // from C++: reading the Connections target back once its object is
    // deleted makes Qt's QML engine read the freed object (memcheck reports
    // it), whoever deleted it.
    function test_goesWithItsDevice() {
        connectTo(volume);
        verify(connections.target !== null);
        hardware.watch(connections.target);
        fakeManager.unplug(volume);
        verify(!hardware.watchedExists());
        compare(devices.device(volume, "GenericInterface"), null);

        fakeManager.plug(volume);
        verify(devices.device(volume, "GenericInterface") !== null);
    }
}
