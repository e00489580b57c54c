// SPDX-License-Identifier: MIT
// Prints what the library's translation loader installed into this process:
// one JSON object at the start and one after each step given as an argument.
//
//   locale=<name>   makes <name> the system locale and sends the application
//                   object a language change
//   default=<name>  makes <name> the application's default locale (not the
//                   system locale) and sends a language change
//   event           sends the application object a language change alone
//
// Each object holds "translators" (the QTranslator children of the
// application object), "probeEvents" (how many of the language changes sent
// by this program reached the application object) and "texts" (the
// description of every interface type, by type name).

#include "probesystemlocale.h"

#include <Kaldo/deviceinterface.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QLocale>
#include <QtCore/QMetaEnum>
#include <QtCore/QTranslator>

#include <cstdio>

namespace
{
// A language change of this program's own, told apart from those that
// installing a translator sends.
class ProbeLanguageChange : public QEvent
{
public:
    ProbeLanguageChange()
        : QEvent(QEvent::LanguageChange)
    {
    }
};

class ProbeApplication : public QCoreApplication
{
public:
    using QCoreApplication::QCoreApplication;

    int probeEvents = 0;

protected:
    bool event(QEvent *event) override
    {
        if (dynamic_cast<ProbeLanguageChange *>(event)) {
            ++probeEvents;
        }
        return QCoreApplication::event(event);
    }
};

void print(const ProbeApplication &app)
{
    QJsonObject texts;
    const QMetaEnum types = QMetaEnum::fromType<Kaldo::DeviceInterface::Type>();
    for (int i = 0; i < types.keyCount(); ++i) {
        const auto type = static_cast<Kaldo::DeviceInterface::Type>(types.value(i));
        texts.insert(QLatin1String(types.key(i)), Kaldo::DeviceInterface::typeDescription(type));
    }
    QJsonObject snapshot;
    snapshot.insert(QStringLiteral("translators"), app.findChildren<QTranslator *>(QString(), Qt::FindDirectChildrenOnly).size());
    snapshot.insert(QStringLiteral("probeEvents"), app.probeEvents);
    snapshot.insert(QStringLiteral("texts"), texts);
    std::printf("%s\n", QJsonDocument(snapshot).toJson(QJsonDocument::Compact).constData());
    std::fflush(stdout);
}
}

int main(int argc, char **argv)
{
    ProbeApplication app(argc, argv);
    print(app);
    std::unique_ptr<ProbeSystemLocale> systemLocale;
    const QStringList steps = app.arguments().mid(1);
    for (const QString &step : steps) {
        if (step.startsWith(QLatin1String("locale="))) {
            setSystemLocale(systemLocale, step.mid(7));
        } else if (step.startsWith(QLatin1String("default="))) {
            QLocale::setDefault(QLocale(step.mid(8)));
        } else if (step != QLatin1String("event")) {
            std::fprintf(stderr, "unknown step %s\n", qPrintable(step));
            return 2;
        }
        ProbeLanguageChange change;
        QCoreApplication::sendEvent(&app, &change);
        print(app);
    }
    return 0;
}
