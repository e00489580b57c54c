// SPDX-License-Identifier: MIT
#ifndef PROBESYSTEMLOCALE_H
#define PROBESYSTEMLOCALE_H

// A change of the system locale, as a platform reports it to Qt. Qt keeps the
// system locale's data until a system locale backend is created or destroyed;
// on Linux its own backend reads the environment only once. While a
// ProbeSystemLocale exists it is that backend, so QLocale::system() is the
// locale it was made for. Only one exists at a time (see setSystemLocale()).

#include <QtCore/QLocale>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtCore/private/qlocale_p.h>

#include <memory>

class ProbeSystemLocale : public QSystemLocale
{
public:
    // What the backend answers, worked out before it is installed: asking a
    // QLocale for its native names consults the system locale, which while Qt
    // rebuilds it would ask this object back. The UI languages are the one
    // tag that Qt's own backend takes from the environment ("fr-FR"); Qt adds
    // the shorter and longer forms itself.
    struct Answers {
        QLocale locale;
        uint language;
        uint country;
        uint script;
        QStringList uiLanguages;
        QString nativeLanguageName;
        QString nativeCountryName;
    };

    static Answers answersFor(const QString &name)
    {
        const QLocale locale(name);
        return {locale,
                uint(locale.language()),
                uint(locale.country()),
                uint(locale.script()),
                QStringList{locale.name().replace(QLatin1Char('_'), QLatin1Char('-'))},
                locale.nativeLanguageName(),
                locale.nativeCountryName()};
    }

    explicit ProbeSystemLocale(const Answers &answers)
        : m_answers(answers)
    {
    }

    QVariant query(QueryType type, QVariant in) const override
    {
        switch (type) {
        case LanguageId:
            return m_answers.language;
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
        case CountryId:
#else
        case TerritoryId:
#endif
            return m_answers.country;
        case ScriptId:
            return m_answers.script;
        case UILanguages:
            return m_answers.uiLanguages;
        case NativeLanguageName:
            return m_answers.nativeLanguageName;
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
        case NativeCountryName:
#else
        case NativeTerritoryName:
#endif
            return m_answers.nativeCountryName;
        default:
            return QSystemLocale::query(type, in);
        }
    }

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    QLocale fallbackUiLocale() const override
#else
    QLocale fallbackLocale() const override
#endif
    {
        return m_answers.locale;
    }

private:
    const Answers m_answers;
};

// Makes @p name the system locale of this process. The backend it replaces
// goes first, so that Qt knows of one backend of this program at a time.
inline void setSystemLocale(std::unique_ptr<ProbeSystemLocale> &current, const QString &name)
{
    const ProbeSystemLocale::Answers answers = ProbeSystemLocale::answersFor(name);
    current.reset();
    current = std::make_unique<ProbeSystemLocale>(answers);
}

#endif
