// SPDX-License-Identifier: MIT
#include "loader_p.h"

#include "librarylocation_p.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtCore/QTranslator>

#include <utility>

namespace Kaldo
{
namespace Translations
{
namespace
{
// The translators this loader installed for the current system locale; used
// in the application object's thread only. They go when the language
// changes, so that texts the new catalogs do not translate fall back to
// English rather than keep the old language, and translators do not pile up.
using TranslatorList = QList<QPointer<QTranslator>>;
Q_GLOBAL_STATIC(TranslatorList, installedTranslators)

void removeInstalledTranslators()
{
    QCoreApplication *application = QCoreApplication::instance();
    // Taken out first: removing a translator sends a language change, and
    // the watcher must not find the list half done.
    const TranslatorList translators = std::move(*installedTranslators());
    installedTranslators()->clear();
    for (const QPointer<QTranslator> &translator : translators) {
        if (translator) {
            application->removeTranslator(translator);
            delete translator;
        }
    }
}

// The catalog file for one locale directory name, or an empty string when
// there is none.
QString findCatalog(const QString &localeDirName)
{
    const QString relativePath =
        QStringLiteral("share/") + QStringLiteral("locale/") + localeDirName + QStringLiteral("/LC_MESSAGES/" KALDO_CATALOG ".qm");
#if defined(Q_OS_ANDROID)
    // The files packaged with the application.
    const QString path = QStringLiteral("assets:/") + relativePath;
    return QFile::exists(path) ? path : QString();
#else
    // Without a file system of packaged files: first the catalogs installed
    // beside the application (<dir>/bin/app finds <dir>/share/...), then
    // those installed with this library, found from its own file wherever
    // the install was put (<prefix>/lib/libkaldocore.so finds
    // <prefix>/share/...), last those of the prefix it was configured for.
    QStringList candidates{QCoreApplication::applicationDirPath() + QStringLiteral("/../") + relativePath};
    const QString libraryDirectory = Kaldo::libraryDirectory();
    if (!libraryDirectory.isEmpty()) {
        candidates.append(libraryDirectory + QStringLiteral("/" KALDO_LIBDIR_TO_PREFIX "/") + relativePath);
    }
    candidates.append(QStringLiteral(KALDO_INSTALL_PREFIX "/") + relativePath);
    for (const QString &path : qAsConst(candidates)) {
        if (QFile::exists(path)) {
            return path;
        }
    }
    return QString();
#endif
}
}

void loadAtStartup()
{
    QCoreApplication *application = QCoreApplication::instance();
    if (QThread::currentThread() == application->thread()) {
        load(false);
        return;
    }
    // Translators and the watcher belong to the application object's thread:
    // let that thread do the loading as soon as it processes events.
    auto *loader = new Loader;
    loader->moveToThread(application->thread());
    QCoreApplication::postEvent(loader, new QTimerEvent(0), Qt::HighEventPriority);
}

void load(bool reload)
{
    removeInstalledTranslators();
    loadTranslation(QStringLiteral("en"));

    // The catalogs follow the system locale, not the application's default
    // locale (QLocale::setDefault()). Qt asks its system locale backend for
    // it; on Linux that backend reads the environment once per process, so
    // there the system locale changes only when the application installs a
    // backend of its own.
    // Installed after "en", the locale's own catalog takes precedence over it.
    const QLocale locale = QLocale::system();
    const QString name = locale.name();
    if (name != QLatin1String("en")) {
        if (!loadTranslation(name) && !loadTranslation(locale.bcp47Name())) {
            const int underscore = name.indexOf(QLatin1Char('_'));
            if (underscore > 0) {
                loadTranslation(name.left(underscore));
            }
        }
    }

    if (!reload) {
        QCoreApplication *application = QCoreApplication::instance();
        application->installEventFilter(new LanguageChangeWatcher(application));
    }
}

bool loadTranslation(const QString &localeDirName)
{
    const QString path = findCatalog(localeDirName);
    if (path.isEmpty()) {
        return false;
    }
    QCoreApplication *application = QCoreApplication::instance();
    auto *translator = new QTranslator(application);
    // Exactly this file: with the default (null) suffix and search delimiters
    // QTranslator would try "<path>.qm" first, and shortened names after it.
    const QString none = QStringLiteral("");
    if (!translator->load(path, QString(), none, none)) {
        delete translator;
        return false;
    }
    installedTranslators()->append(translator);
    application->installTranslator(translator);
    return true;
}

LanguageChangeWatcher::LanguageChangeWatcher(QObject *parent)
    : QObject(parent)
    , m_localeName(QLocale::system().name())
{
}

bool LanguageChangeWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        const QString name = QLocale::system().name();
        // Installing a translator sends a language change itself: the name is
        // stored first, so the reload does not start another one.
        if (name != m_localeName) {
            m_localeName = name;
            load(true);
        }
    }
    return QObject::eventFilter(watched, event);
}

void Loader::timerEvent(QTimerEvent *)
{
    load(false);
    deleteLater();
}

static void registerLoader()
{
    qAddPreRoutine(loadAtStartup);
}
Q_CONSTRUCTOR_FUNCTION(registerLoader)
}
}
