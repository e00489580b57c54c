// SPDX-License-Identifier: MIT
// Any bytes, read as Latin-1 and as UTF-8, through Predicate::fromString,
// then toString, usedTypes, copying, combining and matching against the
// devices of the bundled example machine, and Device::listFromQuery.
//
// The text of a valid result must read back to the same text, except where
// the language itself says it cannot: a string list comes back reversed, a
// string value holding a single quote or a backslash does not survive, and
// an invalid operand writes "False", which does not parse. (A double comes
// back as a string, but its text is the same.)

#include <Kaldo/device.h>
#include <Kaldo/predicate.h>

#include "fuzzsupport.h"

#include <QtCore/QFile>

#include <vector>

using Kaldo::Device;
using Kaldo::DeviceInterface;
using Kaldo::Predicate;

// Deeper trees are checked through their text only: walking a tree through
// its operands copies every subtree on the way down.
static const int maximumWalkDepth = 64;

static const QList<Device> &machine()
{
    static const QList<Device> devices = Device::allDevices();
    return devices;
}

struct Shape {
    bool readsBack = true; // no part that the language cannot write back
    bool walked = true; // every node was reached
};

// Checks every node of @p predicate against its operands: usedTypes is
// their union, matching follows AND and OR, leaves ask the device; and
// notes whether the tree can read back from its text.
static void walk(const Predicate &predicate, int depth, Shape *shape)
{
    if (depth > maximumWalkDepth) {
        shape->walked = false;
        return;
    }
    if (!predicate.isValid()) {
        shape->readsBack = false;
        KALDO_FUZZ_CHECK(predicate.toString() == QLatin1String("False"));
        KALDO_FUZZ_CHECK(predicate.usedTypes().isEmpty());
        for (const Device &device : machine()) {
            KALDO_FUZZ_CHECK(!predicate.matches(device));
        }
        return;
    }
    switch (predicate.type()) {
    case Predicate::Conjunction:
    case Predicate::Disjunction: {
        const Predicate first = predicate.firstOperand();
        const Predicate second = predicate.secondOperand();
        KALDO_FUZZ_CHECK(predicate.usedTypes() == (first.usedTypes() | second.usedTypes()));
        const bool conjunction = predicate.type() == Predicate::Conjunction;
        KALDO_FUZZ_CHECK(predicate.toString()
                         == QLatin1Char('[') + first.toString() + (conjunction ? QLatin1String(" AND ") : QLatin1String(" OR ")) + second.toString()
                             + QLatin1Char(']'));
        for (const Device &device : machine()) {
            const bool expected = conjunction ? first.matches(device) && second.matches(device) : first.matches(device) || second.matches(device);
            KALDO_FUZZ_CHECK(predicate.matches(device) == expected);
        }
        walk(first, depth + 1, shape);
        walk(second, depth + 1, shape);
        return;
    }
    case Predicate::InterfaceCheck:
        KALDO_FUZZ_CHECK(predicate.usedTypes() == QSet<DeviceInterface::Type>{predicate.interfaceType()});
        KALDO_FUZZ_CHECK(!predicate.firstOperand().isValid() && !predicate.secondOperand().isValid());
        for (const Device &device : machine()) {
            KALDO_FUZZ_CHECK(predicate.matches(device) == device.isDeviceInterface(predicate.interfaceType()));
        }
        return;
    case Predicate::PropertyCheck: {
        KALDO_FUZZ_CHECK(predicate.usedTypes() == QSet<DeviceInterface::Type>{predicate.interfaceType()});
        const QVariant value = predicate.matchingValue();
        if (value.userType() == QMetaType::QStringList) {
            shape->readsBack &= value.toStringList().size() < 2;
        }
        const QString text = value.userType() == QMetaType::QStringList ? value.toStringList().join(QString()) : value.toString();
        shape->readsBack &= !text.contains(QLatin1Char('\'')) && !text.contains(QLatin1Char('\\'));
        for (const Device &device : machine()) {
            if (predicate.matches(device)) {
                KALDO_FUZZ_CHECK(device.isDeviceInterface(predicate.interfaceType()));
            }
        }
        return;
    }
    }
    KALDO_FUZZ_CHECK(!"a node of no known type");
}

static void exercise(const QString &text)
{
    const Predicate predicate = Predicate::fromString(text);
    const QString written = predicate.toString();

    // Copies are independent and equal.
    Predicate copy = predicate;
    KALDO_FUZZ_CHECK(copy.toString() == written && copy.isValid() == predicate.isValid());
    const Predicate &same = copy;
    copy = same;
    KALDO_FUZZ_CHECK(copy.toString() == written);
    copy &= predicate;
    KALDO_FUZZ_CHECK(copy.isValid() && copy.type() == Predicate::Conjunction);
    KALDO_FUZZ_CHECK(copy.toString() == QLatin1Char('[') + written + QLatin1String(" AND ") + written + QLatin1Char(']'));
    KALDO_FUZZ_CHECK(predicate.toString() == written);
    copy = predicate | Predicate();
    KALDO_FUZZ_CHECK(copy.usedTypes() == predicate.usedTypes());

    Shape shape;
    walk(predicate, 0, &shape);

    // Queries: a valid predicate lists only devices that match it, each
    // once; an invalid one lists every device.
    const QList<Device> listed = Device::listFromQuery(predicate);
    if (!predicate.isValid()) {
        KALDO_FUZZ_CHECK(listed.size() == machine().size());
        KALDO_FUZZ_CHECK(Device::listFromQuery(text).isEmpty());
    } else {
        QSet<QString> seen;
        for (const Device &device : listed) {
            KALDO_FUZZ_CHECK(predicate.matches(device));
            KALDO_FUZZ_CHECK(!seen.contains(device.udi()));
            seen.insert(device.udi());
        }
        KALDO_FUZZ_CHECK(Device::listFromQuery(text).size() == listed.size());
    }

    if (!predicate.isValid()) {
        return;
    }
    const Predicate again = Predicate::fromString(written);
    if (shape.walked && shape.readsBack) {
        KALDO_FUZZ_CHECK(again.isValid());
        KALDO_FUZZ_CHECK(again.toString() == written);
        KALDO_FUZZ_CHECK(again.usedTypes() == predicate.usedTypes());
    } else if (!written.contains(QLatin1Char('\'')) && !written.contains(QLatin1Char('{')) && !written.contains(QLatin1String("False"))) {
        // Too deep to walk, but without any value that could fail to read back.
        KALDO_FUZZ_CHECK(again.toString() == written);
    }
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(KaldoFuzz::messageHandler);
    qputenv("KALDO_FAKEHW", QFile::encodeName(QStringLiteral(KALDO_EXAMPLES_DIR "/machines/laptop.xml")));
    KALDO_FUZZ_CHECK(!machine().isEmpty());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    exercise(QString::fromLatin1(bytes));
    exercise(QString::fromUtf8(bytes));
    return 0;
}
