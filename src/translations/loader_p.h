// SPDX-License-Identifier: MIT
#ifndef KALDO_TRANSLATIONS_LOADER_P_H
#define KALDO_TRANSLATIONS_LOADER_P_H

// The library installs its message catalog "kaldo5_qt" (for Qt 6: "kaldo6_qt") into the application
// by itself: a start-up routine runs once the application object exists, and
// a watcher replaces them by the catalogs of a new language when it changes.
// Nothing here is exported.

#include <QtCore/QObject>
#include <QtCore/QString>

namespace Kaldo
{
namespace Translations
{
/** Run by Qt when the application object is constructed (or at once, if it already exists). */
void loadAtStartup();

/**
 * Removes the translators an earlier call installed, then installs the
 * catalogs of the current system locale; also the watcher unless @p reload.
 */
void load(bool reload);

/** Installs the catalog of one locale directory name; true when one was found, loaded and installed. */
bool loadTranslation(const QString &localeDirName);

/**
 * Child of the application object that filters its events: on a language
 * change to another system locale it installs that locale's catalogs.
 */
class LanguageChangeWatcher : public QObject
{
    Q_OBJECT

public:
    explicit LanguageChangeWatcher(QObject *parent);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The system locale name the installed catalogs were last chosen for.
    QString m_localeName;
};

/**
 * Carries the loading into the application object's thread when the library
 * is loaded in another thread: it is moved there and posted a timer event.
 */
class Loader : public QObject
{
    Q_OBJECT

protected:
    void timerEvent(QTimerEvent *event) override;
};
}
}

#endif
