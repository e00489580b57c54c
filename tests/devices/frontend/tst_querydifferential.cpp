// SPDX-License-Identifier: MIT
// Device::listFromQuery() and Predicate::matches() against a reference: the
// plain way of matching that the query once took, written out here (a handle
// for every candidate, and every property read through QMetaProperty on the
// candidate's own interface object, looked up anew each time). Both run over
// every machine description in the sources and a generated machine, for the
// texts of the predicate fuzzer's corpus and for property checks made from
// the values the machine's devices have, and must list the same devices in
// the same order: on a fresh thread, where no device has a record yet, and
// again once every device has its records and interface objects.

#include <Kaldo/device.h>
#include <Kaldo/predicate.h>

#include "kaldotest.h"
#include "machinegenerator.h"

#include <QtCore/QDirIterator>
#include <QtCore/QMetaEnum>
#include <QtCore/QMetaProperty>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <cstring>
#include <memory>

using Kaldo::Device;
using Kaldo::DeviceInterface;
using Kaldo::Predicate;

namespace
{
// The integer that an enumeration or flags value holds, as a property read
// of a registered type returns it in a variant of its own type.
QVariant heldInteger(const QVariant &value)
{
    const auto as = [&value](auto number) {
        std::memcpy(&number, value.constData(), sizeof number);
        return number;
    };
    switch (QMetaType(value.userType()).sizeOf()) {
    case 1:
        return int(as(qint8()));
    case 2:
        return int(as(qint16()));
    case 4:
        return int(as(qint32()));
    case 8:
        return qlonglong(as(qint64()));
    default:
        return value;
    }
}

// A predicate taken apart once into a tree of its own, as the public
// accessors give it: walking a deep predicate through firstOperand() copies
// every subtree on the way down.
struct ReferenceNode {
    bool valid = false;
    Predicate::Type type = Predicate::PropertyCheck;
    DeviceInterface::Type interfaceType = DeviceInterface::Unknown;
    QString property;
    QVariant value;
    Predicate::ComparisonOperator op = Predicate::Equals;
    std::unique_ptr<ReferenceNode> first;
    std::unique_ptr<ReferenceNode> second;
};

std::unique_ptr<ReferenceNode> takeApart(const Predicate &predicate)
{
    auto node = std::make_unique<ReferenceNode>();
    node->valid = predicate.isValid();
    node->type = predicate.type();
    node->interfaceType = predicate.interfaceType();
    node->property = predicate.propertyName();
    node->value = predicate.matchingValue();
    node->op = predicate.comparisonOperator();
    if (node->valid && (node->type == Predicate::Conjunction || node->type == Predicate::Disjunction)) {
        node->first = takeApart(predicate.firstOperand());
        node->second = takeApart(predicate.secondOperand());
    }
    return node;
}

bool referenceCheck(const QObject *iface, const ReferenceNode &check)
{
    const QMetaObject *meta = iface->metaObject();
    const QMetaProperty property = meta->property(meta->indexOfProperty(check.property.toLatin1().constData()));
    QVariant actual;
    if (property.isReadable()) {
        actual = property.read(iface);
        if (property.isEnumType() && actual.isValid() && actual.userType() != QMetaType::Int) {
            actual = heldInteger(actual);
        }
    }
    QVariant expected = check.value;
    if (property.isEnumType() && expected.userType() == QMetaType::QString) {
        const int resolved = property.enumerator().keysToValue(expected.toString().toLatin1().constData());
        expected = resolved >= 0 ? QVariant(resolved) : QVariant();
    }
    if (check.op == Predicate::Mask) {
        bool actualOk = false;
        bool expectedOk = false;
        const int actualBits = actual.toInt(&actualOk);
        const int expectedBits = expected.toInt(&expectedOk);
        return actualOk && expectedOk && (actualBits & expectedBits) != 0;
    }
    return actual == expected;
}

bool referenceMatches(const ReferenceNode &node, const Device &device)
{
    if (!node.valid) {
        return false;
    }
    switch (node.type) {
    case Predicate::Conjunction:
        return referenceMatches(*node.first, device) && referenceMatches(*node.second, device);
    case Predicate::Disjunction:
        return referenceMatches(*node.first, device) || referenceMatches(*node.second, device);
    case Predicate::InterfaceCheck:
        return device.isDeviceInterface(node.interfaceType);
    case Predicate::PropertyCheck: {
        const DeviceInterface *iface = device.asDeviceInterface(node.interfaceType);
        return iface && referenceCheck(iface, node);
    }
    }
    return false;
}

// A predicate, and its reference tree made once; shared, as copying a
// predicate copies its whole tree.
struct Case {
    explicit Case(const Predicate &predicate)
        : predicate(predicate)
        , tree(takeApart(predicate))
    {
    }
    const Predicate predicate;
    const std::unique_ptr<ReferenceNode> tree;
};

struct Query {
    std::shared_ptr<const Case> what;
    QString parent;
};

// The candidates of each used type in ascending order, each device once, a
// handle for every one of them, matched one by one.
QStringList referenceQuery(const Case &query, const QString &parent)
{
    const Predicate &predicate = query.predicate;
    QStringList result;
    if (!predicate.isValid()) {
        for (const Device &device : Device::allDevices()) {
            result.append(device.udi());
        }
        return result;
    }
    QList<DeviceInterface::Type> types = predicate.usedTypes().values();
    std::sort(types.begin(), types.end());
    QSet<QString> seen;
    for (DeviceInterface::Type type : qAsConst(types)) {
        for (const Device &device : Device::listFromType(type, parent)) {
            if (seen.contains(device.udi())) {
                continue;
            }
            seen.insert(device.udi());
            if (referenceMatches(*query.tree, device)) {
                result.append(device.udi());
            }
        }
    }
    return result;
}

using KaldoTest::udis;


// The machines' load warnings and the parser's errors are expected here.
QtMessageHandler previousHandler = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The public optical drive connects a signal that the fake one lacks, on purpose.
    if (message.startsWith(QLatin1String("ERROR from kaldo predicate parser: "))
        || message.startsWith(QLatin1String("void Kaldo::Backends::Fake::FakeManager::parseMachineFile()"))
        || message.startsWith(QLatin1String("QObject::connect: No such signal Kaldo::Backends::Fake::FakeCdrom::ejectRequested(QString)"))) {
        return;
    }
    previousHandler(type, context, message);
}

// The corpus texts, read as Latin-1 and as UTF-8.
QVector<std::shared_ptr<const Case>> corpusPredicates()
{
    QVector<std::shared_ptr<const Case>> predicates;
    QDirIterator it(QStringLiteral(KALDO_SOURCE_DIR "/fuzz/corpus/fuzz_predicate"), QDir::Files);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            predicates << std::make_shared<const Case>(Predicate::fromString(QString::fromLatin1(bytes)))
                       << std::make_shared<const Case>(Predicate::fromString(QString::fromUtf8(bytes)));
        }
    }
    return predicates;
}

/**
 * The queries for the calling thread's machine: the corpus texts below no
 * parent and below a few devices; and for every property of every interface
 * type, checks against the values that the first devices offering it have
 * (also by enumeration key, and as a mask), against a value none has, and in
 * compounds with the property's own type and with another type, which mixes
 * the candidates of several types in one query.
 */
QVector<Query> queriesForThisMachine(const QVector<std::shared_ptr<const Case>> &corpus)
{
    QVector<Query> queries;
    const QList<Device> devices = Device::allDevices();
    QStringList parents{QString()};
    for (int i = 0; i < devices.size() && parents.size() < 4; i += qMax(1, devices.size() / 3)) {
        parents << devices.at(i).udi() << devices.at(i).parentUdi();
    }
    for (const std::shared_ptr<const Case> &text : corpus) {
        for (const QString &parent : qAsConst(parents)) {
            queries.append({text, parent});
        }
    }

    const auto add = [&queries](const Predicate &predicate) { queries.append({std::make_shared<const Case>(predicate), QString()}); };
    // The values taken so far of each property of each type.
    QHash<QString, int> taken;
    for (DeviceInterface::Type type : KaldoTest::interfaceTypes()) {
        const DeviceInterface::Type other = type == DeviceInterface::Battery ? DeviceInterface::StorageVolume : DeviceInterface::Battery;
        for (const Device &device : devices) {
            const DeviceInterface *iface = device.asDeviceInterface(type);
            if (!iface) {
                continue;
            }
            const QMetaObject *meta = iface->metaObject();
            for (int p = DeviceInterface::staticMetaObject.propertyOffset(); p < meta->propertyCount(); ++p) {
                const QMetaProperty property = meta->property(p);
                const QString name = QString::fromLatin1(property.name());
                int &count = taken[QString::number(type) + name];
                if (count++ >= 3) {
                    continue;
                }
                QVariant value = property.read(iface);
                if (property.isEnumType()) {
                    value = heldInteger(value);
                    const QByteArray keys = property.isFlagType() ? property.enumerator().valueToKeys(value.toInt())
                                                                  : QByteArray(property.enumerator().valueToKey(value.toInt()));
                    add(Predicate(type, name, QString::fromLatin1(keys)));
                    add(Predicate(type, name, QString::fromLatin1(keys), Predicate::Mask));
                }
                const Predicate same(type, name, value);
                add(same);
                add(Predicate(type, name, value, Predicate::Mask));
                if (count == 1) {
                    add(Predicate(type, name, QStringLiteral("no such value")));
                    add(Predicate(type) & same);
                    add(Predicate(other) | same);
                    add(same | Predicate(other, name, value));
                }
            }
        }
    }
    return queries;
}

using Results = QVector<QStringList>;

Results queryAll(const QVector<Query> &queries)
{
    Results results;
    for (const Query &query : queries) {
        results.append(udis(Device::listFromQuery(query.what->predicate, query.parent)));
    }
    return results;
}

// A handle, and with it the cached interface objects, for every device.
QList<Device> holdEverything()
{
    const QList<Device> devices = Device::allDevices();
    for (const Device &device : devices) {
        for (DeviceInterface::Type type : KaldoTest::interfaceTypes()) {
            (void)device.asDeviceInterface(type);
        }
    }
    return devices;
}
}

class QueryDifferentialTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sameAsTheReference_data();
    void sameAsTheReference();

private:
    QTemporaryDir m_dir;
    QVector<std::shared_ptr<const Case>> m_corpus;
};

void QueryDifferentialTest::initTestCase()
{
    previousHandler = qInstallMessageHandler(quietHandler);
    QVERIFY(m_dir.isValid());
    m_corpus = corpusPredicates();
    QVERIFY(!m_corpus.isEmpty());
}

void QueryDifferentialTest::sameAsTheReference_data()
{
    QTest::addColumn<QString>("machine");
    for (const char *root : {"/tests", "/examples", "/fuzz/corpus/fuzz_machine"}) {
        QDirIterator it(QStringLiteral(KALDO_SOURCE_DIR) + QLatin1String(root), {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QTest::newRow(qPrintable(path.mid(int(qstrlen(KALDO_SOURCE_DIR)) + 1))) << path;
        }
    }
    const QString generated = m_dir.filePath(QStringLiteral("generated.xml"));
    QFile file(generated);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(KaldoBench::generateMachine(240, 7));
    file.close();
    QTest::newRow("generated machine of 240 devices") << generated;
}

void QueryDifferentialTest::sameAsTheReference()
{
    QFETCH(QString, machine);

    QVector<Query> queries;
    Results expected;
    QVector<QVector<bool>> expectedMatches;
    QVector<QVector<bool>> matches;
    KaldoTest::runWithMachine(machine, [&] {
        queries = queriesForThisMachine(m_corpus);
        // Predicate::matches() on its own, on a sample of the devices.
        const QList<Device> devices = Device::allDevices().mid(0, 40);
        for (const Query &query : qAsConst(queries)) {
            expected.append(referenceQuery(*query.what, query.parent));
            QVector<bool> reference;
            QVector<bool> matched;
            for (const Device &device : devices) {
                reference.append(referenceMatches(*query.what->tree, device));
                matched.append(query.what->predicate.matches(device));
            }
            expectedMatches.append(reference);
            matches.append(matched);
        }
    });
    QVERIFY(!queries.isEmpty());

    Results fresh;
    Results held;
    KaldoTest::runWithMachine(machine, [&] {
        fresh = queryAll(queries);
        const QList<Device> everything = holdEverything();
        held = queryAll(queries);
    });

    for (int i = 0; i < queries.size(); ++i) {
        const QString what = queries.at(i).what->predicate.toString() + QLatin1String(" below '") + queries.at(i).parent + QLatin1Char('\'');
        QVERIFY2(fresh.at(i) == expected.at(i), qPrintable(what + QLatin1String(", no records yet: ") + fresh.at(i).join(QLatin1Char(' '))));
        QVERIFY2(held.at(i) == expected.at(i), qPrintable(what + QLatin1String(", every record held: ") + held.at(i).join(QLatin1Char(' '))));
        QVERIFY2(matches.at(i) == expectedMatches.at(i), qPrintable(what + QLatin1String(": Predicate::matches()")));
    }
}

QTEST_GUILESS_MAIN(QueryDifferentialTest)

#include "tst_querydifferential.moc"
