// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakeportablemediaplayer.h>

#include "capabilitytest.h"

#include <QtTest/QTest>

using Kaldo::Backends::Fake::FakeDevice;
using Kaldo::Backends::Fake::FakePortableMediaPlayer;

// Checks how the fake portable media player interface turns text properties of its device into
// protocol and driver lists. The tests build a fresh device and player through makePlayer, write
// keys on the device and compare what the player returns, so no state passes from one test or row
// to the next. Calls are made directly in C++ and, in several tests, also by method name through
// Qt's meta-object system. The player is used only while the fixture holding its device is in
// scope.
class TestFakePortableMediaPlayer : public QObject
{
    Q_OBJECT

private:
    // Holds the device and a plain pointer to the interface created from it. No test deletes the
    // player; the fixture just has to stay in scope while it is used.
    struct Fixture {
        std::unique_ptr<FakeDevice> device;
        FakePortableMediaPlayer *player;
    };

    static Fixture makePlayer(const QVariantMap &properties = QVariantMap())
    {
        // The player starts as null because it can only be created once the device exists.
        Fixture f{KaldoTest::makeFakeDevice(QStringLiteral("PortableMediaPlayer"), properties), nullptr};
        // The cast gives null for an object of another class, so the type name passed above and
        // the interface asked for here must belong together.
        f.player = qobject_cast<FakePortableMediaPlayer *>(f.device->createDeviceInterface(Kaldo::DeviceInterface::PortableMediaPlayer));
        return f;
    }

private Q_SLOTS:
    // Both keys are read alike: white space simplified, then split at every
    // comma with empty parts kept and parts not trimmed.
    void lists_data()
    {
        // A QVariant column rather than a QString one, so that the "missing" row can carry an
        // invalid value, which leaves the key unset.
        QTest::addColumn<QVariant>("text");
        QTest::addColumn<QStringList>("expected");

        const auto text = [](const char *s) { return QVariant(QString::fromLatin1(s)); };
        const auto list = [](std::initializer_list<const char *> parts) {
            QStringList l;
            for (const char *part : parts) {
                l.append(QString::fromLatin1(part));
            }
            return l;
        };
        QTest::newRow("two") << text("mtp,ums") << list({"mtp", "ums"});
        QTest::newRow("blank after comma kept") << text("mtp, ums") << list({"mtp", " ums"});
        QTest::newRow("blank before comma kept") << text("mtp ,ums") << list({"mtp ", "ums"});
        QTest::newRow("empty part kept") << text("mtp,,ums") << list({"mtp", "", "ums"});
        QTest::newRow("trailing comma") << text("mtp,") << list({"mtp", ""});
        QTest::newRow("outer blanks removed") << text("  mtp,ums\t\n") << list({"mtp", "ums"});
        // The tab, newline and space shrink to one blank before the split, which then stays at the
        // front of the second part: "mtp" and " ums".
        QTest::newRow("inner runs of blanks become one") << text("mtp,\t\n ums") << list({"mtp", " ums"});
        QTest::newRow("words with blanks") << text("usb  mass   storage") << list({"usb mass storage"});
        QTest::newRow("other separator") << text("mtp;ums") << list({"mtp;ums"});
        QTest::newRow("case kept") << text("MTP,Ums") << list({"MTP", "Ums"});
        QTest::newRow("only blanks") << text("   ") << list({""});
        // Splitting empty text with empty parts kept gives one empty string, so the expected list
        // has one entry and is not an empty list.
        QTest::newRow("empty") << text("") << list({""});
        QTest::newRow("missing") << QVariant() << list({""});
    }

    void lists()
    {
        QFETCH(QVariant, text);
        QFETCH(QStringList, expected);

        Fixture f = makePlayer();
        // The same text goes under both keys, so one table serves both accessors.
        KaldoTest::putProperty(f.device.get(), QStringLiteral("supportedProtocols"), text);
        KaldoTest::putProperty(f.device.get(), QStringLiteral("supportedDrivers"), text);
        QCOMPARE(f.player->supportedProtocols(), expected);
        QCOMPARE(KaldoTest::invokeByName(f.player, "supportedProtocols").toStringList(), expected);
        // The protocol is not looked at.
        for (const QString &protocol : {QStringLiteral("mtp"), QStringLiteral("ums"), QString()}) {
            QCOMPARE(f.player->supportedDrivers(protocol), expected);
            QStringList byName;
            // The call fails if the declared return type differs from QStringList, so this checks
            // the signature as well as the value.
            QVERIFY(QMetaObject::invokeMethod(f.player, "supportedDrivers", Q_RETURN_ARG(QStringList, byName), Q_ARG(QString, protocol)));
            QCOMPARE(byName, expected);
        }
    }

    void keysAreSeparate()
    {
        // Different values under the two keys reveal an accessor that reads the wrong one, which
        // lists() can't show.
        Fixture f = makePlayer({{QStringLiteral("supportedProtocols"), QStringLiteral("mtp,storage")},
                                {QStringLiteral("supportedDrivers"), QStringLiteral("usb-storage")}});
        // The extra parentheses keep the comma between the braces from splitting the macro's
        // arguments.
        QCOMPARE(f.player->supportedProtocols(), (QStringList{QStringLiteral("mtp"), QStringLiteral("storage")}));
        QCOMPARE(f.player->supportedDrivers(QString()), QStringList{QStringLiteral("usb-storage")});
    }

    void driverHandleIsInvalid()
    {
        // The driver asked for is one the device lists, so the invalid result doesn't come from an
        // unknown name.
        Fixture f = makePlayer({{QStringLiteral("supportedDrivers"), QStringLiteral("mtp")}});
        QCOMPARE(f.player->driverHandle(QStringLiteral("mtp")), QVariant());
        QCOMPARE(f.player->driverHandle(QString()), QVariant());
        // Starts out valid, so an invalid value afterwards proves that the call wrote its result.
        QVariant byName(42);
        QVERIFY(QMetaObject::invokeMethod(f.player, "driverHandle", Q_RETURN_ARG(QVariant, byName), Q_ARG(QString, QStringLiteral("mtp"))));
        QVERIFY(!byName.isValid());
    }

    void valuesAreReadOnEveryCall()
    {
        Fixture f = makePlayer({{QStringLiteral("supportedProtocols"), QStringLiteral("mtp")}});
        // The player already exists at this point; a list stored at creation would still give
        // "mtp".
        f.device->setProperty(QStringLiteral("supportedProtocols"), QStringLiteral("ums,mtp"));
        QCOMPARE(f.player->supportedProtocols(), (QStringList{QStringLiteral("ums"), QStringLiteral("mtp")}));
    }
};

QTEST_GUILESS_MAIN(TestFakePortableMediaPlayer)
#include "tst_fakeportablemediaplayer.moc"
