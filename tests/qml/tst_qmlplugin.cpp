// SPDX-License-Identifier: MIT
// The plug-in as the QML engine meets it: its metadata, the members QML sees
// of Devices, and the type description generated for tools.

#include <Kaldo/deviceinterface.h>

#include "kaldotest.h"

#include <QtCore/QFile>
#include <QtCore/QJsonObject>
#include <QtCore/QMetaEnum>
#include <QtCore/QMetaMethod>
#include <QtCore/QMetaProperty>
#include <QtCore/QPluginLoader>
#include <QtCore/QRegularExpression>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest/QtTest>

#include <algorithm>
#include <memory>

// The adjacent literals are joined at compile time, so KALDO_QML_IMPORT_DIR has to be defined as a
// string literal. The rest of the path is the module's URI with its dots turned into slashes,
// which is where an engine given that import path looks for org.zorv.kaldo.
static const QString moduleDir = QStringLiteral(KALDO_QML_IMPORT_DIR "/org/zorv/kaldo");

// The tests share no state and can run in any order. Two of them open the library file directly
// through QPluginLoader, one reaches it through an engine's import, and the last reads only the
// generated text. The expected lists are spelled out in full, so a change to the members of
// Devices or to the exported types has to be made here as well.
class QmlPluginTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void metaData();
    void oneInstance();
    void devicesMembers();
    void typeDescription();
};

void QmlPluginTest::metaData()
{
    QPluginLoader loader(QStringLiteral(KALDO_QML_PLUGIN));
    // The metadata is embedded in the library file and is read without creating the plug-in's root
    // object.
    const QJsonObject metaData = loader.metaData();
    QCOMPARE(metaData.value(QLatin1String("IID")).toString(), QStringLiteral("org.zorv.kaldo"));
    QCOMPARE(metaData.value(QLatin1String("className")).toString(), QStringLiteral("KaldoExtensionPlugin"));
    // toObject() gives an empty object for a missing key too, so this holds whether "MetaData" is
    // absent or empty.
    QVERIFY(metaData.value(QLatin1String("MetaData")).toObject().isEmpty());
}

void QmlPluginTest::oneInstance()
{
    QPluginLoader loader(QStringLiteral(KALDO_QML_PLUGIN));
    // Loads the library if needed and creates its root object; on failure it is null and the
    // loader's errorString() gives the reason.
    QObject *instance = loader.instance();
    QVERIFY2(instance, qPrintable(loader.errorString()));
    QVERIFY(qobject_cast<QQmlExtensionPlugin *>(instance));
    QCOMPARE(loader.instance(), instance);
    // A second, temporary loader for the same file must hand out the same root object. Destroying
    // a QPluginLoader does not unload the library, so the pointer from the first one stays good.
    QCOMPARE(QPluginLoader(QStringLiteral(KALDO_QML_PLUGIN)).instance(), instance);
}

// What QML may call and bind to, in declaration order: nothing more.
// valid and its change signal follow the members Devices started with.
void QmlPluginTest::devicesMembers()
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(KALDO_QML_IMPORT_DIR));
    QQmlComponent component(&engine);
    component.setData("import org.zorv.kaldo 1.0\nDevices {}\n", QUrl());
    // Declared after the engine and the component, so the object is destroyed before them.
    const std::unique_ptr<QObject> devices(component.create());
    QVERIFY2(devices, qPrintable(component.errorString()));

    const QMetaObject *meta = devices->metaObject();
    // The object's own meta object may be one derived from that of the C++ class, so the walk goes
    // up until the class name matches. It ends at null if no class in the chain has that name.
    while (meta && qstrcmp(meta->className(), "Kaldo::Devices") != 0) {
        meta = meta->superClass();
    }
    QVERIFY(meta);
    // With QObject as the direct base, no class in between can add members that the loops below
    // would miss, as they start at this class's own offsets.
    QCOMPARE(meta->superClass(), &QObject::staticMetaObject);

    QStringList methods;
    // Starting at methodOffset() leaves out what QObject itself declares, such as deleteLater().
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        const char *kind = method.methodType() == QMetaMethod::Signal ? "signal"
            : method.methodType() == QMetaMethod::Slot                ? (method.access() == QMetaMethod::Public ? "public slot" : "private slot")
                                                                      : "other";
        // The signature already holds the parameter types, and the names follow in a second pair
        // of brackets: deviceAdded gives "signal void deviceAdded(QString)(udi)", and a method
        // without parameters ends in "()()".
        methods << QStringLiteral("%1 %2 %3(%4)")
                       .arg(QLatin1String(kind), QLatin1String(method.typeName()), QLatin1String(method.methodSignature()),
                            QLatin1String(method.parameterNames().join(',')));
    }
    const QStringList expectedMethods = {
        QStringLiteral("signal void deviceAdded(QString)(udi)"),
        QStringLiteral("signal void deviceRemoved(QString)(udi)"),
        QStringLiteral("signal void countChanged(int)(count)"),
        QStringLiteral("signal void devicesChanged(QStringList)(devices)"),
        QStringLiteral("signal void queryChanged(QString)(query)"),
        QStringLiteral("signal void emptyChanged(bool)(empty)"),
        QStringLiteral("signal void validChanged(bool)(valid)"),
        QStringLiteral("signal void errorChanged(QString)(error)"),
        QStringLiteral("signal void errorOffsetChanged(int)(errorOffset)"),
        QStringLiteral("public slot QObject* device(QString,QString)(udi,type)"),
        QStringLiteral("private slot void addDevice(QString)(udi)"),
        QStringLiteral("private slot void removeDevice(QString)(udi)"),
        QStringLiteral("private slot void initialize()()"),
        QStringLiteral("private slot void reset()()"),
    };
    // The lists are compared entry by entry, so an added, renamed or reordered member fails. An
    // invokable method that is neither signal nor slot would show up as "other".
    QCOMPARE(methods, expectedMethods);

    QStringList properties;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        QVERIFY(!property.isConstant());
        // A property without a notify signal would end in an empty last word and so differ from
        // its expected entry.
        properties << QStringLiteral("%1 %2 %3 %4")
                          .arg(QLatin1String(property.typeName()), QLatin1String(property.name()),
                               property.isWritable() ? QStringLiteral("rw") : QStringLiteral("ro"),
                               QLatin1String(property.notifySignal().name()));
    }
    const QStringList expectedProperties = {
        QStringLiteral("QString query rw queryChanged"),
        QStringLiteral("int count ro countChanged"),
        QStringLiteral("bool empty ro emptyChanged"),
        QStringLiteral("QStringList devices ro devicesChanged"),
        QStringLiteral("bool valid ro validChanged"),
        QStringLiteral("QString error ro errorChanged"),
        QStringLiteral("int errorOffset ro errorOffsetChanged"),
    };
    QCOMPARE(properties, expectedProperties);
}

// Written at build time from the built plug-in: every type QML meets, the
// two it creates and the interface classes of the objects they hand out,
// with the base class of each described as well.
void QmlPluginTest::typeDescription()
{
#ifdef KALDO_QML_NO_TYPE_DESCRIPTION
    // QSKIP returns from the test, so nothing below it runs in such a build.
    QSKIP("A cross build cannot describe the plug-in's types");
#endif
    QFile file(moduleDir + QStringLiteral("/plugins.qmltypes"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString description = QString::fromUtf8(file.readAll());

    QStringList exports;
    QStringList components;
    QStringList prototypes;
    // MultilineOption lets ^ and $ match at every line, so each match is one whole line beginning
    // with one of the three keys. The captured value keeps its quotes and brackets, which is why
    // the expected strings contain them.
    const QRegularExpression field(QStringLiteral("^\\s*(name|prototype|exports): (.*)$"), QRegularExpression::MultilineOption);
    QString component;
    for (auto it = field.globalMatch(description); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString key = match.captured(1);
        const QString value = match.captured(2);
        if (key == QLatin1String("exports")) {
            // Pairs the export with the latest Kaldo name seen, which relies on a component's name
            // being written before its exports.
            exports << component + QLatin1Char(' ') + value;
        } else if (key == QLatin1String("prototype")) {
            prototypes << value;
        } else if (value.startsWith(QLatin1String("\"Kaldo::"))) {
            // Names that do not begin with "Kaldo:: are passed over, so they cannot replace the
            // current component.
            component = value;
            components << value;
        }
    }
    // Every interface type's class under the type's name, their base, and the
    // two types QML creates.
    QStringList expected = {
        QStringLiteral("\"Kaldo::DeviceInterface\" [\"org.zorv.kaldo/DeviceInterface 1.0\"]"),
        QStringLiteral("\"Kaldo::Devices\" [\"org.zorv.kaldo/Devices 1.0\"]"),
        QStringLiteral("\"Kaldo::QmlDevice\" [\"org.zorv.kaldo/Device 1.0\"]"),
    };
    const QMetaEnum types = QMetaEnum::fromType<Kaldo::DeviceInterface::Type>();
    for (int i = 0; i < types.keyCount(); ++i) {
        const auto type = Kaldo::DeviceInterface::Type(types.value(i));
        if (type != Kaldo::DeviceInterface::Unknown && type != Kaldo::DeviceInterface::Last) {
            // The enumeration's key serves as both class name and QML name: StorageVolume gives
            // "Kaldo::StorageVolume" ["org.zorv.kaldo/StorageVolume 1.0"].
            expected << QStringLiteral("\"Kaldo::%1\" [\"org.zorv.kaldo/%1 1.0\"]").arg(QLatin1String(types.key(i)));
        }
    }
    std::sort(expected.begin(), expected.end());
    // Three fixed entries and twelve interface types. As the loop follows the enumeration by
    // itself, this count is what makes a newly added type fail here until it is updated.
    QCOMPARE(expected.size(), 15);
    // qmlplugindump (Qt 5) writes the components by name, qmltyperegistrar (Qt 6) in an order of its own.
    std::sort(exports.begin(), exports.end());
    QCOMPARE(exports, expected);
    for (const QString &prototype : qAsConst(prototypes)) {
        // A base that is neither QObject nor described in the same text would leave tools with an
        // unresolved type.
        QVERIFY2(prototype == QLatin1String("\"QObject\"") || components.contains(prototype), qPrintable(prototype));
    }
    // Written by qmlplugindump in Qt 5, by qmltyperegistrar in Qt 6.
    QVERIFY(description.contains(KaldoTest::byQt(QStringLiteral("type: \"Kaldo::DeviceInterface*\""),
                                                 QStringLiteral("type: \"Kaldo::DeviceInterface\"\n            isPointer: true"))));
    // The interface objects' enumerations, as QML reads them.
    QVERIFY(description.contains(KaldoTest::byQt(QStringLiteral("\"Charging\": 1"), QStringLiteral("\"NoCharge\", \"Charging\", "))));
}

// A QCoreApplication is enough, as no test opens a window, so no display is needed.
QTEST_GUILESS_MAIN(QmlPluginTest)

#include "tst_qmlplugin.moc"
