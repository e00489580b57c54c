// SPDX-License-Identifier: MIT
// The examples of the guides that need more than the docs test gives a block:
// the QML mount example of docs/qml.md, clicked through to its end on the
// example laptop, and the QML test case of
// docs/testing-with-simulated-hardware.md, run on the recording it names,
// replayed into it.

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtTest/QtTest>

#include "kaldotest.h"

#include <memory>

namespace
{
// The code block of @p page that follows the heading @p heading, or the one
// written as the file @p file (<!-- doc-test: file NAME -->).
QString block(const char *page, const QString &heading, const QString &file = QString())
{
    QFile markdown(QStringLiteral(KALDO_SOURCE_DIR "/docs/") + QLatin1String(page));
    if (!markdown.open(QIODevice::ReadOnly)) {
        return QString();
    }
    const QString text = QString::fromUtf8(markdown.readAll());
    const int from = file.isEmpty() ? text.indexOf(QStringLiteral("\n") + heading + QStringLiteral("\n"))
                                    : text.indexOf(QStringLiteral("<!-- doc-test: file ") + file + QStringLiteral(" -->"));
    if (from < 0) {
        return QString();
    }
    static const QRegularExpression fenced(QStringLiteral("```\\w*\\n(.*?)\\n```"), QRegularExpression::DotMatchesEverythingOption);
    return fenced.match(text, from).captured(1);
}

// The item below @p root of the QML type @p className (the class that QML
// makes of Label is "Label_QMLTYPE_1" or so) whose text is @p text.
QQuickItem *itemOf(QObject *root, const char *className, const QString &text = QString())
{
    for (QQuickItem *item : root->findChildren<QQuickItem *>()) {
        if (QByteArray(item->metaObject()->className()).startsWith(className) && (text.isNull() || item->property("text").toString() == text)) {
            return item;
        }
    }
    return nullptr;
}
}

class GuideExamplesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void qmlMountExampleRunsToItsEnd();
    void qmlTestCaseOnTheRecording();
};

void GuideExamplesTest::qmlMountExampleRunsToItsEnd()
{
    const QString source = block("qml.md", QStringLiteral("## Mounting from QML"));
    QVERIFY(source.contains(QStringLiteral("onSetupDone")));
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(KALDO_QML_IMPORT_DIR));
    QQmlComponent component(&engine);
    component.setData(source.toUtf8(), QUrl::fromLocalFile(QStringLiteral(KALDO_SOURCE_DIR "/docs/qml.md")));
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    QQuickItem *status = itemOf(root.get(), "Label_QMLTYPE");
    QVERIFY(status);

    // The laptop's rescue partition is not mounted: the button mounts it,
    // and the outcome is what the label says last.
    QQuickItem *button = itemOf(root.get(), "Button_QMLTYPE", QStringLiteral("Mount"));
    QVERIFY(button);
    QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
    QTRY_COMPARE(status->property("text").toString(), QStringLiteral("Mounted at /media/rescue"));
    QTRY_COMPARE(button->property("text").toString(), QStringLiteral("Unmount"));
    QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
    QTRY_COMPARE(status->property("text").toString(), QStringLiteral("Not mounted"));
    QCOMPARE(button->property("text").toString(), QStringLiteral("Mount"));
}

void GuideExamplesTest::qmlTestCaseOnTheRecording()
{
    const QString testCase = block("testing-with-simulated-hardware.md", QString(), QStringLiteral("tst_stick.qml"));
    QVERIFY(testCase.contains(QStringLiteral("TestCase")));
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("tst_stick.qml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(testCase.toUtf8());
    file.close();

    QProcess replay;
    replay.setProcessChannelMode(QProcess::MergedChannels);
    KaldoTest::startProgram(replay, QStringLiteral(KALDO_HARDWARE),
                            QStringList{QStringLiteral("replay"), QStringLiteral(KALDO_SOURCE_DIR "/examples/recordings/usb-stick"), QStringLiteral("--speed"),
                                        QStringLiteral("0"), QStringLiteral("--")}
                                + KaldoTest::programCommand(QStringLiteral(KALDO_QML_TEST_RUNNER),
                                                            {QStringLiteral("-import"), QStringLiteral(KALDO_QML_IMPORT_DIR), QStringLiteral("-input"), file.fileName()}));
    QVERIFY(replay.waitForFinished(120000));
    const QString out = QString::fromUtf8(replay.readAll());
    QVERIFY2(replay.exitStatus() == QProcess::NormalExit && replay.exitCode() == 0, qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("Totals: 4 passed, 0 failed")), qPrintable(out));
}

QTEST_MAIN(GuideExamplesTest)

#include "tst_guideexamples.moc"
