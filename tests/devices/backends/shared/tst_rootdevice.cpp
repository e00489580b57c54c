// SPDX-License-Identifier: MIT
// The ready-made root device.

#include <Kaldo/backends/shared/rootdevice.h>

#include <QtTest/QtTest>

using Kaldo::DeviceInterface;
using Kaldo::Backends::Shared::RootDevice;

// Checks a RootDevice that the test builds directly. Each test makes its own objects on the stack,
// so no state passes from one to the next. They cover what a device holds right after
// construction, what its getters give once the setters have run, and that it yields no device
// interface.
class RootDeviceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initialData();
    void setters();
    void offersNothing();
};

void RootDeviceTest::initialData()
{
    RootDevice root(QStringLiteral("/org/zorv/kaldo/root"), QString());
    QCOMPARE(root.udi(), QStringLiteral("/org/zorv/kaldo/root"));
    QVERIFY(root.parentUdi().isEmpty());
    QCOMPARE(root.vendor(), QStringLiteral("ZORV"));
    QVERIFY(root.product().isEmpty());
    QVERIFY(root.icon().isEmpty());
    QVERIFY(root.emblems().isEmpty());
    QVERIFY(root.description().isEmpty());
    QVERIFY(root.displayName().isEmpty());
    QVERIFY(!root.parent());
    // className() gives the namespaces too; without a Q_OBJECT of its own the class would report
    // the name of its base.
    QCOMPARE(root.metaObject()->className(), "Kaldo::Backends::Shared::RootDevice");

    RootDevice child(QStringLiteral("/org/zorv/kaldo/child"), QStringLiteral("/org/zorv/kaldo/root"));
    QCOMPARE(child.parentUdi(), QStringLiteral("/org/zorv/kaldo/root"));
}

void RootDeviceTest::setters()
{
    RootDevice root(QStringLiteral("/org/zorv/kaldo/root"), QString());
    root.setVendor(QStringLiteral("Vendor"));
    root.setProduct(QStringLiteral("Product"));
    root.setIcon(QStringLiteral("computer"));
    root.setEmblems({QStringLiteral("a"), QStringLiteral("b")});
    root.setDescription(QStringLiteral("The whole machine"));
    QCOMPARE(root.vendor(), QStringLiteral("Vendor"));
    QCOMPARE(root.product(), QStringLiteral("Product"));
    QCOMPARE(root.icon(), QStringLiteral("computer"));
    QCOMPARE(root.emblems(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    QCOMPARE(root.description(), QStringLiteral("The whole machine"));
    // No setter is called for the display name: it is empty while the description is empty, and
    // follows the description once that is set.
    QCOMPARE(root.displayName(), QStringLiteral("The whole machine"));
}

void RootDeviceTest::offersNothing()
{
    RootDevice root(QStringLiteral("/org/zorv/kaldo/root"), QString());
    // Both calls must give null for each number, the far one 65535 included.
    for (int type : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 65535}) {
        QVERIFY(!root.queryDeviceInterface(static_cast<DeviceInterface::Type>(type)));
        QVERIFY(!root.createDeviceInterface(static_cast<DeviceInterface::Type>(type)));
    }
}

QTEST_GUILESS_MAIN(RootDeviceTest)

#include "tst_rootdevice.moc"
