// SPDX-License-Identifier: MIT
#ifndef KALDO_PREDICATE_H
#define KALDO_PREDICATE_H

#include <Kaldo/deviceinterface.h>
#include <Kaldo/kaldocore_export.h>

#include <QtCore/QMetaType>
#include <QtCore/QSet>
#include <QtCore/QExplicitlySharedDataPointer>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace Kaldo
{
class Device;
class PredicatePrivate;

/**
 * A query over devices: a small expression tree whose leaves ask whether a
 * device offers an interface (an interface check) or compare one property of
 * an interface with a value (a property check), and whose inner nodes join
 * exactly two predicates with AND or OR.
 *
 * Predicates are plain values, implicitly shared: a copy shares the tree of
 * its source, and nothing changes a tree once it is made (combining
 * predicates makes a new tree over the old ones), so changing one predicate,
 * with operator&=() for example, never changes another. Copies may be used
 * on different threads. Build predicates with the constructors and
 * operators below, or read them from text with fromString(); toString()
 * writes them back.
 *
 *     const Predicate fileSystems = Predicate(DeviceInterface::StorageAccess)
 *         & Predicate(DeviceInterface::StorageVolume, QStringLiteral("usage"), QStringLiteral("FileSystem"));
 *     for (const Device &device : Device::listFromQuery(fileSystems)) { ... }
 */
class KALDOCORE_EXPORT Predicate
{
public:
    /** How a property check compares the property with its matching value. */
    enum ComparisonOperator {
        Equals = 0, // the two values are equal as variants
        Mask = 1, // the two values, as integers, share at least one set bit
    };

    /** The kind of a node. */
    enum Type {
        PropertyCheck = 0,
        Conjunction = 1,
        Disjunction = 2,
        InterfaceCheck = 3,
    };

    /** An invalid predicate: it matches no device and writes "False". */
    Predicate();
    Predicate(const Predicate &other);
    /** Takes over the tree of @p other, which may then only be assigned to or destroyed. */
    Predicate(Predicate &&other) noexcept;
    /** A property check; the type is stored as given. */
    Predicate(const DeviceInterface::Type &ifaceType, const QString &property, const QVariant &value, ComparisonOperator compOperator = Equals);
    /** A property check on the interface named (case-sensitively) @p ifaceName; invalid when the name is unknown. */
    Predicate(const QString &ifaceName, const QString &property, const QVariant &value, ComparisonOperator compOperator = Equals);
    /** An interface check. */
    explicit Predicate(const DeviceInterface::Type &ifaceType);
    /** An interface check on the interface named (case-sensitively) @p ifaceName; invalid when the name is unknown. */
    explicit Predicate(const QString &ifaceName);
    ~Predicate();

    Predicate &operator=(const Predicate &other);
    Predicate &operator=(Predicate &&other) noexcept
    {
        swap(other);
        return *this;
    }
    void swap(Predicate &other) noexcept
    {
        d.swap(other.d);
    }

    /**
     * True when the two trees are alike: the same kinds of nodes in the same
     * places, and leaves with the same interface type, property, operator and
     * matching value (of the same type: 1 and '1' differ, as their texts do).
     * Every invalid leaf equals every other.
     */
    bool operator==(const Predicate &other) const;
    bool operator!=(const Predicate &other) const;

    /** A conjunction of copies of this predicate and @p other; always valid. */
    Predicate operator&(const Predicate &other) const;
    Predicate &operator&=(const Predicate &other);
    /** A disjunction of copies of this predicate and @p other; always valid. */
    Predicate operator|(const Predicate &other) const;
    Predicate &operator|=(const Predicate &other);

    bool isValid() const;
    /** Whether @p device satisfies this predicate; operands are evaluated left to right, short-circuit. */
    bool matches(const Device &device) const;
    /** Every interface type named anywhere in the tree. */
    QSet<DeviceInterface::Type> usedTypes() const;
    /** The text form, as fromString() reads it. */
    QString toString() const;

    /**
     * Reads a predicate from its text form; an invalid predicate, with a
     * warning, when the text does not parse. Safe to call on several threads
     * at once.
     */
    static Predicate fromString(const QString &predicate);
    /**
     * Reads a predicate like fromString(predicate), and tells where a text
     * that does not parse goes wrong: @p errorOffset is set to the index in
     * @p predicate of the token at which the parser stopped (the length of
     * @p predicate when the text ends too early), or to -1 when the text
     * parses. A text that parses may still give an invalid predicate (an
     * interface name that names no type).
     */
    static Predicate fromString(const QString &predicate, int *errorOffset);

    Type type() const;
    /** The interface a leaf refers to. */
    DeviceInterface::Type interfaceType() const;
    QString propertyName() const;
    QVariant matchingValue() const;
    ComparisonOperator comparisonOperator() const;
    /** A copy of the first operand of a conjunction or disjunction; an invalid predicate otherwise. */
    Predicate firstOperand() const;
    /** A copy of the second operand of a conjunction or disjunction; an invalid predicate otherwise. */
    Predicate secondOperand() const;

private:
    friend class PredicatePrivate;
    // Explicitly shared: a tree never changes once it is made, so there is
    // never anything to detach.
    QExplicitlySharedDataPointer<PredicatePrivate> d;
};
}

Q_DECLARE_SHARED(Kaldo::Predicate)
Q_DECLARE_METATYPE(Kaldo::Predicate)

#endif
