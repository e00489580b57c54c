// SPDX-License-Identifier: MIT
// Runs a QML file as qmlscene does, offscreen, built as the library is (so
// that it runs under the sanitizers with the plug-in): what the QML logs
// with console.log() comes out on standard output, one line each, as it is
// logged; other messages go to standard error, and every warning makes the
// exit status 1.
// The file ends the program with Qt.quit() or Qt.exit(status).
//
//   kaldoqmlrunner [--import DIR] [--timeout MILLISECONDS] FILE.qml
//
// Without an end within the timeout (60 s by default) the status is 3.

#include <QtCore/QCommandLineParser>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>

#include <cstdio>
#include <memory>

static int warnings = 0;

static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const bool fromQml = context.category && (qstrcmp(context.category, "qml") == 0 || qstrcmp(context.category, "js") == 0);
    if ((type == QtDebugMsg || type == QtInfoMsg) && fromQml) {
        std::fprintf(stdout, "%s\n", qUtf8Printable(message));
        std::fflush(stdout);
        return;
    }
    if (type != QtDebugMsg && type != QtInfoMsg) {
        ++warnings;
    }
    std::fprintf(stderr, "%s\n", qUtf8Printable(message));
    std::fflush(stderr);
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption import(QStringLiteral("import"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption timeout(QStringLiteral("timeout"), QString(), QStringLiteral("MILLISECONDS"), QStringLiteral("60000"));
    parser.addOption(import);
    parser.addOption(timeout);
    parser.addPositionalArgument(QStringLiteral("file"), QString());
    parser.process(app);
    if (parser.positionalArguments().size() != 1) {
        parser.showHelp(2);
    }
    qInstallMessageHandler(handle);

    QQmlEngine engine;
    if (parser.isSet(import)) {
        engine.addImportPath(parser.value(import));
    }
    QObject::connect(&engine, &QQmlEngine::quit, &app, &QCoreApplication::quit);
    QObject::connect(&engine, &QQmlEngine::exit, &app, &QCoreApplication::exit);
    QQmlComponent component(&engine, QUrl::fromLocalFile(parser.positionalArguments().first()));
    std::unique_ptr<QObject> root(component.create());
    if (!root) {
        for (const QQmlError &error : component.errors()) {
            qWarning("%s", qUtf8Printable(error.toString()));
        }
        return 1;
    }
    QTimer::singleShot(parser.value(timeout).toInt(), &app, [] {
        std::fprintf(stderr, "kaldoqmlrunner: timed out\n");
        QCoreApplication::exit(3);
    });
    const int status = app.exec();
    root.reset();
    return status == 0 && warnings > 0 ? 1 : status;
}
