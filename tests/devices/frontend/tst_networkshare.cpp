// SPDX-License-Identifier: MIT
#include <Kaldo/device.h>
#include <Kaldo/networkshare.h>

#include "capabilitytest.h"
#include "kaldotest.h"

#include <QtCore/QMetaProperty>
#include <QtTest/QTest>

using Kaldo::Device;
using Kaldo::NetworkShare;

namespace
{
// Reads network shares of a fake machine through the public interface and compares their type and
// URL with expected values. The helper turns a short device name into an interface pointer, and
// the slots check it both by accessor and by Qt property. The environment has to name the machine
// file before the first device lookup. Qt Test runs the slots in declaration order, so the one
// that deletes a backend object comes last.
NetworkShare *shareOf(const char *name)
{
    // The handle ends with this function while the callers go on using the pointer, so the
    // interface object has to outlive this handle.
    Device device(QStringLiteral("/org/zorv/kaldo/fakehw/") + QLatin1String(name));
    return device.asInterface<NetworkShare>();
}
}

class TestNetworkShare : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("KALDO_FAKEHW", KaldoTest::testData("capabilities.xml").toLocal8Bit());
        QVERIFY(KaldoTest::fakeManager());
    }

    void readsTheBackend_data()
    {
        QTest::addColumn<QByteArray>("device");
        QTest::addColumn<int>("type");
        QTest::addColumn<QUrl>("url");

        QTest::newRow("nfs") << QByteArray("share_nfs") << int(NetworkShare::Nfs) << QUrl(QStringLiteral("nfs://fileserver.example.net/export/projects"));
        QTest::newRow("smb3") << QByteArray("share_smb") << int(NetworkShare::Smb3) << QUrl(QStringLiteral("smb://nas/media"));
        QTest::newRow("upper case, no url") << QByteArray("share_unknown") << int(NetworkShare::Unknown) << QUrl();
    }

    void readsTheBackend()
    {
        QFETCH(QByteArray, device);
        QFETCH(int, type);
        QFETCH(QUrl, url);

        NetworkShare *share = shareOf(device.constData());
        QVERIFY(share);
        QCOMPARE(int(share->type()), type);
        QCOMPARE(share->url(), url);
        QCOMPARE(share->property("type").toInt(), type);
        QCOMPARE(share->property("url").toUrl(), url);
    }

    void shareTypeKeys()
    {
        const QMetaObject *meta = &NetworkShare::staticMetaObject;
        // A name that is not found gives index -1 and with it an invalid property, which the enum
        // check below then rejects.
        const QMetaProperty type = meta->property(meta->indexOfProperty("type"));
        QVERIFY(type.isEnumType());
        QCOMPARE(QByteArray(type.enumerator().name()), QByteArray("ShareType"));

        // The keys that a predicate such as "NetworkShare.type == 'Nfs'" resolves.
        const QMetaEnum shareType = type.enumerator();
        QVERIFY(!shareType.isFlag());
        QCOMPARE(shareType.keyCount(), 4);
        QCOMPARE(shareType.keyToValue("Unknown"), 0);
        QCOMPARE(shareType.keyToValue("Nfs"), 1);
        QCOMPARE(shareType.keyToValue("Cifs"), 2);
        QCOMPARE(shareType.keyToValue("Smb3"), 3);
    }

    void defaultsWithoutBackend()
    {
        NetworkShare *share = shareOf("share_nfs");
        QVERIFY(share);
        // Takes the backend away under the live public object, which must then answer with
        // defaults: the share that read as Nfs (1) now reads as Unknown (0).
        delete KaldoTest::backendObject(share);
        QVERIFY(!share->isValid());
        QCOMPARE(share->type(), NetworkShare::Unknown);
        QCOMPARE(share->url(), QUrl());
        QVERIFY(share->url().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestNetworkShare)
#include "tst_networkshare.moc"
