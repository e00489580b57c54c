// SPDX-License-Identifier: MIT
// Loads kaldocore with dlopen() after its application object exists, either
// in the application object's thread ("main") or in a thread of its own
// ("thread"), and prints one JSON object right after loading, one after the
// application thread has run its event loop and one after the system locale
// changed to fr_FR. Each holds "translators" (the QTranslator children of the
// application object), "inApplicationThread" (whether all of them belong to
// its thread) and "battery" (the translation of the battery's description).

#include "probesystemlocale.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtCore/QTranslator>

#include <cstdio>
#include <dlfcn.h>

namespace
{
void print(const QCoreApplication &app)
{
    const QList<QTranslator *> translators = app.findChildren<QTranslator *>(QString(), Qt::FindDirectChildrenOnly);
    bool inApplicationThread = true;
    for (const QTranslator *translator : translators) {
        inApplicationThread = inApplicationThread && translator->thread() == app.thread();
    }
    QJsonObject snapshot;
    snapshot.insert(QStringLiteral("translators"), translators.size());
    snapshot.insert(QStringLiteral("inApplicationThread"), inApplicationThread);
    snapshot.insert(QStringLiteral("battery"), QCoreApplication::translate("Kaldo::DeviceInterface", "Battery", "Battery device type"));
    std::printf("%s\n", QJsonDocument(snapshot).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const bool inThread = app.arguments().value(1) == QLatin1String("thread");

    // Never closed: the library's objects live as long as the application.
    void *library = nullptr;
    auto loadLibrary = [&library] {
        library = dlopen(KALDOCORE_FILE, RTLD_NOW | RTLD_LOCAL);
    };
    if (inThread) {
        QThread *thread = QThread::create(loadLibrary);
        thread->start();
        thread->wait();
        delete thread;
    } else {
        loadLibrary();
    }
    if (!library) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    print(app);

    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    app.exec();
    print(app);

    std::unique_ptr<ProbeSystemLocale> systemLocale;
    setSystemLocale(systemLocale, QStringLiteral("fr_FR"));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&app, &change);
    print(app);
    return 0;
}
