// SPDX-License-Identifier: MIT
#ifndef KALDO_TESTS_CAPABILITYTEST_H
#define KALDO_TESTS_CAPABILITYTEST_H

// Helpers of the capability tests: a fake device built from a property map,
// calls of methods by name, the methods and properties a meta-object
// declares, and the rows of a table with one row per interface type.

#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/deviceinterface.h>

#include "qtcompat_p.h"

#include <QtCore/QMetaMethod>
#include <QtCore/QMetaObject>
#include <QtCore/QMetaProperty>
#include <QtCore/QStringList>
#include <QtTest/QTest>

#include <memory>

namespace KaldoTest
{
const QString fakeUdi = QStringLiteral("/org/zorv/kaldo/fakehw/test");

/** A fake device offering @p interfaces, with @p properties. */
inline std::unique_ptr<Kaldo::Backends::Fake::FakeDevice> makeFakeDevice(const QString &interfaces, QVariantMap properties = QVariantMap())
{
    properties.insert(QStringLiteral("interfaces"), interfaces);
    return std::make_unique<Kaldo::Backends::Fake::FakeDevice>(fakeUdi, properties);
}

/**
 * Sets @p key to @p value on @p device, or removes it when @p value is
 * invalid: test rows use an invalid variant for a key the machine
 * description does not give.
 */
inline void putProperty(Kaldo::Backends::Fake::FakeDevice *device, const QString &key, const QVariant &value)
{
    if (value.isValid()) {
        device->setProperty(key, value);
    } else {
        device->removeProperty(key);
    }
}

/**
 * Calls the method @p name without arguments through the meta-object and
 * returns its result; an enumeration result comes back as its int value.
 * An invalid variant when there is no such method.
 */
inline QVariant invokeByName(QObject *object, const char *name)
{
    const QMetaObject *meta = object->metaObject();
    const int index = meta->indexOfMethod(QByteArray(QByteArray(name) + "()").constData());
    if (index < 0) {
        return QVariant();
    }
    const QMetaMethod method = meta->method(index);
    const int type = Kaldo::Compat::registeredTypeId(method.typeName());
    if (type == QMetaType::UnknownType) {
        qWarning("return type %s is not registered", method.typeName());
        return QVariant();
    }
    QVariant result = Kaldo::Compat::variantOfType(type, nullptr);
    if (!method.invoke(object, Qt::DirectConnection, QGenericReturnArgument(method.typeName(), result.data()))) {
        return QVariant();
    }
    // An enumeration as its number; Qt 6 marks flags types as enumerations
    // too, whose values stay of their type as in Qt 5.
    if ((QMetaType(type).flags() & QMetaType::IsEnumeration) && !QByteArray(QMetaType(type).name()).startsWith("QFlags<")) {
        return QVariant(result.toInt());
    }
    return result;
}

/**
 * The methods that @p meta declares itself (not its bases), one text each:
 * the kind ("signal", "slot", "method"), the signature and the parameter
 * names, e.g. "signal chargePercentChanged(int,QString) value,udi".
 */
inline QStringList ownMethods(const QMetaObject *meta)
{
    static const char *const kinds[] = {"method", "signal", "slot", "constructor"};
    QStringList methods;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        QStringList names;
        for (const QByteArray &name : method.parameterNames()) {
            names.append(QString::fromLatin1(name));
        }
        QString text = QLatin1String(kinds[method.methodType()]) + QLatin1Char(' ') + QString::fromLatin1(method.methodSignature());
        if (!names.isEmpty()) {
            text += QLatin1Char(' ') + names.join(QLatin1Char(','));
        }
        methods.append(text);
    }
    return methods;
}

/** The types of the rows of a table of one row per type (rows with a member "type"), in table order. */
template<class Row>
QList<Kaldo::DeviceInterface::Type> rowTypes(const QVector<Row> &rows)
{
    QList<Kaldo::DeviceInterface::Type> types;
    for (const Row &row : rows) {
        types.append(row.type);
    }
    return types;
}

/** The column "index" and a test row for each row of @p rows, named after its type. */
template<class Row>
void addTypeRows(const QVector<Row> &rows)
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < rows.size(); ++i) {
        QTest::newRow(Kaldo::DeviceInterface::typeToString(rows.at(i).type).toLatin1().constData()) << i;
    }
}

/** The properties that @p meta declares itself, one "type name" text each, e.g. "qulonglong size". */
/**
 * The name of a property's type as its class declares it: Qt 6's moc names
 * an enumeration or flags type of the class with its scope
 * (Kaldo::Battery::ChargeState, QFlags<Kaldo::Processor::InstructionSet>),
 * Qt 5's as written (ChargeState, InstructionSets).
 */
inline QByteArray declaredTypeName(const QMetaProperty &property)
{
    if (property.isEnumType() && property.enumerator().enclosingMetaObject() == property.enclosingMetaObject()) {
        return property.enumerator().name();
    }
    return property.typeName();
}

inline QStringList ownProperties(const QMetaObject *meta)
{
    QStringList properties;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        properties.append(QLatin1String(declaredTypeName(property)) + QLatin1Char(' ') + QLatin1String(property.name()));
    }
    return properties;
}
}

#endif
