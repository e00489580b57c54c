// SPDX-License-Identifier: MIT
#ifndef KALDO_TESTS_MACHINEFILE_H
#define KALDO_TESTS_MACHINEFILE_H

// Machine descriptions that a test writes while a fake manager reads them,
// as a program that drives applications writes them.

#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QSaveFile>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

namespace KaldoTest
{
const QString prefix = QStringLiteral("/org/zorv/kaldo/fakehw/");

using Properties = QList<QPair<QString, QString>>;

/** A device element: its UDI after the prefix, its properties, and what else it holds. */
inline QString device(const QString &name, const Properties &properties, const QString &more = QString())
{
    QString text = QStringLiteral("<device udi=\"%1%2\">").arg(prefix, name);
    for (const auto &property : properties) {
        text += QStringLiteral("<property key=\"%1\">%2</property>").arg(property.first, property.second);
    }
    return text + more + QStringLiteral("</device>\n");
}

/** A machine description in a folder of its own, written anew by rename (a new file in the same folder, renamed over the old). */
class MachineFile
{
public:
    MachineFile()
        : m_path(m_dir.filePath(QStringLiteral("machine.xml")))
    {
    }

    QString path() const
    {
        return m_path;
    }

    /** The machine of @p devices, device elements. */
    void write(const QString &devices)
    {
        writeBytes(QStringLiteral("<machine>\n%1</machine>\n").arg(devices).toUtf8());
    }

    void writeBytes(const QByteArray &bytes)
    {
        QSaveFile file(m_path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        QVERIFY(file.commit());
    }

    /** Over the old bytes, as an editor that saves in place does. */
    void writeInPlace(const QByteArray &bytes)
    {
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
};
}

#endif
