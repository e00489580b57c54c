// SPDX-License-Identifier: MIT
// A device browser: pick or type a query, see the devices that match it,
// live, and everything they tell.
//
//   KALDO_FAKEHW=examples/machines/laptop.xml qmlscene -I build/qml examples/qml/devicebrowser.qml
//
// The list follows hot-plugging: a device that appears and matches the query
// is added in its place, one that goes away is removed. Each entry shows the device's
// product, vendor and icon (the platform's theme icon of the name the backend
// gives, else a drawing of its kind, from icons/) and what its main interface
// says. The pane on the right shows the selected device: its generic data,
// buttons to mount, unmount or eject it, and every property of each of its
// interfaces. Nothing here knows a particular backend.

import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import org.zorv.kaldo 1.0

Page {
    id: browser
    width: 1040
    height: 680

    // The query is given here, so that the list is made for it before
    // anything reads it; the field below shows it and writes every edit back.
    Devices {
        id: devices
        objectName: "devices"
        query: "IS GenericInterface"
    }

    // The UDI shown in the details pane. It stays selected when its device
    // goes away, so that the pane can say so and fill again when it is back.
    property string selectedUdi: ""

    readonly property var presets: [
        { text: "All devices", query: "IS GenericInterface" },
        { text: "Storage", query: "[IS StorageDrive OR IS StorageVolume]" },
        { text: "Mountable", query: "IS StorageAccess" },
        { text: "Mounted file systems", query: "[IS StorageAccess AND StorageAccess.accessible == true]" },
        { text: "Optical drives and discs", query: "[IS OpticalDrive OR IS OpticalDisc]" },
        { text: "Batteries", query: "IS Battery" },
        { text: "Processors", query: "IS Processor" },
        { text: "Cameras and players", query: "[IS Camera OR IS PortableMediaPlayer]" },
        { text: "Network shares", query: "IS NetworkShare" },
    ]

    // Sizes in decimal units, as drives are sold.
    function formatSize(bytes) {
        var units = ["B", "kB", "MB", "GB", "TB", "PB"];
        var unit = 0;
        while (bytes >= 1000 && unit < units.length - 1) {
            bytes /= 1000;
            ++unit;
        }
        return (unit === 0 ? bytes : bytes.toFixed(1)) + " " + units[unit];
    }

    function formatDuration(seconds) {
        if (seconds <= 0)
            return "\u2014";
        var minutes = Math.round(seconds / 60);
        return minutes < 60 ? minutes + " min" : Math.floor(minutes / 60) + " h " + (minutes % 60) + " min";
    }

    // "StorageAccess" -> "Storage access"
    function spaced(name) {
        var words = name.replace(/([a-z])([A-Z])/g, "$1 $2").split(" ");
        return words.map(function(word, i) { return i === 0 ? word : word.toLowerCase(); }).join(" ");
    }

    // A property of an interface as a person reads it: sizes, times and
    // percentages with their units, the rest as the module writes it.
    function propertyText(type, entry) {
        var key = type + "." + entry.name;
        if (key === "StorageDrive.size" || key === "StorageVolume.size" || key === "OpticalDisc.capacity")
            return entry.value > 0 ? formatSize(entry.value) + " (" + entry.value + " bytes)" : "0";
        if (key === "Battery.timeToEmpty" || key === "Battery.timeToFull" || key === "Battery.remainingTime")
            return formatDuration(entry.value);
        if (key === "Battery.chargePercent" || key === "Battery.capacity")
            return entry.value + " %";
        if (key === "Processor.maxSpeed")
            return entry.value + " MHz";
        var units = { "Battery.energy": "Wh", "Battery.energyFull": "Wh", "Battery.energyFullDesign": "Wh",
                      "Battery.energyRate": "W", "Battery.voltage": "V", "Battery.temperature": "\u00b0C" };
        if (units[key] !== undefined)
            return entry.text + " " + units[key];
        if (entry.text === "")
            return "\u2014";
        return entry.text;
    }

    // The value of a property of a device's interface, read once: the storage
    // interfaces announce no changes, so bindings do not read them directly.
    function propertyValue(device, type, name) {
        var properties = device.interfaces.indexOf(type) >= 0 ? device.interfaceProperties(type) : [];
        for (var i = 0; i < properties.length; ++i) {
            if (properties[i].name === name)
                return properties[i].value;
        }
        return undefined;
    }

    // The drawing for a device whose icon the theme lacks: by what it is. A
    // battery's follows its charge state, which announces its changes.
    function fallbackIcon(device) {
        if (device.interfaces.indexOf("Battery") >= 0) {
            var battery = device.interface("Battery");
            return battery && battery.chargeState === Battery.Charging ? "icons/battery-charging.svg" : "icons/battery.svg";
        }
        // A stick or a card: a drive of removable media on USB, or a card's drive.
        var driveType = propertyValue(device, "StorageDrive", "driveType");
        if (driveType !== undefined && driveType >= StorageDrive.CompactFlash
                || propertyValue(device, "StorageDrive", "bus") === StorageDrive.Usb && propertyValue(device, "StorageDrive", "removable"))
            return "icons/flash-drive.svg";
        var kinds = [
            ["Processor", "processor"], ["OpticalDisc", "optical-disc"],
            ["OpticalDrive", "optical-drive"], ["Camera", "camera"], ["PortableMediaPlayer", "media-player"],
            ["NetworkShare", "network-share"], ["StorageDrive", "drive"], ["StorageVolume", "volume"],
            ["StorageAccess", "volume"], ["Block", "volume"],
        ];
        for (var i = 0; i < kinds.length; ++i) {
            if (device.interfaces.indexOf(kinds[i][0]) >= 0)
                return "icons/" + kinds[i][1] + ".svg";
        }
        return device.valid && device.parentUdi === "" ? "icons/computer.svg" : "icons/device.svg";
    }

    readonly property var errorTexts: {
        var texts = {};
        texts[Device.UnauthorizedOperation] = "not authorized";
        texts[Device.DeviceBusy] = "the device is busy";
        texts[Device.OperationFailed] = "the operation failed";
        texts[Device.UserCanceled] = "canceled";
        texts[Device.InvalidOption] = "an option was not accepted";
        texts[Device.MissingDriver] = "a driver is missing";
        return texts;
    }

    function failureText(what, error, errorData) {
        var text = what + " failed: " + (errorTexts[error] || "error " + error);
        var detail = errorData === undefined || errorData === null ? "" : String(errorData);
        return detail !== "" ? text + " (" + detail + ")" : text;
    }

    // An icon: the theme's icon of the device's icon name where the theme has
    // one, else the drawing. Mounted devices wear a small green mark.
    component DeviceIcon: Button {
        id: deviceIcon
        property Device device
        property int size: 32
        flat: true
        padding: 0
        enabled: false
        background: null
        display: AbstractButton.IconOnly
        icon.name: device ? device.icon : ""
        icon.source: device ? browser.fallbackIcon(device) : ""
        icon.width: size
        icon.height: size
        icon.color: "transparent"
        implicitWidth: size
        implicitHeight: size
        Rectangle {
            visible: deviceIcon.device !== null && deviceIcon.device.emblems.indexOf("emblem-mounted") >= 0
            width: Math.round(deviceIcon.size * 0.34)
            height: width
            radius: width / 2
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            color: "#16a34a"
            border.color: "white"
            border.width: Math.max(1, width / 7)
        }
    }

    header: ToolBar {
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            spacing: 10

            Label {
                text: "Devices"
                font.bold: true
                font.pixelSize: 17
            }
            ComboBox {
                id: presetBox
                objectName: "presets"
                Layout.preferredWidth: 230
                textRole: "text"
                model: browser.presets
                displayText: {
                    for (var i = 0; i < browser.presets.length; ++i) {
                        if (browser.presets[i].query === devices.query)
                            return browser.presets[i].text;
                    }
                    return "Custom query";
                }
                onActivated: function(index) { queryField.text = browser.presets[index].query; }
            }
            TextField {
                id: queryField
                objectName: "queryField"
                Layout.fillWidth: true
                text: devices.query
                onTextChanged: devices.query = text
                placeholderText: "A query, such as [IS StorageVolume AND StorageVolume.usage == 'FileSystem']"
                font.family: "monospace"
                selectByMouse: true
                focus: true
                color: devices.error === "" ? browser.palette.text : "#b91c1c"
            }
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        // The matching devices.
        ColumnLayout {
            Layout.preferredWidth: Math.max(280, Math.min(430, browser.width * 0.4))
            Layout.fillWidth: false
            Layout.fillHeight: true
            spacing: 0

            // What the query lists, or why it lists nothing and where the
            // parser stopped.
            Pane {
                id: queryReport
                readonly property bool wrong: devices.error !== ""
                Layout.fillWidth: true
                Layout.margins: 10
                padding: wrong ? 10 : 0
                background: Rectangle {
                    visible: queryReport.wrong
                    color: "#fee2e2"
                    border.color: "#fca5a5"
                    radius: 4
                }
                contentItem: ColumnLayout {
                    spacing: 6
                    Label {
                        id: queryMessage
                        objectName: "queryMessage"
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: queryReport.wrong
                              ? devices.error.charAt(0).toUpperCase() + devices.error.slice(1) + ". Queries look like IS Battery, "
                                + "Battery.chargePercent == 80 or [IS Block OR IS Camera]; names are case-sensitive."
                              : (devices.count === 1 ? "1 matching device" : devices.count + " matching devices")
                                + (queryField.text === "" ? ": the empty query lists every device." : "")
                        color: queryReport.wrong ? "#991b1b" : browser.palette.text
                        opacity: queryReport.wrong ? 1 : 0.75
                    }
                    // The query with what the parser could not take marked.
                    Label {
                        objectName: "queryErrorPlace"
                        visible: devices.errorOffset >= 0
                        Layout.fillWidth: true
                        wrapMode: Text.WrapAnywhere
                        textFormat: Text.StyledText
                        font.family: "monospace"
                        color: "#991b1b"
                        function escaped(text) {
                            return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
                        }
                        text: {
                            var query = devices.query;
                            var at = Math.max(0, devices.errorOffset);
                            var rest = at < query.length ? escaped(query.slice(at)) : "\u2026";
                            return escaped(query.slice(0, at)) + "<b><u>" + rest + "</u></b>";
                        }
                    }
                }
            }

            ListView {
                id: deviceList
                objectName: "deviceList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                // In the library's order, by UDI, also for the devices that
                // come later, which the list has in the order they came.
                model: devices.devices.slice().sort()
                ScrollBar.vertical: ScrollBar {}

                delegate: ItemDelegate {
                    id: entry
                    width: deviceList.width
                    highlighted: modelData === browser.selectedUdi
                    onClicked: browser.selectedUdi = modelData

                    Device {
                        id: entryDevice
                        udi: modelData
                    }

                    // The interface objects belong to the device; they are
                    // fetched again when its interfaces change.
                    readonly property QtObject battery:
                        entryDevice.interfaces.indexOf("Battery") >= 0 ? entryDevice.interface("Battery") : null
                    readonly property QtObject volume:
                        entryDevice.interfaces.indexOf("StorageVolume") >= 0 ? entryDevice.interface("StorageVolume") : null
                    readonly property QtObject access:
                        entryDevice.interfaces.indexOf("StorageAccess") >= 0 ? entryDevice.interface("StorageAccess") : null

                    // A volume's and an access's properties announce no
                    // changes: their text is made when the device's emblems
                    // (mounted or not) change rather than in a binding.
                    property string summary
                    function updateSummary() {
                        var parts = [];
                        if (entryDevice.vendor !== "")
                            parts.push(entryDevice.vendor);
                        if (volume && volume.size > 0)
                            parts.push(browser.formatSize(volume.size));
                        if (access)
                            parts.push(access.accessible ? "Mounted at " + access.filePath : "Not mounted");
                        summary = parts.join(" \u00b7 ");
                    }
                    Component.onCompleted: updateSummary()
                    Connections {
                        target: entryDevice
                        function onEmblemsChanged() { entry.updateSummary(); }
                        function onVendorChanged() { entry.updateSummary(); }
                        function onInterfacesChanged() { entry.updateSummary(); }
                    }

                    contentItem: RowLayout {
                        spacing: 12
                        DeviceIcon {
                            device: entryDevice
                            size: 32
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Label {
                                Layout.fillWidth: true
                                text: entryDevice.product !== "" ? entryDevice.product : entryDevice.udi
                                font.bold: true
                                elide: Text.ElideRight
                            }
                            Label {
                                Layout.fillWidth: true
                                visible: text !== ""
                                text: entry.battery
                                      ? [entryDevice.vendor, "Battery at " + entry.battery.chargePercent + " %"]
                                            .filter(function(part) { return part !== ""; }).join(" \u00b7 ")
                                      : entry.summary
                                opacity: 0.75
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
            }
        }

        Rectangle {
            Layout.fillHeight: true
            implicitWidth: 1
            color: browser.palette.mid
        }

        // The selected device.
        ScrollView {
            id: details
            objectName: "details"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: availableWidth

            Device {
                id: selected
                udi: browser.selectedUdi
            }

            // The interface object of the selected device's type, or null;
            // bindings that call this follow the udi and the interfaces.
            function iface(type) {
                return selected.udi !== "" && selected.interfaces.indexOf(type) >= 0 ? selected.interface(type) : null;
            }

            // The interface objects' properties announce little: the pane
            // reads them again whenever the device reports a change.
            property int revision: 0
            Connections {
                target: selected
                function onUdiChanged() { ++details.revision; }
                function onValidChanged() { ++details.revision; }
                function onEmblemsChanged() { ++details.revision; }
                function onProductChanged() { ++details.revision; }
                function onInterfacesChanged() { ++details.revision; }
            }
            Connections {
                target: details.iface("GenericInterface")
                ignoreUnknownSignals: true
                function onPropertyChanged() { ++details.revision; }
            }
            Connections {
                target: details.iface("StorageAccess")
                ignoreUnknownSignals: true
                function onAccessibilityChanged() { ++details.revision; }
            }
            Connections {
                target: details.iface("Battery")
                ignoreUnknownSignals: true
                function onChargePercentChanged() { ++details.revision; }
                function onChargeStateChanged() { ++details.revision; }
            }

            // What the last mount, unmount or eject of the selected device
            // came to, while it is news.
            property string actionResult
            property bool actionFailed
            property string actionUdi
            function report(text, failed) {
                actionUdi = selected.udi;
                actionResult = text;
                actionFailed = failed;
            }
            onRevisionChanged: {
                if (actionUdi !== selected.udi || !actionFailed)
                    report("", false);
                actions.refresh();
            }
            Connections {
                target: selected
                function onSetupDone(error, errorData, udi) {
                    details.report(error === Device.NoError ? "" : browser.failureText("Mounting", error, errorData),
                                   error !== Device.NoError);
                }
                function onTeardownDone(error, errorData, udi) {
                    details.report(error === Device.NoError ? "" : browser.failureText("Unmounting", error, errorData),
                                   error !== Device.NoError);
                }
                function onEjectDone(error, errorData, udi) {
                    details.report(error === Device.NoError ? "Ejected." : browser.failureText("Ejecting", error, errorData),
                                   error !== Device.NoError);
                }
            }

            ColumnLayout {
                width: details.availableWidth
                spacing: 14

                Label {
                    visible: browser.selectedUdi === ""
                    Layout.fillWidth: true
                    Layout.margins: 24
                    text: "Select a device to see what it tells."
                    opacity: 0.7
                    horizontalAlignment: Text.AlignHCenter
                }

                // Product, vendor and description.
                RowLayout {
                    visible: browser.selectedUdi !== ""
                    Layout.fillWidth: true
                    Layout.topMargin: 18
                    Layout.leftMargin: 18
                    Layout.rightMargin: 18
                    spacing: 14
                    DeviceIcon {
                        device: selected
                        size: 56
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label {
                            objectName: "detailsTitle"
                            Layout.fillWidth: true
                            text: selected.valid ? (selected.product !== "" ? selected.product : selected.description) : "Device not present"
                            font.pixelSize: 20
                            font.bold: true
                            wrapMode: Text.Wrap
                        }
                        Label {
                            Layout.fillWidth: true
                            visible: text !== ""
                            text: selected.valid ? [selected.vendor, selected.description !== selected.product ? selected.description : ""]
                                                   .filter(function(part) { return part !== ""; }).join(" \u00b7 ")
                                                 : "It went away. When a device with this UDI comes back it is shown again."
                            opacity: 0.75
                            wrapMode: Text.Wrap
                        }
                    }
                }

                // Mount, unmount and eject, with what they came to.
                RowLayout {
                    id: actions
                    visible: selected.valid && (access !== null || drive !== null)
                    Layout.leftMargin: 18
                    Layout.rightMargin: 18
                    spacing: 10
                    readonly property QtObject access: details.iface("StorageAccess")
                    readonly property QtObject drive: details.iface("OpticalDrive")
                    // A storage access announces its state only by a signal:
                    // read here when the pane reads everything again.
                    property bool mounted
                    property string mountPath
                    function refresh() {
                        mounted = access !== null && access.accessible;
                        mountPath = access !== null ? access.filePath : "";
                    }
                    onAccessChanged: refresh()

                    Button {
                        objectName: "mountButton"
                        visible: actions.access !== null
                        text: actions.mounted ? "Unmount" : "Mount"
                        onClicked: {
                            var mounting = !actions.mounted;
                            var verb = mounting ? "mounting" : "unmounting";
                            details.report("", false);
                            if (!(mounting ? selected.setup() : selected.teardown()))
                                details.report("Could not start " + verb + " this device.", true);
                            else if (actions.mounted !== mounting)
                                details.report(verb.charAt(0).toUpperCase() + verb.slice(1) + "\u2026", false);
                        }
                    }
                    Button {
                        objectName: "ejectButton"
                        visible: actions.drive !== null
                        text: "Eject"
                        onClicked: {
                            if (!selected.eject())
                                details.report("This drive cannot be ejected from here.", true);
                        }
                    }
                    Label {
                        objectName: "mountStatus"
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: details.actionResult !== "" && details.actionUdi === selected.udi
                              ? details.actionResult
                              : actions.access === null ? "" : actions.mounted ? "Mounted at " + actions.mountPath : "Not mounted"
                        color: details.actionFailed && details.actionUdi === selected.udi ? "#b91c1c" : browser.palette.text
                    }
                }

                // The generic data, then each interface with every property.
                Repeater {
                    // The raw properties last: they repeat what the others
                    // tell, in the backend's own words.
                    model: {
                        if (!selected.valid)
                            return [];
                        var sections = [{ type: "", title: "Device" }];
                        selected.interfaces.forEach(function(type) {
                            if (type !== "GenericInterface")
                                sections.push({ type: type, title: browser.spaced(type) });
                        });
                        if (selected.interfaces.indexOf("GenericInterface") >= 0)
                            sections.push({ type: "GenericInterface", title: "Raw properties" });
                        return sections;
                    }

                    delegate: ColumnLayout {
                        id: section
                        Layout.fillWidth: true
                        Layout.leftMargin: 18
                        Layout.rightMargin: 18
                        spacing: 6

                        readonly property string type: modelData.type
                        readonly property var rows: {
                            details.revision;
                            selected.udi;
                            if (modelData.type === "") {
                                return [
                                    { name: "udi", text: selected.udi },
                                    { name: "parent", text: selected.parentUdi !== "" ? selected.parentUdi : "\u2014" },
                                    { name: "vendor", text: selected.vendor !== "" ? selected.vendor : "\u2014" },
                                    { name: "product", text: selected.product !== "" ? selected.product : "\u2014" },
                                    { name: "description", text: selected.description !== "" ? selected.description : "\u2014" },
                                    { name: "icon", text: selected.icon !== "" ? selected.icon : "\u2014" },
                                    { name: "emblems", text: selected.emblems.length > 0 ? selected.emblems.join(", ") : "\u2014" },
                                    { name: "interfaces", text: selected.interfaces.join(", ") },
                                ];
                            }
                            return selected.interfaceProperties(modelData.type).map(function(entry) {
                                return { name: entry.name, text: browser.propertyText(modelData.type, entry) };
                            });
                        }

                        Label {
                            text: modelData.title
                            font.bold: true
                            font.pixelSize: 15
                        }
                        Rectangle {
                            Layout.fillWidth: true
                            height: 1
                            color: browser.palette.mid
                        }
                        Repeater {
                            model: section.rows
                            delegate: RowLayout {
                                Layout.fillWidth: true
                                spacing: 16
                                Label {
                                    Layout.alignment: Qt.AlignTop
                                    Layout.preferredWidth: 150
                                    text: modelData.name
                                    elide: Text.ElideRight
                                    opacity: 0.7
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: modelData.text
                                    wrapMode: Text.WrapAnywhere
                                    // Parents are devices too: a click shows them.
                                    readonly property bool link: section.type === "" && modelData.name === "parent"
                                                                 && selected.parentUdi !== ""
                                    color: link ? "#1d4ed8" : browser.palette.text
                                    font.underline: link
                                    MouseArea {
                                        anchors.fill: parent
                                        enabled: parent.link
                                        cursorShape: Qt.PointingHandCursor
                                        onClicked: browser.selectedUdi = selected.parentUdi
                                    }
                                }
                            }
                        }
                    }
                }

                Item {
                    Layout.fillHeight: true
                    Layout.preferredHeight: 12
                }
            }
        }
    }
}
