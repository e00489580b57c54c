// SPDX-License-Identifier: MIT
// The live lists of Devices objects: their signals, in order, on
// initialization, on a new query and on hot-plug; the sharing of one query
// object by equal texts; the live list of the empty text; the lists of
// queries that do not parse, and what they say about it.

import QtQuick 2.15
import QtTest 1.15
import org.zorv.kaldo 1.0

TestCase {
    id: testCase
    name: "Devices"

    readonly property string computer: "/org/zorv/kaldo/fakehw/computer"
    readonly property string battery0: "/org/zorv/kaldo/fakehw/battery0"
    readonly property string battery1: "/org/zorv/kaldo/fakehw/battery1"
    readonly property string dvd: "/org/zorv/kaldo/fakehw/dvd"
    readonly property string volume: "/org/zorv/kaldo/fakehw/volume"
    readonly property var everyDevice: [battery0, battery1, computer, dvd, volume]
    readonly property string syntaxError: "ERROR from kaldo predicate parser: syntax error"

    // A Devices object that writes down every signal it emits.
    Component {
        id: recorder
        Devices {
            property var log: []
            onDeviceAdded: log.push("added " + udi)
            onDeviceRemoved: log.push("removed " + udi)
            onCountChanged: log.push("count " + count)
            onDevicesChanged: log.push("devices [" + devices.join(",") + "]")
            onQueryChanged: log.push("query " + query)
            onEmptyChanged: log.push("empty " + empty)
        }
    }

    // Writes down every signal, and hands each to a hook of the test, which
    // may change the state from inside the handler.
    Component {
        id: hooked
        Devices {
            property var log: []
            property var hook: null
            function note(kind, text) {
                log.push(text);
                if (hook)
                    hook(this, kind);
            }
            onDeviceAdded: note("added", "added " + udi)
            onDeviceRemoved: note("removed", "removed " + udi)
            onCountChanged: note("count", "count " + count)
            onDevicesChanged: note("devices", "devices [" + devices.join(",") + "]")
            onQueryChanged: note("query", "query " + query)
            onEmptyChanged: note("empty", "empty " + empty)
            onValidChanged: note("valid", "valid " + valid)
        }
    }

    // Reads the list again while it reacts, as bindings do.
    Component {
        id: reader
        Devices {
            property var log: []
            onEmptyChanged: log.push("empty " + empty + ", count " + count + ", devices [" + devices.join(",") + "]")
            onDevicesChanged: log.push("devices [" + devices.join(",") + "]")
            onQueryChanged: log.push("query " + query)
        }
    }

    // As a QML document declares it. Its text is used by no other case, whose
    // query objects it would otherwise keep alive.
    Devices {
        id: declared
        query: "IS StorageAccess"
    }

    function record(query) {
        var devices = createTemporaryObject(recorder, testCase);
        devices.query = query;
        return devices;
    }

    function take(devices) {
        var log = devices.log;
        devices.log = [];
        return log;
    }

    function cleanup() {
        for (var i = 0; i < everyDevice.length; ++i)
            fakeManager.plug(everyDevice[i]);
    }

    function test_declared() {
        compare(declared.query, "IS StorageAccess");
        compare(declared.count, 1);
        compare(declared.empty, false);
        compare(declared.devices, [volume]);
    }

    function test_setQuery_data() {
        return [
            { tag: "two batteries", query: "IS Battery",
              log: ["empty false", "count 2", "devices [" + battery0 + "," + battery1 + "]", "query IS Battery"] },
            // Grouped by ascending interface type: StorageVolume before Battery.
            { tag: "disjunction", query: "[IS Battery OR IS StorageVolume]",
              log: ["empty false", "count 3", "devices [" + volume + "," + battery0 + "," + battery1 + "]",
                    "query [IS Battery OR IS StorageVolume]"] },
            { tag: "no match", query: "IS Camera", log: ["query IS Camera"] },
        ];
    }

    // A new object joins its query object when the query is set: it reports a
    // list that is not empty, then the new text.
    function test_setQuery(data) {
        var devices = record(data.query);
        compare(devices.log, data.log);
        compare(devices.query, data.query);
    }

    function test_setQueryToItsValueEmitsNothing() {
        var devices = record("IS Battery");
        take(devices);
        devices.query = "IS Battery";
        compare(devices.log, []);
    }

    function test_changeQuery_data() {
        return [
            { tag: "to no match", query: "IS Camera",
              log: ["empty true", "count 0", "devices []", "query IS Camera"] },
            { tag: "to more devices", query: "[IS Battery OR IS StorageVolume]",
              log: ["empty true", "count 0", "devices []",
                    "empty false", "count 3", "devices [" + volume + "," + battery0 + "," + battery1 + "]",
                    "query [IS Battery OR IS StorageVolume]"] },
            // The same devices still go through the reset.
            { tag: "to an equal predicate", query: "is Battery",
              log: ["empty true", "count 0", "devices []",
                    "empty false", "count 2", "devices [" + battery0 + "," + battery1 + "]", "query is Battery"] },
        ];
    }

    function test_changeQuery(data) {
        var devices = record("IS Battery");
        take(devices);
        devices.query = data.query;
        compare(devices.log, data.log);
    }

    // What a receiver reads while the query changes is the reset state until
    // the new list is announced, and the last word is the new list.
    function test_changeQueryWhileReading() {
        var devices = createTemporaryObject(reader, testCase);
        devices.query = "IS Battery";
        devices.log = [];
        devices.query = "IS StorageVolume";
        compare(devices.log, ["empty true, count 0, devices []", "devices []",
                              "empty false, count 1, devices [" + volume + "]", "devices [" + volume + "]",
                              "query IS StorageVolume"]);
    }

    function test_hotPlug() {
        var devices = record("IS Battery");
        take(devices);

        fakeManager.unplug(battery1);
        compare(take(devices), ["count 1", "devices [" + battery0 + "]", "removed " + battery1]);
        fakeManager.unplug(battery0);
        compare(take(devices), ["empty true", "count 0", "devices []", "removed " + battery0]);
        compare(devices.empty, true);

        fakeManager.plug(battery0);
        compare(take(devices), ["empty false", "count 1", "devices [" + battery0 + "]", "added " + battery0]);
        fakeManager.plug(battery1);
        compare(take(devices), ["count 2", "devices [" + battery0 + "," + battery1 + "]", "added " + battery1]);
        compare(devices.devices, [battery0, battery1]);
    }

    function test_devicesThatDoNotMatchAreIgnored() {
        var devices = record("IS Battery");
        take(devices);
        fakeManager.unplug(volume);
        fakeManager.plug(volume);
        notifier.deviceRemoved("/org/zorv/kaldo/fakehw/nothing");
        compare(devices.log, []);
        compare(devices.count, 2);
    }

    // The list is kept as the notifier tells it: a second notice of the same
    // device lists it twice, and one removal takes every entry of it.
    function test_deviceAddedTwice() {
        var devices = record("IS Battery");
        take(devices);
        notifier.deviceAdded(battery0);
        compare(take(devices), ["count 3", "devices [" + battery0 + "," + battery1 + "," + battery0 + "]",
                                "added " + battery0]);
        fakeManager.unplug(battery0);
        compare(take(devices), ["count 1", "devices [" + battery1 + "]", "removed " + battery0]);
    }

    function test_sharedQueryObjectSignalsEachHolderOnce() {
        var first = record("IS Battery");
        var second = record("IS Battery");
        take(first);
        take(second);

        fakeManager.unplug(battery1);
        fakeManager.plug(battery1);
        var expected = ["count 1", "devices [" + battery0 + "]", "removed " + battery1,
                        "count 2", "devices [" + battery0 + "," + battery1 + "]", "added " + battery1];
        compare(take(first), expected);
        compare(take(second), expected);
    }

    // A query object lists its devices once, when it is made, and then
    // follows the notifier; a notice that a present device went away takes it
    // off that list only. So the list tells whether an object was given a
    // query object of its own.
    function test_equalTextsShareOneQueryObject() {
        var first = record("IS Battery");
        notifier.deviceRemoved(battery1);
        compare(first.devices, [battery0]);

        var same = record("IS Battery");
        compare(same.devices, [battery0]);
        // Equal predicates, but other texts: query objects of their own.
        var otherCase = record("is Battery");
        compare(otherCase.devices, [battery0, battery1]);
        var spaced = record("IS  Battery");
        compare(spaced.devices, [battery0, battery1]);

        // The query object goes with its last holder; the next one lists anew.
        first.destroy();
        same.destroy();
        wait(0);
        var later = record("IS Battery");
        compare(later.devices, [battery0, battery1]);
    }

    // The empty text lists every device and follows them as they come and
    // go, as a valid query does; it does not parse, so valid stays false,
    // but it is no error.
    function test_emptyQuery() {
        var devices = createTemporaryObject(recorder, testCase);
        ignoreWarning(syntaxError);
        compare(devices.count, 5);
        compare(take(devices), ["empty false", "count 5", "devices [" + everyDevice.join(",") + "]"]);
        compare(devices.valid, false);
        compare(devices.error, "");
        compare(devices.errorOffset, -1);

        fakeManager.unplug(battery0);
        compare(take(devices), ["count 4", "devices [" + [battery1, computer, dvd, volume].join(",") + "]", "removed " + battery0]);
        fakeManager.plug(battery0);
        compare(take(devices), ["count 5", "devices [" + [battery1, computer, dvd, volume, battery0].join(",") + "]", "added " + battery0]);

        // Shared with every other object whose text is empty.
        var another = createTemporaryObject(recorder, testCase);
        compare(another.devices, [battery1, computer, dvd, volume, battery0]);
        fakeManager.unplug(volume);
        compare(another.devices, [battery1, computer, dvd, battery0]);
        compare(take(devices), ["count 4", "devices [" + [battery1, computer, dvd, battery0].join(",") + "]", "removed " + volume]);

        // Emptied and filled again, it says so.
        for (var i = 0; i < everyDevice.length; ++i)
            fakeManager.unplug(everyDevice[i]);
        compare(devices.empty, true);
        fakeManager.plug(computer);
        compare(devices.devices, [computer]);
        compare(devices.valid, false);

        devices.destroy();
        another.destroy();
        wait(0);
        var fresh = createTemporaryObject(recorder, testCase);
        ignoreWarning(syntaxError);
        compare(fresh.devices, [computer]);
    }

    // Tells why and where a query goes wrong.
    Component {
        id: errorRecorder
        Devices {
            property var log: []
            onValidChanged: log.push("valid " + valid)
            onErrorChanged: log.push("error " + error)
            onErrorOffsetChanged: log.push("errorOffset " + errorOffset)
            onQueryChanged: log.push("query " + query)
        }
    }

    function test_error_data() {
        return [
            { tag: "valid", query: "IS Battery", error: "", offset: -1, log: ["valid true", "query IS Battery"] },
            { tag: "unknown type", query: "IS battery", offset: -1,
              error: "the query names an interface type that does not exist (names are case-sensitive)",
              log: ["error the query names an interface type that does not exist (names are case-sensitive)", "query IS battery"] },
            { tag: "syntax error", query: "[IS Battery AND IS Block AND IS Camera]", offset: 25, warnings: [syntaxError],
              error: "the query does not parse: the parser stopped at offset 25",
              log: ["error the query does not parse: the parser stopped at offset 25", "errorOffset 25",
                    "query [IS Battery AND IS Block AND IS Camera]"] },
            { tag: "ends early", query: "IS", offset: 2, warnings: [syntaxError],
              error: "the query does not parse: it ends where more is needed",
              log: ["error the query does not parse: it ends where more is needed", "errorOffset 2", "query IS"] },
        ];
    }

    function test_error(data) {
        var devices = createTemporaryObject(errorRecorder, testCase);
        for (var i = 0; i < (data.warnings || []).length; ++i)
            ignoreWarning(data.warnings[i]);
        devices.query = data.query;
        compare(devices.log, data.log);
        compare(devices.error, data.error);
        compare(devices.errorOffset, data.offset);

        // Mended, the error goes.
        devices.log = [];
        devices.query = "IS Camera";
        compare(devices.error, "");
        compare(devices.errorOffset, -1);
        var mended = [];
        if (!data.log[0].startsWith("valid"))
            mended.push("valid true");
        if (data.error !== "")
            mended.push("error ");
        if (data.offset !== -1)
            mended.push("errorOffset -1");
        mended.push("query IS Camera");
        compare(devices.log, mended);
    }

    function test_readingInitializesOnce_data() {
        return [
            { tag: "count", read: function(devices) { return devices.count; } },
            { tag: "empty", read: function(devices) { return devices.empty; } },
            { tag: "devices", read: function(devices) { return devices.devices; } },
            { tag: "valid", read: function(devices) { return devices.valid; } },
            { tag: "error", read: function(devices) { return devices.error; } },
            { tag: "errorOffset", read: function(devices) { return devices.errorOffset; } },
        ];
    }

    function test_readingInitializesOnce(data) {
        var devices = createTemporaryObject(recorder, testCase);
        compare(devices.query, "");
        ignoreWarning(syntaxError);
        data.read(devices);
        compare(devices.log.length, 3);
        data.read(devices);
        compare(devices.log.length, 3);
    }

    function test_queriesThatDoNotParse_data() {
        return [
            { tag: "keyword alone", query: "IS", warnings: [syntaxError] },
            { tag: "unknown type", query: "IS NoSuchType", warnings: [] },
            { tag: "type in lower case", query: "IS battery", warnings: [] },
            { tag: "one operand in brackets", query: "[IS Battery]", warnings: [syntaxError] },
            { tag: "three operands", query: "[IS Battery AND IS Block AND IS Camera]", warnings: [syntaxError] },
            { tag: "no brackets", query: "IS Battery OR IS Block", warnings: [syntaxError] },
            { tag: "lone quote", query: "'abc", warnings: [/unrecognized token '''/, syntaxError] },
            // Outside Latin-1: read as "IS Batt?ery".
            { tag: "euro sign", query: "IS Batt\u20acery",
              warnings: ["ERROR from kaldo predicate parser: unrecognized token '?' in predicate 'IS Batt?ery'\n",
                         syntaxError] },
        ];
    }

    // Any text that does not give a valid predicate gives an empty list that
    // never changes.
    function test_queriesThatDoNotParse(data) {
        for (var i = 0; i < data.warnings.length; ++i)
            ignoreWarning(data.warnings[i]);
        var devices = record(data.query);
        compare(devices.log, ["query " + data.query]);
        compare(devices.count, 0);
        compare(devices.empty, true);

        fakeManager.unplug(battery0);
        fakeManager.plug(battery0);
        notifier.deviceAdded(battery1);
        compare(devices.log, ["query " + data.query]);
        compare(devices.devices, []);
    }

    function test_skippedCharacters_data() {
        return [
            // Outside Latin-1: read as "IS Battery?".
            { tag: "euro sign", query: "IS Battery\u20ac", warning: /unrecognized token '\?' in predicate 'IS Battery\?'/ },
            { tag: "NUL", query: "IS \u0000Battery", warning: /unrecognized token '.' in predicate 'IS .Battery'/ },
        ];
    }

    // The scanner skips a character it does not know: these texts still mean
    // "IS Battery", and their lists are live.
    function test_skippedCharacters(data) {
        ignoreWarning(data.warning);
        var devices = record(data.query);
        compare(devices.devices, [battery0, battery1]);
        fakeManager.unplug(battery1);
        compare(devices.devices, [battery0]);
    }

    // The last signal of each kind that @p devices wrote down tells the
    // state its properties give now.
    function verifyLastSignalsAgree(devices) {
        var last = {};
        for (var i = 0; i < devices.log.length; ++i) {
            var entry = devices.log[i];
            last[entry.split(" ")[0]] = entry;
        }
        var now = {
            empty: "empty " + devices.empty,
            count: "count " + devices.count,
            devices: "devices [" + devices.devices.join(",") + "]",
            query: "query " + devices.query,
            valid: "valid " + devices.valid,
        };
        for (var kind in now) {
            if (last[kind] !== undefined)
                compare(last[kind], now[kind], kind);
        }
    }

    function test_reentrancy_data() {
        var unplug = function(udi) { return function() { fakeManager.unplug(udi); }; };
        var plug = function(udi) { return function() { fakeManager.plug(udi); }; };
        var requery = function(query) { return function(devices) { devices.query = query; }; };
        return [
            // A list that turns empty asks for something else.
            { tag: "new query when the last device goes", query: "IS StorageVolume",
              on: "empty", action: requery("IS Battery"), change: unplug(volume),
              log: ["empty true",
                    "empty true", "count 0", "devices []",
                    "empty false", "count 2", "devices [" + battery0 + "," + battery1 + "]",
                    "query IS Battery"] },
            { tag: "new query when a device comes", query: "IS StorageVolume", before: unplug(volume),
              on: "count", action: requery("IS Battery"), change: plug(volume),
              log: ["empty false", "count 1",
                    "empty true", "count 0", "devices []",
                    "empty false", "count 2", "devices [" + battery0 + "," + battery1 + "]",
                    "query IS Battery"] },
            { tag: "new query while the first list is announced", on: "empty",
              action: requery("IS StorageVolume"), change: function(devices) { devices.query = "IS Battery"; },
              log: ["empty false",
                    "empty true", "count 0", "devices []",
                    "empty false", "count 1", "devices [" + volume + "]", "valid true",
                    "query IS StorageVolume"] },
            { tag: "new query while the old list is dropped", query: "IS Battery",
              on: "empty", action: requery("IS Camera"), change: function(devices) { devices.query = "IS StorageVolume"; },
              log: ["empty true", "query IS Camera"] },
            // Not a new query: a device that goes while another one's
            // removal is announced. The rest of that announcement reports
            // the list as it is after both.
            { tag: "unplug while a removal is announced", query: "IS Battery",
              on: "count", action: unplug(battery0), change: unplug(battery1),
              log: ["count 1",
                    "empty true", "count 0", "devices []", "removed " + battery0,
                    "devices []", "removed " + battery1] },
        ];
    }

    // A handler that changes the state while an announcement is under way
    // announces the new state itself; nothing of the old one may follow it.
    function test_reentrancy(data) {
        var devices = createTemporaryObject(hooked, testCase);
        if (data.query)
            devices.query = data.query;
        if (data.before)
            data.before(devices);
        take(devices);
        devices.hook = function(self, kind) {
            if (kind !== data.on)
                return;
            self.hook = null;
            data.action(self);
        };
        data.change(devices);
        compare(devices.log, data.log);
        verifyLastSignalsAgree(devices);
    }

    function test_valid_data() {
        return [
            { tag: "first query", steps: [
                { query: "IS Battery", valid: true,
                  log: ["empty false", "count 2", "devices [" + battery0 + "," + battery1 + "]",
                        "valid true", "query IS Battery"] }] },
            { tag: "to an unknown type and back", steps: [
                { query: "IS Battery", valid: true },
                { query: "IS battery", valid: false,
                  log: ["empty true", "count 0", "devices []", "valid false", "query IS battery"] },
                { query: "IS Camera", valid: true,
                  log: ["empty true", "count 0", "devices []", "valid true", "query IS Camera"] }] },
            { tag: "from one valid query to another", steps: [
                { query: "IS Battery", valid: true },
                { query: "IS Camera", valid: true, log: ["empty true", "count 0", "devices []", "query IS Camera"] }] },
            { tag: "syntax error", steps: [
                { query: "IS", valid: false, warnings: [syntaxError], log: ["query IS"] }] },
        ];
    }

    // valid tells whether the query parses to a predicate, announced before
    // the new query when it changes.
    function test_valid(data) {
        var devices = createTemporaryObject(hooked, testCase);
        for (var i = 0; i < data.steps.length; ++i) {
            var step = data.steps[i];
            for (var w = 0; w < (step.warnings || []).length; ++w)
                ignoreWarning(step.warnings[w]);
            devices.query = step.query;
            if (step.log)
                compare(devices.log, step.log, step.query);
            compare(devices.valid, step.valid, step.query);
            take(devices);
        }
    }
}

