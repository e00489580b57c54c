// SPDX-License-Identifier: MIT
#ifndef KALDO_PREDICATE_P_H
#define KALDO_PREDICATE_P_H

#include <Kaldo/predicate.h>

#include <QtCore/QByteArray>
#include <QtCore/QExplicitlySharedDataPointer>
#include <QtCore/QLoggingCategory>
#include <QtCore/QMetaProperty>
#include <QtCore/QVarLengthArray>

#include <memory>

QT_BEGIN_NAMESPACE
class QObject;
QT_END_NAMESPACE

// The parser's messages, enabled at every level as the default category is.
Q_DECLARE_LOGGING_CATEGORY(KALDO_PREDICATE_LOG)

namespace Kaldo
{
/**
 * One node of a predicate tree, shared by every predicate that holds it (a
 * copy, an operand of another tree). A node does not change once it is
 * made: combining predicates makes new nodes over the old ones, so changing
 * one predicate never changes another. Only conjunctions and disjunctions
 * hold operands, always two; the leaf fields mean something in leaves only.
 *
 * The parser accepts trees thousands of levels deep, so nothing here walks a
 * tree by recursion: releasing, matching, comparing and writing use explicit
 * work lists, and the stack depth stays the same whatever the tree's depth.
 */
class PredicatePrivate : public QSharedData
{
public:
    using Node = QExplicitlySharedDataPointer<PredicatePrivate>;

    PredicatePrivate() = default;
    PredicatePrivate(const PredicatePrivate &other) = default;
    /** Lets go of the operands without descending into them. */
    ~PredicatePrivate();

    bool isValid = false;
    Predicate::Type type = Predicate::PropertyCheck;
    DeviceInterface::Type interfaceType = DeviceInterface::Unknown;
    QString property;
    QVariant value;
    Predicate::ComparisonOperator compOperator = Predicate::Equals;
    Node operand1;
    Node operand2;

    static bool isCompound(Predicate::Type type)
    {
        return type == Predicate::Conjunction || type == Predicate::Disjunction;
    }

    /** A valid conjunction or disjunction of the trees of @p first and @p second. */
    static Predicate compound(Predicate::Type type, const Predicate &first, const Predicate &second);
    /** The same, taking over @p first, which it returns, and @p second, which it deletes: what the parser builds with. */
    static Predicate *compound(Predicate::Type type, Predicate *first, Predicate *second);
    /** Hands the tree of @p owned to the returned value and deletes @p owned. */
    static Predicate take(Predicate *owned);

    /** The tree of @p predicate. */
    static const PredicatePrivate *of(const Predicate &predicate)
    {
        return predicate.d.constData();
    }

    /**
     * The highest type of @p supported that a device which @p predicate
     * matches must offer, at least: every such device offers one of the
     * types that the predicate's leaves name (of @p supported) up to this
     * one. A conjunction's is the lower of its operands', a disjunction's
     * the higher; a leaf's is its own type, and -1 (no device) for a type
     * outside @p supported or an invalid leaf, as for a compound that
     * matches nothing. So a query lists no device first under a higher type
     * than this, and need not walk the devices of those.
     */
    static int lastCandidateType(const Predicate &predicate, const QSet<DeviceInterface::Type> &supported);

    /**
     * Whether the property @p property of @p object compares as @p op with
     * @p value. Enumeration and flags properties compare as the integers
     * they hold, and a string value names their keys ("Key" or "A|B").
     */
    static bool checkProperty(const QObject *object, const QString &property, const QVariant &value, Predicate::ComparisonOperator op);
};

/**
 * One property check against the objects of one class: what checkProperty()
 * works out from the class, the property name and the matching value (the
 * property, the type its value is read as, the matching value in the
 * property's terms) is worked out once, and then holds for every object of
 * the class.
 */
class PropertyComparison
{
public:
    PropertyComparison() = default;
    PropertyComparison(const QMetaObject *metaObject, const QString &property, const QVariant &value, Predicate::ComparisonOperator op);

    /** The class this comparison was worked out for. */
    const QMetaObject *metaObject() const
    {
        return m_metaObject;
    }

    /** Whether the property of @p object, an object of metaObject(), compares as asked. */
    bool holdsFor(const QObject *object) const;

private:
    QVariant read(const QObject *object) const;

    const QMetaObject *m_metaObject = nullptr;
    QMetaProperty m_property;
    // The type QMetaProperty::read() gives the value; UnknownType when the
    // property cannot be read directly (then read() is asked each time).
    int m_readType = QMetaType::UnknownType;
    bool m_readable = false;
    bool m_enumeration = false;
    Predicate::ComparisonOperator m_operator = Predicate::Equals;
    QVariant m_expected;
    bool m_expectedIsInt = false;
    int m_expectedBits = 0;
};

/**
 * Matches one predicate against any number of devices, as
 * Predicate::matches() does: a query matches all its candidates through one
 * matcher, which works out each property check once per interface class
 * (a PropertyComparison) instead of once per candidate.
 */
class PredicateMatcher
{
public:
    explicit PredicateMatcher(const Predicate &predicate);
    PredicateMatcher(const PredicateMatcher &) = delete;
    PredicateMatcher &operator=(const PredicateMatcher &) = delete;

    bool matches(const Device &device);

private:
    bool leafMatches(const PredicatePrivate *node, const Device &device);

    struct Kept {
        const PredicatePrivate *node = nullptr;
        PropertyComparison comparison;
    };
    const PredicatePrivate *m_root;
    // The comparisons of the first property checks met; a tree with more of
    // them works the others out every time.
    QVarLengthArray<Kept, 4> m_kept;
};

/**
 * The working state of one Predicate::fromString() call. It lives in the
 * calling thread's frame of that call and is handed to the scanner and to the
 * parser, so parses on different threads share nothing.
 */
struct PredicateParseContext {
    /** The text being parsed, as Latin-1 (quoted by the scanner's warnings). */
    QByteArray text;
    /** The outermost predicate, once the grammar has reduced the whole text. */
    std::unique_ptr<Predicate> result;
    /** The unrecognized characters met so far, reported or not. */
    int unrecognized = 0;
    /** Where the scanner is in the text, and where the token it last returned begins. */
    int offset = 0;
    int tokenStart = 0;
    /** Where the token begins at which the parse failed (the text's length for its end); -1 while it has not. */
    int errorOffset = -1;
};

/** Scans and parses @p context's text; the result is set only when the whole text parses. */
void parsePredicate(PredicateParseContext &context);
}

#endif
