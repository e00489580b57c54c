// SPDX-License-Identifier: MIT
#include <Kaldo/device.h>
#include <Kaldo/predicate.h>

#include "predicate_p.h"
#include "qtcompat_p.h"

#include <QtCore/QMetaProperty>
#include <QtCore/QStringList>
#include <QtCore/QVarLengthArray>

#include <cstring>
#include <utility>
#include <vector>

Q_LOGGING_CATEGORY(KALDO_PREDICATE_LOG, "kaldo.predicate")

namespace Kaldo
{
// ---------------------------------------------------------------------------
// PredicatePrivate

PredicatePrivate::~PredicatePrivate()
{
    if (!operand1 && !operand2) {
        return;
    }
    // A node that only this tree holds gives up its operands before it goes,
    // so that letting go of it does not descend into them.
    QVarLengthArray<Node, 32> pending;
    pending.append(std::move(operand1));
    pending.append(std::move(operand2));
    while (!pending.isEmpty()) {
        Node node = std::move(pending.last());
        pending.removeLast();
        if (node && node->ref.loadAcquire() == 1) {
            if (node->operand1) {
                pending.append(std::move(node->operand1));
            }
            if (node->operand2) {
                pending.append(std::move(node->operand2));
            }
        }
    }
}

Predicate PredicatePrivate::compound(Predicate::Type type, const Predicate &first, const Predicate &second)
{
    Predicate result;
    result.d->isValid = true;
    result.d->type = type;
    result.d->operand1 = first.d;
    result.d->operand2 = second.d;
    return result;
}

Predicate *PredicatePrivate::compound(Predicate::Type type, Predicate *first, Predicate *second)
{
    // The operands' trees change hands, and the first operand's value holds
    // the new node: nothing is counted twice.
    Node node(new PredicatePrivate);
    node->isValid = true;
    node->type = type;
    node->operand1.swap(first->d);
    node->operand2.swap(second->d);
    first->d.swap(node);
    delete second;
    return first;
}

Predicate PredicatePrivate::take(Predicate *owned)
{
    Predicate result(std::move(*owned));
    delete owned;
    return result;
}

// Registered enumeration and flags types come back from a property read as
// variants of their own type; for flags such a variant does not convert to
// int. The value is then taken from the variant's storage as the integer of
// the type's size.
static QVariant storedInteger(const QVariant &value)
{
    const void *data = value.constData();
    const auto load = [data](auto integer) {
        std::memcpy(&integer, data, sizeof integer);
        return integer;
    };
    switch (QMetaType(value.userType()).sizeOf()) {
    case 1:
        return int(load(qint8()));
    case 2:
        return int(load(qint16()));
    case 4:
        return int(load(qint32()));
    case 8:
        return qlonglong(load(qint64()));
    default:
        return value;
    }
}

// QString::toLatin1() (a character beyond Latin-1 becomes '?') into a buffer
// that lives on the stack for texts up to 63 characters: a property check
// runs for every candidate of a query, and its two conversions were two
// allocations per candidate.
using Latin1 = QVarLengthArray<char, 64>;

static void toLatin1(const QString &text, Latin1 &bytes)
{
    bytes.resize(text.size() + 1);
    const QChar *chars = text.constData();
    for (int i = 0; i < text.size(); ++i) {
        const ushort c = chars[i].unicode();
        bytes[i] = c > 0xff ? '?' : char(c);
    }
    bytes[text.size()] = '\0';
}

PropertyComparison::PropertyComparison(const QMetaObject *metaObject, const QString &property, const QVariant &value,
                                       Predicate::ComparisonOperator op)
    : m_metaObject(metaObject)
    , m_operator(op)
    , m_expected(value)
{
    Latin1 bytes;
    toLatin1(property, bytes);
    m_property = metaObject->property(metaObject->indexOfProperty(bytes.constData()));
    m_readable = m_property.isReadable();
    // isEnumType() holds for flags too.
    m_enumeration = m_property.isEnumType();

    if (m_readable) {
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
        if (m_enumeration) {
            // QMetaProperty::read() gives an enumeration its registered type,
            // else int; asking userType() would register it.
            const QMetaEnum enumerator = m_property.enumerator();
            const int registered = QMetaType::type(QByteArray(enumerator.scope()) + "::" + enumerator.name());
            m_readType = registered != QMetaType::UnknownType ? registered : int(QMetaType::Int);
        } else {
            m_readType = m_property.userType();
        }
#else
        // Qt 6 reads every property, enumerations too, as its own type.
        m_readType = m_property.metaType().id();
#endif
    }

    if (m_enumeration && m_expected.userType() == QMetaType::QString) {
        toLatin1(m_expected.toString(), bytes);
        const int resolved = m_property.enumerator().keysToValue(bytes.constData());
        m_expected = resolved >= 0 ? QVariant(resolved) : QVariant();
    } else if (m_enumeration && (QMetaType(m_expected.userType()).flags() & QMetaType::IsEnumeration)) {
        // A value of an enumeration type compares as its number, as the
        // property's value does below: Qt 6's variants do not compare an
        // enumeration with an int.
        m_expected = storedInteger(m_expected);
    }
    if (op == Predicate::Mask) {
        m_expectedBits = m_expected.toInt(&m_expectedIsInt);
    }
}

// QMetaProperty::read(), with the type of the value worked out once.
QVariant PropertyComparison::read(const QObject *object) const
{
    if (m_readType == QMetaType::UnknownType) {
        return m_property.read(object);
    }
    // The property system's convention: argv[0] points to the value's
    // storage, argv[1] to the variant, and a reader that fills the variant
    // itself says so through the status.
    int status = -1;
    QVariant value;
    void *argv[] = {nullptr, &value, &status};
    if (m_readType == QMetaType::QVariant) {
        argv[0] = &value;
    } else {
        value = Compat::variantOfType(m_readType, nullptr);
        // Not shared: a new value, written in place.
        argv[0] = const_cast<void *>(value.constData());
    }
    QMetaObject::metacall(const_cast<QObject *>(object), QMetaObject::ReadProperty, m_property.propertyIndex(), argv);
    if (status != -1) {
        return value;
    }
    if (m_readType != QMetaType::QVariant && argv[0] != value.constData()) {
        // The reader handed out a pointer to a value of its own.
        return Compat::variantOfType(m_readType, argv[0]);
    }
    return value;
}

bool PropertyComparison::holdsFor(const QObject *object) const
{
    QVariant actual;
    if (m_readable) {
        actual = read(object);
        if (m_enumeration && actual.isValid() && actual.userType() != QMetaType::Int) {
            actual = storedInteger(actual);
        }
    }
    if (m_operator == Predicate::Mask) {
        bool actualOk = false;
        const int actualBits = actual.toInt(&actualOk);
        return actualOk && m_expectedIsInt && (actualBits & m_expectedBits) != 0;
    }
    return actual == m_expected;
}

bool PredicatePrivate::checkProperty(const QObject *object, const QString &property, const QVariant &value, Predicate::ComparisonOperator op)
{
    return PropertyComparison(object->metaObject(), property, value, op).holdsFor(object);
}

PredicateMatcher::PredicateMatcher(const Predicate &predicate)
    : m_root(PredicatePrivate::of(predicate))
{
}

// Whether the leaf @p node holds for @p device.
bool PredicateMatcher::leafMatches(const PredicatePrivate *node, const Device &device)
{
    switch (node->type) {
    case Predicate::InterfaceCheck:
        return device.isDeviceInterface(node->interfaceType);
    case Predicate::PropertyCheck: {
        const DeviceInterface *iface = device.asDeviceInterface(node->interfaceType);
        if (!iface) {
            return false;
        }
        // The property is looked up on the object's own class, which need
        // not be the same for every device.
        const QMetaObject *metaObject = iface->metaObject();
        for (const Kept &kept : qAsConst(m_kept)) {
            if (kept.node == node && kept.comparison.metaObject() == metaObject) {
                return kept.comparison.holdsFor(iface);
            }
        }
        const PropertyComparison comparison(metaObject, node->property, node->value, node->compOperator);
        if (m_kept.size() < 16) {
            m_kept.append({node, comparison});
        }
        return comparison.holdsFor(iface);
    }
    case Predicate::Conjunction:
    case Predicate::Disjunction:
        break;
    }
    return false;
}

bool PredicateMatcher::matches(const Device &device)
{
    // Depth-first, left to right, with the path to the current node on an
    // explicit stack; a compound node's result is decided by its first operand
    // alone when that one fails a conjunction or holds for a disjunction.
    struct Frame {
        const PredicatePrivate *node;
        bool inSecond;
    };
    // On the stack up to a depth of 32: matching runs for every candidate of
    // a query, and a heap path was an allocation per candidate.
    QVarLengthArray<Frame, 32> path;
    const PredicatePrivate *node = m_root;
    for (;;) {
        while (node->isValid && PredicatePrivate::isCompound(node->type)) {
            path.push_back({node, false});
            node = node->operand1.constData();
        }
        bool result = node->isValid && leafMatches(node, device);
        for (;;) {
            if (path.isEmpty()) {
                return result;
            }
            Frame &frame = path.back();
            const bool decided = frame.node->type == Predicate::Conjunction ? !result : result;
            if (frame.inSecond || decided) {
                path.pop_back();
                continue;
            }
            frame.inSecond = true;
            node = frame.node->operand2.constData();
            break;
        }
    }
}

// Text of a property check's matching value.
static QString valueText(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::QStringList: {
        QStringList quoted;
        for (const QString &element : value.toStringList()) {
            quoted.append(QLatin1Char('\'') + element + QLatin1Char('\''));
        }
        return QLatin1Char('{') + quoted.join(QLatin1String(", ")) + QLatin1Char('}');
    }
    default:
        return QLatin1Char('\'') + value.toString() + QLatin1Char('\'');
    }
}

static QString leafText(const PredicatePrivate *node)
{
    QString name = DeviceInterface::typeToString(node->interfaceType);
    if (name.isEmpty()) {
        name = QStringLiteral("Unknown");
    }
    if (node->type == Predicate::InterfaceCheck) {
        return QLatin1String("IS ") + name;
    }
    const QLatin1String op = node->compOperator == Predicate::Equals ? QLatin1String("==") : QLatin1String(" &");
    return name + QLatin1Char('.') + node->property + QLatin1Char(' ') + op + QLatin1Char(' ') + valueText(node->value);
}

// ---------------------------------------------------------------------------
// Predicate

Predicate::Predicate()
    : d(new PredicatePrivate)
{
}

Predicate::Predicate(const Predicate &other) = default;

Predicate::Predicate(Predicate &&other) noexcept = default;

Predicate::Predicate(const DeviceInterface::Type &ifaceType, const QString &property, const QVariant &value, ComparisonOperator compOperator)
    : d(new PredicatePrivate)
{
    d->isValid = true;
    d->interfaceType = ifaceType;
    d->property = property;
    d->value = value;
    d->compOperator = compOperator;
}

Predicate::Predicate(const QString &ifaceName, const QString &property, const QVariant &value, ComparisonOperator compOperator)
    : d(new PredicatePrivate)
{
    const DeviceInterface::Type ifaceType = DeviceInterface::stringToType(ifaceName);
    if (ifaceType != -1) {
        d->isValid = true;
        d->interfaceType = ifaceType;
        d->property = property;
        d->value = value;
        d->compOperator = compOperator;
    }
}

Predicate::Predicate(const DeviceInterface::Type &ifaceType)
    : d(new PredicatePrivate)
{
    d->isValid = true;
    d->type = InterfaceCheck;
    d->interfaceType = ifaceType;
}

Predicate::Predicate(const QString &ifaceName)
    : d(new PredicatePrivate)
{
    const DeviceInterface::Type ifaceType = DeviceInterface::stringToType(ifaceName);
    if (ifaceType != -1) {
        d->isValid = true;
        d->type = InterfaceCheck;
        d->interfaceType = ifaceType;
    }
}

Predicate::~Predicate() = default;

Predicate &Predicate::operator=(const Predicate &other) = default;

Predicate Predicate::operator&(const Predicate &other) const
{
    return PredicatePrivate::compound(Conjunction, *this, other);
}

Predicate &Predicate::operator&=(const Predicate &other)
{
    return *this = *this & other;
}

Predicate Predicate::operator|(const Predicate &other) const
{
    return PredicatePrivate::compound(Disjunction, *this, other);
}

Predicate &Predicate::operator|=(const Predicate &other)
{
    return *this = *this | other;
}

bool Predicate::operator==(const Predicate &other) const
{
    std::vector<std::pair<const PredicatePrivate *, const PredicatePrivate *>> pending{{d.constData(), other.d.constData()}};
    while (!pending.empty()) {
        const auto [left, right] = pending.back();
        pending.pop_back();
        // A shared subtree equals itself.
        if (left == right) {
            continue;
        }
        if (left->isValid != right->isValid || left->type != right->type) {
            return false;
        }
        if (PredicatePrivate::isCompound(left->type)) {
            pending.emplace_back(left->operand2.constData(), right->operand2.constData());
            pending.emplace_back(left->operand1.constData(), right->operand1.constData());
        } else if (left->interfaceType != right->interfaceType || left->property != right->property || left->compOperator != right->compOperator
                   || left->value.userType() != right->value.userType() || left->value != right->value) {
            return false;
        }
    }
    return true;
}

bool Predicate::operator!=(const Predicate &other) const
{
    return !(*this == other);
}

bool Predicate::isValid() const
{
    return d->isValid;
}

bool Predicate::matches(const Device &device) const
{
    return PredicateMatcher(*this).matches(device);
}

QSet<DeviceInterface::Type> Predicate::usedTypes() const
{
    QSet<DeviceInterface::Type> types;
    std::vector<const PredicatePrivate *> pending{d.constData()};
    while (!pending.empty()) {
        const PredicatePrivate *node = pending.back();
        pending.pop_back();
        if (!node->isValid) {
            continue;
        }
        if (PredicatePrivate::isCompound(node->type)) {
            pending.push_back(node->operand2.constData());
            pending.push_back(node->operand1.constData());
        } else {
            types.insert(node->interfaceType);
        }
    }
    return types;
}

int PredicatePrivate::lastCandidateType(const Predicate &predicate, const QSet<DeviceInterface::Type> &supported)
{
    // The nodes in post-order (operands before their compound), then each
    // node's figure on a stack of figures: no recursion, whatever the depth.
    std::vector<const PredicatePrivate *> nodes;
    std::vector<const PredicatePrivate *> pending{of(predicate)};
    while (!pending.empty()) {
        const PredicatePrivate *node = pending.back();
        pending.pop_back();
        nodes.push_back(node);
        if (node->isValid && isCompound(node->type)) {
            pending.push_back(node->operand1.constData());
            pending.push_back(node->operand2.constData());
        }
    }
    std::vector<int> figures;
    for (auto it = nodes.crbegin(); it != nodes.crend(); ++it) {
        const PredicatePrivate *node = *it;
        if (node->isValid && isCompound(node->type)) {
            const int second = figures.back();
            figures.pop_back();
            const int first = figures.back();
            figures.back() = node->type == Predicate::Conjunction ? qMin(first, second) : qMax(first, second);
        } else if (node->isValid && (node->type == Predicate::InterfaceCheck || node->type == Predicate::PropertyCheck)
                   && supported.contains(node->interfaceType)) {
            figures.push_back(int(node->interfaceType));
        } else {
            figures.push_back(-1);
        }
    }
    return figures.back();
}

QString Predicate::toString() const
{
    // Work items are either a node still to be written or a fixed piece of text.
    struct Item {
        const PredicatePrivate *node;
        QLatin1String text;
    };
    QString result;
    std::vector<Item> pending{{d.constData(), QLatin1String()}};
    while (!pending.empty()) {
        const Item item = pending.back();
        pending.pop_back();
        const PredicatePrivate *node = item.node;
        if (!node) {
            result += item.text;
        } else if (!node->isValid) {
            result += QLatin1String("False");
        } else if (PredicatePrivate::isCompound(node->type)) {
            result += QLatin1Char('[');
            pending.push_back({nullptr, QLatin1String("]")});
            pending.push_back({node->operand2.constData(), QLatin1String()});
            pending.push_back({nullptr, node->type == Conjunction ? QLatin1String(" AND ") : QLatin1String(" OR ")});
            pending.push_back({node->operand1.constData(), QLatin1String()});
        } else {
            result += leafText(node);
        }
    }
    return result;
}

Predicate Predicate::fromString(const QString &predicate)
{
    return fromString(predicate, nullptr);
}

Predicate Predicate::fromString(const QString &predicate, int *errorOffset)
{
    // One Latin-1 byte per UTF-16 unit: offsets in the bytes are indexes in
    // the text.
    PredicateParseContext context;
    context.text = predicate.toLatin1();
    parsePredicate(context);
    if (errorOffset) {
        *errorOffset = context.errorOffset;
    }
    return context.result ? PredicatePrivate::take(context.result.release()) : Predicate();
}

Predicate::Type Predicate::type() const
{
    return d->type;
}

DeviceInterface::Type Predicate::interfaceType() const
{
    return d->interfaceType;
}

QString Predicate::propertyName() const
{
    return d->property;
}

QVariant Predicate::matchingValue() const
{
    return d->value;
}

Predicate::ComparisonOperator Predicate::comparisonOperator() const
{
    return d->compOperator;
}

Predicate Predicate::firstOperand() const
{
    Predicate operand;
    if (d->operand1) {
        operand.d = d->operand1;
    }
    return operand;
}

Predicate Predicate::secondOperand() const
{
    Predicate operand;
    if (d->operand2) {
        operand.d = d->operand2;
    }
    return operand;
}
}
