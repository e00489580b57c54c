// SPDX-License-Identifier: MIT
// Today's loader (the reader of the machine-description module and the fake
// manager) against the DOM reference (tests/support/domreference.h): the same
// documents accepted and refused, the same calls of the walk, the same
// devices with the same values, over every machine description of the
// sources, the fuzz corpora and generated machines.

#include "domreference.h"
#include "machinegenerator.h"

#include <QtCore/QDirIterator>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

class LoadDifferentialTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameAsTheDom_data();
    void sameAsTheDom();

private:
    QTemporaryDir m_dir;
};

void LoadDifferentialTest::sameAsTheDom_data()
{
    QTest::addColumn<QByteArray>("content");
    for (const char *root : {"/tests", "/examples", "/fuzz/corpus/fuzz_machine", "/fuzz/corpus/fuzz_load"}) {
        QDirIterator it(QStringLiteral(KALDO_SOURCE_DIR) + QLatin1String(root), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Every file of the corpora, and the machine descriptions among the tests' data.
            if (!path.contains(QLatin1String("/corpus/")) && !path.endsWith(QLatin1String(".xml"))) {
                continue;
            }
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QTest::newRow(qPrintable(path.mid(int(qstrlen(KALDO_SOURCE_DIR)) + 1))) << file.readAll();
        }
    }
    for (const int devices : {1, 37, 1000}) {
        QTest::addRow("generated machine of %d devices", devices) << KaldoBench::generateMachine(devices, quint64(devices));
    }
}

void LoadDifferentialTest::sameAsTheDom()
{
    QFETCH(QByteArray, content);
    QVERIFY(m_dir.isValid());
    const QStringList differences = KaldoTest::loadDifferences(content, m_dir.filePath(QStringLiteral("machine.xml")));
    QVERIFY2(differences.isEmpty(), qPrintable(differences.mid(0, 10).join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(LoadDifferentialTest)

#include "tst_loaddifferential.moc"
