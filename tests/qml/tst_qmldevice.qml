// SPDX-License-Identifier: MIT
// The QML type Device: a device's generic data, live across hot-plug and
// property changes; its interface objects and their properties; the storage
// and optical operations with their completion signals; the interface
// classes as QML types.

import QtQuick 2.15
import QtTest 1.15
import org.zorv.kaldo 1.0

TestCase {
    id: testCase
    name: "Device"

    readonly property string computer: "/org/zorv/kaldo/fakehw/computer"
    readonly property string battery0: "/org/zorv/kaldo/fakehw/battery0"
    readonly property string battery1: "/org/zorv/kaldo/fakehw/battery1"
    readonly property string dvd: "/org/zorv/kaldo/fakehw/dvd"
    readonly property string volume: "/org/zorv/kaldo/fakehw/volume"

    // A Device that writes down every signal it emits, and hands each to a
    // hook of the test, which may change the state from inside the handler.
    Component {
        id: recorder
        Device {
            property var log: []
            property var hook: null
            function note(text) {
                log.push(text);
                if (hook)
                    hook(this, text);
            }
            onUdiChanged: note("udi " + udi)
            onValidChanged: note("valid " + valid)
            onProductChanged: note("product " + product)
            onVendorChanged: note("vendor " + vendor)
            onDescriptionChanged: note("description " + description)
            onIconChanged: note("icon " + icon)
            onEmblemsChanged: note("emblems [" + emblems.join(",") + "]")
            onParentUdiChanged: note("parentUdi " + parentUdi)
            onInterfacesChanged: note("interfaces [" + interfaces.join(",") + "]")
            onSetupDone: note("setupDone " + error + " " + errorData + " " + udi)
            onTeardownDone: note("teardownDone " + error + " " + errorData + " " + udi)
            onEjectDone: note("ejectDone " + error + " " + errorData + " " + udi)
        }
    }

    function device(udi) {
        var made = createTemporaryObject(recorder, testCase, { udi: udi });
        made.log = [];
        return made;
    }

    function take(device) {
        var log = device.log;
        device.log = [];
        return log;
    }

    // Properties that cases change on the fake devices, with the values the
    // machine description gives them.
    readonly property var original: ({
        battery0: { name: "Main battery", vendor: undefined, parent: computer },
        volume: { isMounted: undefined },
    })

    function cleanup() {
        var udis = [battery0, battery1, dvd, volume];
        for (var i = 0; i < udis.length; ++i)
            fakeManager.plug(udis[i]);
        for (var name in original) {
            var fake = hardware.fakeDevice(testCase[name]);
            for (var key in original[name]) {
                if (original[name][key] === undefined)
                    fake.removeProperty(key);
                else
                    fake.setProperty(key, original[name][key]);
            }
        }
    }

    function test_genericData_data() {
        return [
            { tag: "battery", udi: battery0, valid: true, product: "Main battery", icon: "hwinfo",
              emblems: [], parentUdi: computer, interfaces: ["GenericInterface", "Battery"] },
            { tag: "volume", udi: volume, valid: true, product: "Data", icon: "blockdevice",
              emblems: ["emblem-unmounted"], parentUdi: computer,
              interfaces: ["GenericInterface", "Block", "StorageAccess", "StorageVolume"] },
            { tag: "root", udi: computer, valid: true, product: "Computer", icon: "system",
              emblems: [], parentUdi: "", interfaces: ["GenericInterface"] },
            { tag: "unknown device", udi: "/org/zorv/kaldo/fakehw/nothing", valid: false, product: "", icon: "",
              emblems: [], parentUdi: "", interfaces: [] },
            { tag: "empty udi", udi: "", valid: false, product: "", icon: "",
              emblems: [], parentUdi: "", interfaces: [] },
        ];
    }

    function test_genericData(data) {
        var made = device(data.udi);
        compare(made.udi, data.udi);
        compare(made.valid, data.valid);
        compare(made.product, data.product);
        compare(made.vendor, "");
        compare(made.description, data.product);
        compare(made.icon, data.icon);
        compare(made.emblems, data.emblems);
        compare(made.parentUdi, data.parentUdi);
        compare(made.interfaces, data.interfaces);
    }

    // Made with its udi, a Device announces what it shows.
    function test_signalsOnCreation() {
        var made = createTemporaryObject(recorder, testCase, { udi: battery0 });
        compare(made.log, ["udi " + battery0, "valid true", "product Main battery", "description Main battery",
                           "icon hwinfo", "parentUdi " + computer, "interfaces [GenericInterface,Battery]"]);
    }

    function test_hotPlug() {
        var made = device(volume);
        fakeManager.unplug(volume);
        compare(take(made), ["valid false", "product ", "description ", "icon ", "emblems []", "parentUdi ",
                             "interfaces []"]);
        compare(made.valid, false);
        compare(made.interface("StorageAccess"), null);
        compare(made.udi, volume);

        fakeManager.plug(volume);
        compare(take(made), ["valid true", "product Data", "description Data", "icon blockdevice",
                             "emblems [emblem-unmounted]", "parentUdi " + computer,
                             "interfaces [GenericInterface,Block,StorageAccess,StorageVolume]"]);
        verify(made.interface("StorageAccess") !== null);

        // Other devices are none of its business.
        fakeManager.unplug(battery0);
        fakeManager.plug(battery0);
        compare(made.log, []);
    }

    function test_propertyChanges_data() {
        return [
            { tag: "name", udi: battery0, key: "name", value: "Spare", log: ["product Spare", "description Spare"] },
            { tag: "vendor", udi: battery0, key: "vendor", value: "Northcell", log: ["vendor Northcell"] },
            { tag: "parent", udi: battery0, key: "parent", value: "", log: ["icon system", "parentUdi "] },
            { tag: "mounted", udi: volume, key: "isMounted", value: "true", log: ["emblems [emblem-mounted]"] },
            { tag: "a key nothing shows", udi: volume, key: "label", value: "DATA", log: [] },
        ];
    }

    // What the backend reports as a property change reaches every property
    // it changes, and only those.
    function test_propertyChanges(data) {
        var made = device(data.udi);
        verify(hardware.fakeDevice(data.udi).setProperty(data.key, data.value));
        compare(made.log, data.log);
    }

    // After a device came back, its new objects are followed.
    function test_propertyChangeAfterHotPlug() {
        var made = device(battery0);
        fakeManager.unplug(battery0);
        fakeManager.plug(battery0);
        take(made);
        hardware.fakeDevice(battery0).setProperty("vendor", "Northcell");
        compare(made.log, ["vendor Northcell"]);
    }

    function test_setUdi() {
        var made = device(battery0);
        made.udi = battery0;
        compare(made.log, []);

        made.udi = volume;
        compare(take(made), ["udi " + volume, "product Data", "description Data", "icon blockdevice", "emblems [emblem-unmounted]",
                             "interfaces [GenericInterface,Block,StorageAccess,StorageVolume]"]);
        // The battery it showed before is no longer followed.
        hardware.fakeDevice(battery0).setProperty("vendor", "Northcell");
        compare(made.log, []);

        made.udi = "";
        compare(take(made), ["udi ", "valid false", "product ", "description ", "icon ", "emblems []",
                             "parentUdi ", "interfaces []"]);
    }

    // A handler that points the object at another device while the going of
    // the first one is announced: the second one's announcement is the last
    // word.
    function test_newUdiFromHandler() {
        var made = device(battery0);
        made.hook = function(self, text) {
            if (text === "valid false") {
                self.hook = null;
                self.udi = battery1;
            }
        };
        fakeManager.unplug(battery0);
        compare(made.log, ["valid false", "udi " + battery1, "valid true", "product Second battery",
                           "description Second battery"]);
        compare(made.product, "Second battery");
    }

    function test_interface() {
        var made = device(battery0);
        compare(made.interface("Battery").chargePercent, 75);
        var devices = Qt.createQmlObject("import org.zorv.kaldo 1.0; Devices { query: 'IS Battery' }", testCase);
        verify(made.interface("Battery") === devices.device(battery0, "Battery"));
        devices.destroy();
        compare(made.interface("Camera"), null);
        compare(made.interface("NoSuchType"), null);
        compare(made.interface("battery"), null);
    }

    // The objects belong to the device: the garbage collector leaves them
    // alone, and the device deletes them when it goes away.
    function watchInterface(made) {
        hardware.watch(made.interface("GenericInterface"));
    }

    function test_interfaceLifetime() {
        var made = device(volume);
        watchInterface(made);
        gc();
        wait(0);
        verify(hardware.watchedExists());
        fakeManager.unplug(volume);
        verify(!hardware.watchedExists());
    }

    function test_interfaceProperties_data() {
        return [
            { tag: "battery", udi: battery0, type: "Battery", entries: [
                { name: "present", value: true, text: "true" },
                { name: "type", value: Battery.UnknownBattery, text: "UnknownBattery" },
                { name: "chargePercent", value: 75, text: "75" },
                { name: "chargeState", value: Battery.NoCharge, text: "NoCharge" }] },
            // The storage drive's properties first, then its own; flags by
            // their keys, lists joined.
            { tag: "optical drive", udi: dvd, type: "OpticalDrive", entries: [
                // Without a "bus" key the fake drive reads as Platform.
                { name: "bus", value: StorageDrive.Platform, text: "Platform" },
                { name: "supportedMedia", value: OpticalDrive.Cdr | OpticalDrive.Dvd, text: "Cdr|Dvd" },
                { name: "writeSpeeds", value: [5645, 4234], text: "5645, 4234" }] },
            { tag: "raw properties", udi: volume, type: "GenericInterface", entries: [
                { name: "interfaces", value: "Block,StorageVolume,StorageAccess", text: "Block,StorageVolume,StorageAccess" },
                { name: "label", value: "DATA", text: "DATA" }] },
        ];
    }

    function test_interfaceProperties(data) {
        var entries = device(data.udi).interfaceProperties(data.type);
        var byName = {};
        var names = [];
        for (var i = 0; i < entries.length; ++i) {
            byName[entries[i].name] = entries[i];
            names.push(entries[i].name);
        }
        for (var j = 0; j < data.entries.length; ++j) {
            var expected = data.entries[j];
            verify(byName[expected.name] !== undefined, expected.name + " in " + names.join(","));
            compare(byName[expected.name].value, expected.value, expected.name);
            compare(byName[expected.name].text, expected.text, expected.name);
        }
        verify(names.indexOf("objectName") < 0);
    }

    function test_interfacePropertiesInOrder_data() {
        return [
            { tag: "optical drive", udi: dvd, type: "OpticalDrive",
              names: ["bus", "driveType", "removable", "hotpluggable", "inUse", "size",
                      "supportedMedia", "readSpeed", "writeSpeed", "writeSpeeds"] },
            { tag: "raw properties by key", udi: battery0, type: "GenericInterface",
              names: ["currentLevel", "interfaces", "isPresent", "lastFullLevel", "name", "parent"] },
            { tag: "type the device lacks", udi: battery0, type: "Camera", names: [] },
            { tag: "unknown type", udi: battery0, type: "NoSuchType", names: [] },
            { tag: "absent device", udi: "/org/zorv/kaldo/fakehw/nothing", type: "GenericInterface", names: [] },
        ];
    }

    function test_interfacePropertiesInOrder(data) {
        var entries = device(data.udi).interfaceProperties(data.type);
        compare(entries.map(function(entry) { return entry.name; }), data.names);
    }

    function test_operations_data() {
        return [
            { tag: "setup", udi: volume, call: "setup", result: true, log: ["emblems [emblem-mounted]"] },
            { tag: "teardown of an unmounted volume", udi: volume, call: "teardown", result: false, log: [] },
            { tag: "setup without storage access", udi: battery0, call: "setup", result: false, log: [] },
            { tag: "teardown without storage access", udi: battery0, call: "teardown", result: false, log: [] },
            // The fake drive never starts an eject.
            { tag: "eject", udi: dvd, call: "eject", result: false, log: [] },
            { tag: "eject without optical drive", udi: volume, call: "eject", result: false, log: [] },
            { tag: "setup of an absent device", udi: "/org/zorv/kaldo/fakehw/nothing", call: "setup", result: false, log: [] },
        ];
    }

    // Each operation returns what the interface's returns.
    function test_operations(data) {
        var made = device(data.udi);
        compare(made[data.call](), data.result);
        compare(made.log, data.log);
    }

    function test_mountAndUnmount() {
        var made = device(volume);
        verify(made.setup());
        compare(made.interface("StorageAccess").accessible, true);
        verify(!made.setup());
        verify(made.teardown());
        compare(made.interface("StorageAccess").accessible, false);
        compare(made.log, ["emblems [emblem-mounted]", "emblems [emblem-unmounted]"]);
    }

    function test_completionSignals_data() {
        return [
            { tag: "setup", udi: volume, type: "StorageAccess", signal: "setupDone", error: Device.NoError, data: "" },
            { tag: "teardown", udi: volume, type: "StorageAccess", signal: "teardownDone", error: Device.DeviceBusy, data: "/home/user" },
            { tag: "eject", udi: dvd, type: "OpticalDrive", signal: "ejectDone", error: Device.OperationFailed, data: "tray stuck" },
        ];
    }

    // What the backend reports at the end of an operation reaches QML with
    // the outcome as a number that Device names.
    function test_completionSignals(data) {
        var made = device(data.udi);
        verify(hardware.finish(data.udi, data.type, data.signal, data.error, data.data));
        compare(take(made), [data.signal + " " + data.error + " " + data.data + " " + data.udi]);

        // Followed again once the device came back, and no longer once the
        // object shows another device.
        fakeManager.unplug(data.udi);
        fakeManager.plug(data.udi);
        take(made);
        verify(hardware.finish(data.udi, data.type, data.signal, data.error, data.data));
        compare(take(made), [data.signal + " " + data.error + " " + data.data + " " + data.udi]);
        made.udi = battery0;
        take(made);
        verify(hardware.finish(data.udi, data.type, data.signal, data.error, data.data));
        compare(made.log, []);
    }

    function test_enumerations() {
        compare(Device.NoError, 0);
        compare(Device.MissingDriver, 6);
        compare(DeviceInterface.StorageAccess, 4);
        compare(Battery.Charging, 1);
        compare(OpticalDrive.Dvd, 4);
        compare(GenericInterface.PropertyRemoved, 2);
        compare(device(battery0).interface("Battery").chargeState, Battery.NoCharge);
    }

    function test_interfaceTypesAreNotCreatable_data() {
        return ["DeviceInterface", "GenericInterface", "Processor", "Block", "StorageAccess", "StorageDrive",
                "OpticalDrive", "StorageVolume", "OpticalDisc", "Camera", "PortableMediaPlayer", "Battery",
                "NetworkShare"].map(function(name) { return { tag: name, name: name }; });
    }

    function test_interfaceTypesAreNotCreatable(data) {
        var message = "";
        try {
            Qt.createQmlObject("import org.zorv.kaldo 1.0; " + data.name + " {}", testCase);
        } catch (error) {
            message = error.qmlErrors[0].message;
        }
        compare(message, data.name + " objects come from Device.interface() and Devices.device()");
    }
}
