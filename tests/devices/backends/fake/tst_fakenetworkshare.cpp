// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakenetworkshare.h>
#include <Kaldo/networkshare.h>

#include "capabilitytest.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QTest>

using Kaldo::NetworkShare;
using Kaldo::Backends::Fake::FakeDevice;
using Kaldo::Backends::Fake::FakeNetworkShare;

class TestFakeNetworkShare : public QObject
{
    Q_OBJECT

private:
    struct Fixture {
        // The fixture owns the device, and share is a plain pointer to an interface made from it.
        // Keep the fixture as long as the share is used.
        std::unique_ptr<FakeDevice> device;
        FakeNetworkShare *share;
    };

    static Fixture makeShare(const QVariantMap &properties = QVariantMap())
    {
        Fixture f{KaldoTest::makeFakeDevice(QStringLiteral("NetworkShare"), properties), nullptr};
        // The cast gives null if the device hands out no interface of this class, and the tests
        // use the pointer without checking it.
        f.share = qobject_cast<FakeNetworkShare *>(f.device->createDeviceInterface(Kaldo::DeviceInterface::NetworkShare));
        return f;
    }

private Q_SLOTS:
    void type_data()
    {
        QTest::addColumn<QVariant>("text");
        QTest::addColumn<int>("expected");

        QTest::newRow("nfs") << QVariant(QStringLiteral("nfs")) << int(NetworkShare::Nfs);
        QTest::newRow("cifs") << QVariant(QStringLiteral("cifs")) << int(NetworkShare::Cifs);
        QTest::newRow("smb3") << QVariant(QStringLiteral("smb3")) << int(NetworkShare::Smb3);
        // The match is exact: other letter case, a shortened name, a trailing blank or a number
        // all give Unknown and not the nearest type.
        QTest::newRow("NFS") << QVariant(QStringLiteral("NFS")) << int(NetworkShare::Unknown);
        QTest::newRow("Nfs") << QVariant(QStringLiteral("Nfs")) << int(NetworkShare::Unknown);
        QTest::newRow("smb") << QVariant(QStringLiteral("smb")) << int(NetworkShare::Unknown);
        QTest::newRow("trailing blank") << QVariant(QStringLiteral("nfs ")) << int(NetworkShare::Unknown);
        QTest::newRow("number") << QVariant(QStringLiteral("1")) << int(NetworkShare::Unknown);
        QTest::newRow("empty") << QVariant(QString()) << int(NetworkShare::Unknown);
        QTest::newRow("missing") << QVariant() << int(NetworkShare::Unknown);
    }

    void type()
    {
        QFETCH(QVariant, text);
        QFETCH(int, expected);

        Fixture f = makeShare();
        KaldoTest::putProperty(f.device.get(), QStringLiteral("type"), text);
        // Compared as int, so a failure prints the two numbers.
        QCOMPARE(int(f.share->type()), expected);
    }

    void url_data()
    {
        QTest::addColumn<QVariant>("text");
        QTest::addColumn<QUrl>("expected");

        QTest::newRow("nfs") << QVariant(QStringLiteral("nfs://fileserver.example.net/export/projects"))
                             << QUrl(QStringLiteral("nfs://fileserver.example.net/export/projects"));
        QTest::newRow("smb") << QVariant(QStringLiteral("smb://nas/share")) << QUrl(QStringLiteral("smb://nas/share"));
        // Tolerant parsing mends what it can, here an unescaped blank.
        QTest::newRow("blank in path") << QVariant(QStringLiteral("smb://nas/my share")) << QUrl(QStringLiteral("smb://nas/my%20share"));
        QTest::newRow("missing") << QVariant() << QUrl();
        QTest::newRow("empty") << QVariant(QString()) << QUrl();
    }

    void url()
    {
        QFETCH(QVariant, text);
        QFETCH(QUrl, expected);

        Fixture f = makeShare();
        KaldoTest::putProperty(f.device.get(), QStringLiteral("url"), text);
        QCOMPARE(f.share->url(), expected);
        // Missing and empty texts must both give an empty URL, and the other rows must not.
        QCOMPARE(f.share->url().isEmpty(), expected.isEmpty());
    }

    // Whatever tolerant parsing makes of a broken text, reading it is harmless.
    void brokenUrl()
    {
        Fixture f = makeShare({{QStringLiteral("url"), QStringLiteral("nfs://[bad host/path")}});
        // The bracket opens an IPv6 host that is never closed, which even tolerant parsing cannot
        // mend.
        QVERIFY(!f.share->url().isValid());
    }

    void valuesAreReadOnEveryCall()
    {
        Fixture f = makeShare({{QStringLiteral("type"), QStringLiteral("nfs")}});
        QCOMPARE(f.share->type(), NetworkShare::Nfs);
        // The properties change after the share was created and read once, so a value cached by
        // the share would fail the comparisons below.
        f.device->setProperty(QStringLiteral("type"), QStringLiteral("cifs"));
        f.device->setProperty(QStringLiteral("url"), QStringLiteral("cifs://nas/docs"));
        QCOMPARE(f.share->type(), NetworkShare::Cifs);
        QCOMPARE(f.share->url(), QUrl(QStringLiteral("cifs://nas/docs")));
    }
};

QTEST_GUILESS_MAIN(TestFakeNetworkShare)
#include "tst_fakenetworkshare.moc"
