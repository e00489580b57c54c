// SPDX-License-Identifier: MIT
// Loads a QML block of the guides as an application would: in an engine that
// imports the QML module from an install, its root object created and left
// to run for a moment, so that its bindings, Repeaters and handlers do their
// work. Any error or warning (a type that is not there, a binding that
// fails, a property that does not exist) is written out and fails the run.
//
//   docqmlblock [--compile-only] IMPORT_DIR FILE.qml
//
// --compile-only stops once the component is compiled: its types and
// imports resolved, nothing created.

#include <QtCore/QCommandLineParser>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>

#include <cstdio>
#include <memory>

static int problems = 0;

static void countProblems(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg) {
        ++problems;
    }
    std::fprintf(stderr, "%s\n", qUtf8Printable(message));
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption compileOnly(QStringLiteral("compile-only"));
    parser.addOption(compileOnly);
    parser.addPositionalArgument(QStringLiteral("import-dir"), QString());
    parser.addPositionalArgument(QStringLiteral("file"), QString());
    parser.process(app);
    if (parser.positionalArguments().size() != 2) {
        parser.showHelp(2);
    }
    qInstallMessageHandler(countProblems);

    QQmlEngine engine;
    engine.addImportPath(parser.positionalArguments().at(0));
    QQmlComponent component(&engine, QUrl::fromLocalFile(parser.positionalArguments().at(1)));
    if (component.isError()) {
        for (const QQmlError &error : component.errors()) {
            qWarning("%s", qUtf8Printable(error.toString()));
        }
        return 1;
    }
    if (!parser.isSet(compileOnly)) {
        std::unique_ptr<QObject> root(component.create());
        if (!root) {
            for (const QQmlError &error : component.errors()) {
                qWarning("%s", qUtf8Printable(error.toString()));
            }
            return 1;
        }
        QTimer::singleShot(200, &app, &QCoreApplication::quit);
        app.exec();
    }
    return problems == 0 ? 0 : 1;
}
