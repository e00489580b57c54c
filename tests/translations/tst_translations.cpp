// SPDX-License-Identifier: MIT
// The translation loader runs when an application object is created, so each
// case runs a probe program in a child process, with the locale and the
// catalog tree the case chooses. A probe copied to <dir>/bin finds the
// catalogs of <dir>/share/locale beside it, and so does a copy of the library
// in the tree's library folder that the probe is made to load.

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QLocale>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include "kaldotest.h"

#include <cstddef>

namespace
{
QString operator""_s(const char *text, std::size_t size)
{
    return QString::fromUtf8(text, int(size));
}

const QString catalogFile = QStringLiteral("LC_MESSAGES/" KALDO_CATALOG ".qm");

QString fixtureCatalog(const QString &tag)
{
    return QStringLiteral(KALDO_FIXTURE_CATALOGS "/") + tag + QStringLiteral(".qm");
}

struct ProbeRun {
    QList<QJsonObject> snapshots;
    QByteArray errors;
    bool finished = false;
};

// Runs @p program under the system locale @p locale and reads its snapshots.
// With @p libraryDir the program loads the library found there.
ProbeRun runProbe(const QString &program, const QString &locale, const QStringList &arguments = QStringList(),
                  const QString &libraryDir = QString())
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QStringList names = environment.keys();
    for (const QString &name : names) {
        if (name.startsWith(QLatin1String("LC_")) || name == QLatin1String("LANGUAGE")) {
            environment.remove(name);
        }
    }
    environment.insert(QStringLiteral("LANG"), locale);
    environment.insert(QStringLiteral("LC_ALL"), locale);
    if (!libraryDir.isEmpty()) {
        // Searched before the run path of the build tree's programs.
        environment.insert(QStringLiteral("LD_LIBRARY_PATH"), libraryDir);
    }

    QProcess process;
    process.setProcessEnvironment(environment);
    KaldoTest::startProgram(process, program, arguments);
    ProbeRun run;
    run.finished = process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    run.errors = process.readAllStandardError();
    const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
    for (const QByteArray &line : lines) {
        if (!line.isEmpty()) {
            run.snapshots.append(QJsonDocument::fromJson(line).object());
        }
    }
    return run;
}

// The locale directory names the loader may try for @p locales.
QStringList candidateNames(const QStringList &locales)
{
    QStringList names{QStringLiteral("en")};
    for (const QString &name : locales) {
        const QLocale locale(name);
        names << locale.name() << locale.bcp47Name() << locale.name().section(QLatin1Char('_'), 0, 0);
    }
    return names;
}

// A catalog installed below the library's prefix that the loader would find
// for one of @p locales, where the case expects only its own tree; empty when
// there is none.
QString installedCatalog(const QStringList &locales)
{
    const QStringList names = candidateNames(locales);
    for (const QString &name : names) {
        const QString path = QStringLiteral(KALDO_INSTALL_PREFIX "/share/locale/") + name + QLatin1Char('/') + catalogFile;
        if (QFile::exists(path)) {
            return path;
        }
    }
    return QString();
}

#define SKIP_IF_INSTALLED(locales)                                                                                     \
    do {                                                                                                               \
        const QString installed = installedCatalog(locales);                                                          \
        if (!installed.isEmpty())                                                                                      \
            QSKIP(qPrintable(QStringLiteral("an installed catalog would be found as well: ") + installed));            \
    } while (false)

// A temporary <dir>/bin/translationprobe and <dir>/<libdir>/libkaldocore.so.*
// (<libdir> as the install has it: lib, or lib/x86_64-linux-gnu below /usr),
// with catalogs in <dir>/share/locale.
class CatalogTree
{
public:
    CatalogTree()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("bin"));
        QDir(m_dir.path()).mkpath(QStringLiteral(KALDO_PREFIX_TO_LIBDIR));
        m_probe = m_dir.filePath(QStringLiteral("bin/translationprobe"));
        m_copied = QFile::copy(QStringLiteral(KALDO_PROBE), m_probe)
            && QFile::copy(QStringLiteral(KALDOCORE_FILE), m_dir.filePath(QStringLiteral(KALDO_PREFIX_TO_LIBDIR "/" KALDOCORE_SONAME)));
    }

    bool isValid() const
    {
        return m_dir.isValid() && m_copied;
    }

    QString probe() const
    {
        return m_probe;
    }

    QString libraryDir() const
    {
        return m_dir.filePath(QStringLiteral(KALDO_PREFIX_TO_LIBDIR));
    }

    /** Runs the probe of this tree with the library of @p libraries. */
    ProbeRun run(const QString &locale, const QStringList &arguments = QStringList(), const CatalogTree *libraries = nullptr) const
    {
        return runProbe(m_probe, locale, arguments, (libraries ? libraries : this)->libraryDir());
    }

    /** Where the catalog of @p localeDirName goes; its directory exists. */
    QString catalogPath(const QString &localeDirName) const
    {
        const QString dir = m_dir.filePath(QStringLiteral("share/locale/") + localeDirName);
        QDir(dir).mkpath(QStringLiteral("LC_MESSAGES"));
        return dir + QLatin1Char('/') + catalogFile;
    }

    /** Installs the test catalog @p tag as the catalog of the same name. */
    bool add(const QString &tag) const
    {
        return QFile::copy(fixtureCatalog(tag), catalogPath(tag));
    }

    bool addFile(const QString &localeDirName, const QByteArray &content) const
    {
        QFile file(catalogPath(localeDirName));
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    }

    /** Installs the test catalog @p tag as the catalog of @p localeDirName. */
    bool addAs(const QString &tag, const QString &localeDirName) const
    {
        return QFile::copy(fixtureCatalog(tag), catalogPath(localeDirName));
    }

private:
    QTemporaryDir m_dir;
    QString m_probe;
    bool m_copied = false;
};

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString text(const QJsonObject &snapshot, const char *type)
{
    return snapshot.value(QLatin1String("texts")).toObject().value(QLatin1String(type)).toString();
}

int translators(const QJsonObject &snapshot)
{
    return snapshot.value(QLatin1String("translators")).toInt(-1);
}
}

class TranslationsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void catalogSearch_data();
    void catalogSearch();
    void catalogPlaces_data();
    void catalogPlaces();
    void unusableCatalog_data();
    void unusableCatalog();
    void languageChange_data();
    void languageChange();
    void shippedCatalogs_data();
    void shippedCatalogs();
    void loadedAfterTheApplication_data();
    void loadedAfterTheApplication();
};

void TranslationsTest::catalogSearch_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("catalogs");
    QTest::addColumn<int>("translators");
    QTest::addColumn<QString>("battery");
    QTest::addColumn<QString>("camera");
    QTest::addColumn<QString>("processor");

    // The "en" catalog translates Battery and Camera, "de" Battery and
    // Processor, every other one only Battery, to "<name> Battery".
    QTest::newRow("de_DE finds de over en") << "de_DE.UTF-8"_s << QStringList{"en"_s, "de"_s} << 2 << "de Battery"_s
                                            << "en Camera"_s << "de Processor"_s;
    QTest::newRow("de_DE before de") << "de_DE.UTF-8"_s << QStringList{"en"_s, "de_DE"_s, "de"_s} << 2 << "de_DE Battery"_s
                                     << "en Camera"_s << "Processor"_s;
    QTest::newRow("en alone") << "de_DE.UTF-8"_s << QStringList{"en"_s} << 1 << "en Battery"_s
                              << "en Camera"_s << "Processor"_s;
    QTest::newRow("de without en") << "de_DE.UTF-8"_s << QStringList{"de"_s} << 1 << "de Battery"_s
                                   << "Camera"_s << "de Processor"_s;
    QTest::newRow("no catalog") << "de_DE.UTF-8"_s << QStringList{} << 0 << "Battery"_s
                                << "Camera"_s << "Processor"_s;
    QTest::newRow("catalogs of other languages") << "fr_FR.UTF-8"_s << QStringList{"de_DE"_s, "de"_s, "pt"_s} << 0 << "Battery"_s
                                                 << "Camera"_s << "Processor"_s;
    QTest::newRow("name before BCP 47 name") << "pt_PT.UTF-8"_s << QStringList{"pt_PT"_s, "pt-PT"_s, "pt"_s} << 1
                                             << "pt_PT Battery"_s << "Camera"_s << "Processor"_s;
    QTest::newRow("BCP 47 name before language") << "pt_PT.UTF-8"_s << QStringList{"pt-PT"_s, "pt"_s} << 1
                                                 << "pt-PT Battery"_s << "Camera"_s << "Processor"_s;
    QTest::newRow("language alone") << "pt_PT.UTF-8"_s << QStringList{"pt"_s} << 1 << "pt Battery"_s
                                    << "Camera"_s << "Processor"_s;
}

void TranslationsTest::catalogSearch()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, catalogs);
    QFETCH(int, translators);
    QFETCH(QString, battery);
    QFETCH(QString, camera);
    QFETCH(QString, processor);
    SKIP_IF_INSTALLED(QStringList{locale});

    CatalogTree tree;
    QVERIFY(tree.isValid());
    for (const QString &tag : catalogs) {
        QVERIFY2(tree.add(tag), qPrintable(tag));
    }

    const ProbeRun run = tree.run(locale);
    QVERIFY2(run.finished, run.errors.constData());
    QCOMPARE(run.errors, QByteArray());
    QCOMPARE(run.snapshots.size(), 1);
    const QJsonObject &snapshot = run.snapshots.first();
    QCOMPARE(::translators(snapshot), translators);
    QCOMPARE(text(snapshot, "Battery"), battery);
    QCOMPARE(text(snapshot, "Camera"), camera);
    QCOMPARE(text(snapshot, "Processor"), processor);
    QCOMPARE(text(snapshot, "Last"), QString());
}

// An application elsewhere than the library: the catalogs beside the
// application come first, then those installed with the library, found from
// its own file wherever the install was put.
void TranslationsTest::catalogPlaces_data()
{
    QTest::addColumn<QString>("besideApplication");
    QTest::addColumn<QString>("besideLibrary");
    QTest::addColumn<QString>("battery");

    QTest::newRow("beside the library") << QString() << "library"_s << "library Battery"_s;
    QTest::newRow("beside the application") << "application"_s << QString() << "application Battery"_s;
    QTest::newRow("the application's first") << "application"_s << "library"_s << "application Battery"_s;
}

void TranslationsTest::catalogPlaces()
{
    QFETCH(QString, besideApplication);
    QFETCH(QString, besideLibrary);
    QFETCH(QString, battery);
    SKIP_IF_INSTALLED(QStringList{QStringLiteral("de_DE")});

    CatalogTree application;
    CatalogTree library;
    QVERIFY(application.isValid() && library.isValid());
    if (!besideApplication.isEmpty()) {
        QVERIFY(application.addAs(besideApplication, QStringLiteral("de")));
    }
    if (!besideLibrary.isEmpty()) {
        QVERIFY(library.addAs(besideLibrary, QStringLiteral("de")));
    }

    const ProbeRun run = application.run(QStringLiteral("de_DE.UTF-8"), QStringList(), &library);
    QVERIFY2(run.finished, run.errors.constData());
    QCOMPARE(run.errors, QByteArray());
    QCOMPARE(run.snapshots.size(), 1);
    QCOMPARE(::translators(run.snapshots.first()), 1);
    QCOMPARE(text(run.snapshots.first(), "Battery"), battery);
}

void TranslationsTest::unusableCatalog_data()
{
    QTest::addColumn<QString>("unusable");
    QTest::addColumn<QString>("kind");

    const QStringList kinds{"no file"_s, "empty"_s, "truncated"_s, "not a catalog"_s, "block past the end"_s, "directory"_s};
    for (const QString &unusable : {QStringLiteral("de"), QStringLiteral("en")}) {
        for (const QString &kind : kinds) {
            QTest::addRow("%s: %s", qPrintable(unusable), qPrintable(kind)) << unusable << kind;
        }
    }
}

void TranslationsTest::unusableCatalog()
{
    QFETCH(QString, unusable);
    QFETCH(QString, kind);
    SKIP_IF_INSTALLED(QStringList{QStringLiteral("de_DE")});

    CatalogTree tree;
    QVERIFY(tree.isValid());
    const QString usable = unusable == QLatin1String("de") ? QStringLiteral("en") : QStringLiteral("de");
    QVERIFY(tree.add(usable));

    const QByteArray good = readFile(fixtureCatalog(unusable));
    QVERIFY(good.size() > 32);
    const QString path = tree.catalogPath(unusable);
    if (kind == QLatin1String("empty")) {
        QVERIFY(tree.addFile(unusable, QByteArray()));
    } else if (kind == QLatin1String("truncated")) {
        QVERIFY(tree.addFile(unusable, good.left(good.size() / 2)));
    } else if (kind == QLatin1String("not a catalog")) {
        QVERIFY(tree.addFile(unusable, "Battery=Akku\n"));
    } else if (kind == QLatin1String("block past the end")) {
        // The catalog's own 16-byte signature, then a block of messages
        // whose length runs far past the end of the file.
        QVERIFY(tree.addFile(unusable, good.left(16) + QByteArray::fromHex("697fffffff0300000004")));
    } else if (kind == QLatin1String("directory")) {
        QVERIFY(QDir().mkpath(path));
    }

    const ProbeRun run = tree.run(QStringLiteral("de_DE.UTF-8"));
    QVERIFY2(run.finished, run.errors.constData());
    // Skipped silently: nothing is logged.
    QCOMPARE(run.errors, QByteArray());
    QCOMPARE(run.snapshots.size(), 1);
    const QJsonObject &snapshot = run.snapshots.first();
    QCOMPARE(::translators(snapshot), 1);
    if (usable == QLatin1String("en")) {
        QCOMPARE(text(snapshot, "Battery"), QStringLiteral("en Battery"));
        QCOMPARE(text(snapshot, "Processor"), QStringLiteral("Processor"));
    } else {
        QCOMPARE(text(snapshot, "Battery"), QStringLiteral("de Battery"));
        QCOMPARE(text(snapshot, "Camera"), QStringLiteral("Camera"));
    }
}

void TranslationsTest::languageChange_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("translators");
    QTest::addColumn<QStringList>("battery");
    QTest::addColumn<QStringList>("processor");

    // Every case starts under de_DE with the catalogs en, de and fr; one
    // expectation per snapshot: at the start, then after each step. A new
    // locale's catalogs replace the old ones: what they do not translate is
    // English again.
    QTest::newRow("to another locale") << QStringList{"locale=fr_FR"_s} << QList<int>{2, 2}
                                       << QStringList{"de Battery"_s, "fr Battery"_s}
                                       << QStringList{"de Processor"_s, "Processor"_s};
    QTest::newRow("language change alone") << QStringList{"event"_s, "event"_s} << QList<int>{2, 2, 2}
                                           << QStringList{"de Battery"_s, "de Battery"_s, "de Battery"_s}
                                           << QStringList{"de Processor"_s, "de Processor"_s, "de Processor"_s};
    QTest::newRow("same locale again") << QStringList{"locale=de_DE"_s} << QList<int>{2, 2}
                                       << QStringList{"de Battery"_s, "de Battery"_s}
                                       << QStringList{"de Processor"_s, "de Processor"_s};
    // The catalogs follow the system locale, not the application's choice.
    QTest::newRow("default locale alone") << QStringList{"default=fr_FR"_s} << QList<int>{2, 2}
                                          << QStringList{"de Battery"_s, "de Battery"_s}
                                          << QStringList{"de Processor"_s, "de Processor"_s};
    QTest::newRow("to a locale without catalog") << QStringList{"locale=ja_JP"_s} << QList<int>{2, 1}
                                                 << QStringList{"de Battery"_s, "en Battery"_s}
                                                 << QStringList{"de Processor"_s, "Processor"_s};
    QTest::newRow("there and back") << QStringList{"locale=fr_FR"_s, "event"_s, "locale=de_DE"_s} << QList<int>{2, 2, 2, 2}
                                    << QStringList{"de Battery"_s, "fr Battery"_s, "fr Battery"_s, "de Battery"_s}
                                    << QStringList{"de Processor"_s, "Processor"_s, "Processor"_s, "de Processor"_s};
    // en_US tries "en" first and, as its language alone, once more.
    QTest::newRow("de, fr, es, en") << QStringList{"locale=fr_FR"_s, "locale=es_ES"_s, "locale=en_US"_s} << QList<int>{2, 2, 1, 2}
                                    << QStringList{"de Battery"_s, "fr Battery"_s, "en Battery"_s, "en Battery"_s}
                                    << QStringList{"de Processor"_s, "Processor"_s, "Processor"_s, "Processor"_s};
}

void TranslationsTest::languageChange()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, translators);
    QFETCH(QStringList, battery);
    QFETCH(QStringList, processor);
    SKIP_IF_INSTALLED((QStringList{"de_DE"_s, "fr_FR"_s, "ja_JP"_s, "es_ES"_s, "en_US"_s}));

    CatalogTree tree;
    QVERIFY(tree.isValid());
    for (const char *tag : {"en", "de", "fr"}) {
        QVERIFY(tree.add(QLatin1String(tag)));
    }

    const ProbeRun run = tree.run(QStringLiteral("de_DE.UTF-8"), steps);
    QVERIFY2(run.finished, run.errors.constData());
    QCOMPARE(run.errors, QByteArray());
    QCOMPARE(run.snapshots.size(), steps.size() + 1);
    for (int i = 0; i < run.snapshots.size(); ++i) {
        const QJsonObject &snapshot = run.snapshots.at(i);
        QCOMPARE(::translators(snapshot), translators.at(i));
        QCOMPARE(text(snapshot, "Battery"), battery.at(i));
        QCOMPARE(text(snapshot, "Processor"), processor.at(i));
        QCOMPARE(text(snapshot, "Camera"), QStringLiteral("en Camera"));
        // The watcher passes every language change on to the application.
        QCOMPARE(snapshot.value(QLatin1String("probeEvents")).toInt(), i);
    }
}

void TranslationsTest::shippedCatalogs_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("battery");

    QTest::newRow("de_DE") << "de_DE.UTF-8"_s << "Akku"_s;
    QTest::newRow("de_AT") << "de_AT.UTF-8"_s << "Akku"_s;
    QTest::newRow("fr_FR") << "fr_FR.UTF-8"_s << "Batterie"_s;
    QTest::newRow("fr_CA") << "fr_CA.UTF-8"_s << "Batterie"_s;
}

void TranslationsTest::shippedCatalogs()
{
    QFETCH(QString, locale);
    QFETCH(QString, battery);
    // The probe in <build>/bin finds the catalogs compiled to <build>/share/locale.
    const QString untranslatedLocale = QStringLiteral("ja_JP.UTF-8");
    SKIP_IF_INSTALLED(QStringList{untranslatedLocale});

    // The English catalog, which holds the plural forms, comes whatever the
    // locale.
    const ProbeRun untranslated = runProbe(QStringLiteral(KALDO_PROBE), untranslatedLocale);
    QVERIFY2(untranslated.finished, untranslated.errors.constData());
    QCOMPARE(untranslated.snapshots.size(), 1);
    QCOMPARE(::translators(untranslated.snapshots.first()), 1);

    const ProbeRun run = runProbe(QStringLiteral(KALDO_PROBE), locale);
    QVERIFY2(run.finished, run.errors.constData());
    QCOMPARE(run.errors, QByteArray());
    QCOMPARE(run.snapshots.size(), 1);
    const QJsonObject &snapshot = run.snapshots.first();
    QCOMPARE(::translators(snapshot), 2);
    QCOMPARE(text(snapshot, "Battery"), battery);

    // Every description is translated: a catalog that misses a text, or whose
    // context or comment no longer matches the code, shows the source text.
    const QJsonObject sources = untranslated.snapshots.first().value(QLatin1String("texts")).toObject();
    const QJsonObject texts = snapshot.value(QLatin1String("texts")).toObject();
    QCOMPARE(texts.keys(), sources.keys());
    for (const QString &type : sources.keys()) {
        const QString source = sources.value(type).toString();
        const QString translation = texts.value(type).toString();
        if (type == QLatin1String("Last")) {
            QCOMPARE(translation, QString());
            continue;
        }
        QVERIFY2(!source.isEmpty(), qPrintable(type));
        QVERIFY2(!translation.isEmpty() && translation != source, qPrintable(type + QLatin1String(": ") + translation));
    }
}

void TranslationsTest::loadedAfterTheApplication_data()
{
    QTest::addColumn<QString>("loadingThread");
    QTest::addColumn<int>("translatorsOnLoad");
    QTest::addColumn<QString>("batteryOnLoad");

    // The shipped catalogs: "en" (plural forms), then "de".
    QTest::newRow("in the application thread") << "main"_s << 2 << "Akku"_s;
    // Nothing is installed from the other thread: the application thread
    // loads the catalogs once it runs its event loop.
    QTest::newRow("in another thread") << "thread"_s << 0 << "Battery"_s;
}

void TranslationsTest::loadedAfterTheApplication()
{
    QFETCH(QString, loadingThread);
    QFETCH(int, translatorsOnLoad);
    QFETCH(QString, batteryOnLoad);

    const ProbeRun run = runProbe(QStringLiteral(KALDO_LATE_LOAD_PROBE), QStringLiteral("de_DE.UTF-8"), {loadingThread});
    QVERIFY2(run.finished, run.errors.constData());
    QCOMPARE(run.errors, QByteArray());
    QCOMPARE(run.snapshots.size(), 3);
    for (const QJsonObject &snapshot : run.snapshots) {
        QVERIFY(snapshot.value(QLatin1String("inApplicationThread")).toBool());
    }
    const QJsonObject &onLoad = run.snapshots.at(0);
    QCOMPARE(::translators(onLoad), translatorsOnLoad);
    QCOMPARE(onLoad.value(QLatin1String("battery")).toString(), batteryOnLoad);
    const QJsonObject &afterEvents = run.snapshots.at(1);
    QCOMPARE(::translators(afterEvents), 2);
    QCOMPARE(afterEvents.value(QLatin1String("battery")).toString(), QStringLiteral("Akku"));
    // The language watcher is in place as well, and replaces the catalogs.
    const QJsonObject &afterChange = run.snapshots.at(2);
    QCOMPARE(::translators(afterChange), 2);
    QCOMPARE(afterChange.value(QLatin1String("battery")).toString(), QStringLiteral("Batterie"));
}

QTEST_GUILESS_MAIN(TranslationsTest)

#include "tst_translations.moc"
