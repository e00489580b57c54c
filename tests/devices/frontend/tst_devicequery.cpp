// SPDX-License-Identifier: MIT
#include <Kaldo/device.h>
#include <Kaldo/predicate.h>

#include "kaldotest.h"

#include <QtTest/QtTest>

using Kaldo::Device;
using Kaldo::DeviceInterface;
using Kaldo::Predicate;

using KaldoTest::udis;

// Runs device queries against the machine described in query.xml and compares the udis found, in
// order, with fixed lists whose full paths fake() builds from short names. Each data row holds one
// query text and one parent and goes through listFromQuery() twice, as text and as a predicate
// parsed beforehand, because the two forms part ways when the query yields no valid predicate.
// initTestCase() names the machine before the first device call. withoutBackend() does its lookups
// with no machine description and expects nothing from them.
static QStringList fake(const QStringList &names)
{
    QStringList list;
    for (const QString &name : names) {
        list.append(QStringLiteral("/org/zorv/kaldo/fakehw/") + name);
    }
    return list;
}

class DeviceQueryTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void listFromQuery_data();
    void listFromQuery();
    void withoutBackend();
};

void DeviceQueryTest::initTestCase()
{
    qputenv("KALDO_FAKEHW", KaldoTest::testData("query.xml").toLocal8Bit());
    // The same ten devices are named in "all" in listFromQuery_data(), so a device added to
    // query.xml changes both places.
    QCOMPARE(Device::allDevices().size(), 10);
}

void DeviceQueryTest::listFromQuery_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<QStringList>("byText"); // listFromQuery(query, parent)
    QTest::addColumn<QStringList>("byPredicate"); // listFromQuery(Predicate::fromString(query), parent)

    const QStringList all = fake({QStringLiteral("a_battery"), QStringLiteral("b_camera"), QStringLiteral("c_camera_battery"),
                                  QStringLiteral("computer"), QStringLiteral("drive"), QStringLiteral("drive_part1"),
                                  QStringLiteral("drive_part1_inner"), QStringLiteral("drive_part2"), QStringLiteral("drive_part3"),
                                  QStringLiteral("mystery")});
    const QString drive = QStringLiteral("/org/zorv/kaldo/fakehw/drive");
    // For rows where the text and the parsed predicate must agree: the text parses, and one
    // expected list fills both columns.
    const auto same = [](const char *name, const char *query, const QString &parent, const QStringList &expected) {
        QTest::newRow(name) << QString::fromLatin1(query) << parent << true << expected << expected;
    };

    same("interface check", "IS Camera", QString(), fake({QStringLiteral("b_camera"), QStringLiteral("c_camera_battery")}));
    // Camera devices come before a_battery although the query names Battery first, so neither the
    // query's order nor the names decide. c_camera_battery matches both halves and appears once,
    // in the earlier group.
    same("grouped by ascending type, each device once", "[IS Battery OR IS Camera]", QString(),
         fake({QStringLiteral("b_camera"), QStringLiteral("c_camera_battery"), QStringLiteral("a_battery")}));
    same("every candidate is matched", "[IS Battery AND IS Camera]", QString(), fake({QStringLiteral("c_camera_battery")}));
    // drive_part2 is a child as well, as the next row shows, but does not match here.
    // drive_part1_inner is in neither list.
    same("direct children only", "IS StorageAccess", drive, fake({QStringLiteral("drive_part1"), QStringLiteral("drive_part3")}));
    same("property check below a parent", "GenericInterface.objectName == ''", drive,
         fake({QStringLiteral("drive_part1"), QStringLiteral("drive_part2"), QStringLiteral("drive_part3")}));
    same("parent without such children", "IS Battery", drive, QStringList());
    same("unknown parent", "IS Battery", QStringLiteral("/org/zorv/kaldo/fakehw/nowhere"), QStringList());
    // The backend does not support these types, so it is not asked, even
    // though "mystery" would answer to Unknown.
    same("type the backend does not support", "IS Unknown", QString(), QStringList());
    same("supported and unsupported types", "[IS Unknown OR IS Battery]", QString(),
         fake({QStringLiteral("a_battery"), QStringLiteral("c_camera_battery")}));
    same("end marker type", "IS Last", QString(), QStringList());

    // An invalid predicate lists every device, whatever the parent; the text
    // form lists none.
    QTest::newRow("text that does not parse") << QStringLiteral("IS Battery AND IS Camera") << drive << false << QStringList() << all;
    // "parses" is true because no syntax error is reported for an unknown name; the predicate is
    // still invalid, so the two forms give none and all.
    QTest::newRow("unknown interface") << QStringLiteral("IS Batery") << drive << true << QStringList() << all;
    QTest::newRow("compound over an unknown interface is valid")
        << QStringLiteral("[IS Batery OR IS Battery]") << QString() << true << fake({QStringLiteral("a_battery"), QStringLiteral("c_camera_battery")})
        << fake({QStringLiteral("a_battery"), QStringLiteral("c_camera_battery")});
}

void DeviceQueryTest::listFromQuery()
{
    QFETCH(QString, query);
    QFETCH(QString, parent);
    QFETCH(bool, parses);
    QFETCH(QStringList, byText);
    QFETCH(QStringList, byPredicate);

    // The text is parsed twice below, once inside listFromQuery() and once by fromString(). Each
    // ignoreMessage() call covers one message, and Qt Test fails the row if an announced message
    // does not come.
    if (!parses) {
        QTest::ignoreMessage(QtWarningMsg, "ERROR from kaldo predicate parser: syntax error");
        QTest::ignoreMessage(QtWarningMsg, "ERROR from kaldo predicate parser: syntax error");
    }
    QCOMPARE(udis(Device::listFromQuery(query, parent)), byText);
    QCOMPARE(udis(Device::listFromQuery(Predicate::fromString(query), parent)), byPredicate);
}

void DeviceQueryTest::withoutBackend()
{
    // Sizes cannot be negative, so -1 remaining here means the callback did not run.
    int found = -1;
    KaldoTest::runWithMachine(QString(), [&found] {
        // Sums three forms of the call: text, default predicate, and predicate with a parent. The
        // sum is 0 only if each list is empty.
        found = Device::listFromQuery(QStringLiteral("IS Battery")).size() + Device::listFromQuery(Predicate()).size()
            + Device::listFromQuery(Predicate(DeviceInterface::Battery), QStringLiteral("/org/zorv/kaldo/fakehw/computer")).size();
    });
    QCOMPARE(found, 0);
}

QTEST_GUILESS_MAIN(DeviceQueryTest)

#include "tst_devicequery.moc"
