// SPDX-License-Identifier: MIT
#ifndef KALDO_TESTS_TOOLRUN_H
#define KALDO_TESTS_TOOLRUN_H

// Running kaldo-hardware as a user runs it, and reading what it says: shared
// by the tests of the tool.

#include "kaldotest.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtTest/QtTest>
#include <QtXml/QDomDocument>

namespace KaldoTest
{
namespace ToolRun
{
struct Result {
    // Stays at -1 when the program did not start, did not end in time or crashed. An exit code is
    // never negative, so no expected status matches it by accident.
    int status = -1;
    QString out;
    QString err;

    QJsonObject json() const
    {
        // Text that is not JSON gives an empty object, so a lookup in it yields undefined or empty
        // values and the comparison after it fails.
        return QJsonDocument::fromJson(out.toUtf8()).object();
    }
};

// Takes the caller's environment without the variable that names a machine description. A setting
// in the developer's shell would otherwise supply devices to tests that expect none.
inline QProcessEnvironment plainEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("KALDO_FAKEHW"));
    return environment;
}

inline Result run(const QStringList &arguments, const QProcessEnvironment &environment = plainEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    KaldoTest::startProgram(process, QStringLiteral(KALDO_HARDWARE), arguments);
    Result result;
    if (!process.waitForStarted() || !process.waitForFinished(120000)) {
        // The status is left at -1 and the reason goes into err, which VERIFY_RESULT prints, so a
        // hang is told from a wrong exit status.
        result.err = QStringLiteral("did not finish: ") + process.errorString();
        return result;
    }
    // exitCode() means something only after a normal exit; a crash is mapped to -1.
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

inline QString laptop()
{
    return KaldoTest::exampleMachine("laptop.xml");
}

inline QString data(const char *name)
{
    return KaldoTest::testData(name);
}

inline QStringList udisOf(const QJsonObject &listing)
{
    QStringList udis;
    for (const QJsonValue &device : listing.value(QStringLiteral("devices")).toArray()) {
        udis.append(device.toObject().value(QStringLiteral("udi")).toString());
    }
    return udis;
}

inline QStringList udisInFile(const QString &path)
{
    QFile file(path);
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file)) {
        // An impossible UDI instead of an empty list, so that an unreadable file cannot pass for a
        // machine without devices.
        return QStringList(QStringLiteral("unreadable"));
    }
    QStringList udis;
    for (QDomElement device = document.documentElement().firstChildElement(QStringLiteral("device")); !device.isNull();
         device = device.nextSiblingElement(QStringLiteral("device"))) {
        udis.append(device.attribute(QStringLiteral("udi")));
    }
    // Sorted, because the callers compare with the tool's listing, not with the order in the file.
    // UDIs given twice stay in twice.
    udis.sort();
    return udis;
}

inline QJsonObject capability(const QJsonObject &device, const QString &type)
{
    for (const QJsonValue &entry : device.value(QStringLiteral("capabilities")).toArray()) {
        if (entry.toObject().value(QStringLiteral("type")).toString() == type) {
            return entry.toObject().value(QStringLiteral("properties")).toObject();
        }
    }
    // An absent capability gives an empty object, whose values are undefined and so differ from an
    // expected one.
    return QJsonObject();
}

// JSON compared as its text, so that a failure shows both.
inline QString jsonText(const QJsonValue &value)
{
    // A QJsonDocument holds an array or an object at its top, so a bare number or string is
    // wrapped in an array of one.
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
}
}
}

#define COMPARE_JSON(actual, expected) QCOMPARE(jsonText(actual), jsonText(expected))

// Prints the status with both outputs on failure, since a wrong exit status alone does not tell
// what the program complained of.
#define VERIFY_RESULT(result, expected)                                                                                                    \
    QVERIFY2((result).status == (expected),                                                                                                \
             qPrintable(QStringLiteral("status %1\nstdout:\n%2\nstderr:\n%3").arg((result).status).arg((result).out, (result).err)))

#endif
