// SPDX-License-Identifier: MIT
// The store of machine descriptions: why a file yields no device, the same
// reason whether it is read for its devices or walked by a handler, and one
// parse of a file that a reader holds, whoever reads it next.

#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakemanager.h>

#include "machinedescription_p.h"
#include "machineformat_p.h"

#include "kaldotest.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <cstring>

#include <fcntl.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using Kaldo::Backends::Fake::FakeManager;
using Kaldo::Backends::Fake::MachineDescription;
using Kaldo::Backends::Fake::MachineHandler;
using Kaldo::Backends::Fake::MachinePosition;

Q_DECLARE_METATYPE(MachineDescription::Fault)

namespace
{
const QString prefix = QStringLiteral("/org/zorv/kaldo/fakehw/");

bool write(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

QByteArray machine(const QByteArray &name)
{
    return "<machine><device udi=\"/org/zorv/kaldo/fakehw/d\"><property key=\"name\">" + name + "</property></device></machine>";
}

// What a handler sees of the bytes when the first call reaches it.
class ContentWatcher : public MachineHandler
{
public:
    explicit ContentWatcher(const QByteArray &content)
        : m_content(content)
    {
    }

    void root(const QString &, const MachinePosition &) override
    {
        seen = m_content;
    }

    QByteArray seen;

private:
    const QByteArray &m_content;
};
}

class MachineDescriptionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void faults_data();
    void faults();
    void walkHasTheBytesFirst();
    void heldDescriptionsAreShared();
    void aManagerBuildsFromWhatAReaderHolds();

private:
    QTemporaryDir m_dir;
};

void MachineDescriptionTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void MachineDescriptionTest::faults_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<MachineDescription::Fault>("fault");
    QTest::addColumn<QString>("errorString");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");

    const auto file = [this](const char *name, const QByteArray &content) {
        const QString path = m_dir.filePath(QLatin1String(name));
        return write(path, content) ? path : QString();
    };

    QTest::newRow("a description") << file("good.xml", machine("Disk")) << MachineDescription::NoFault << QString() << 0 << 0;
    // Qt 5's parser takes a NUL byte, and the library keeps it; Qt 6's
    // refuses it, as a byte of no text.
    QTest::newRow("a NUL byte in a value") << file("nul.xml", machine(QByteArray("a\0b", 3)))
                                           << KaldoTest::byQt(MachineDescription::NoFault, MachineDescription::NotText) << QString() << 0 << 0;
    QTest::newRow("missing") << m_dir.filePath(QStringLiteral("missing.xml")) << MachineDescription::NotFound << QString() << 0 << 0;
    QTest::newRow("below a file") << file("plain.xml", machine("Disk")) + QStringLiteral("/machine.xml") << MachineDescription::NotFound << QString() << 0 << 0;
    QTest::newRow("a directory") << m_dir.path() << MachineDescription::Directory << QString() << 0 << 0;
    QTest::newRow("a device") << QStringLiteral("/dev/null") << MachineDescription::NotRegularFile << QString() << 0 << 0;

    const QString fifo = m_dir.filePath(QStringLiteral("fifo.xml"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QTest::newRow("a FIFO without writer") << fifo << MachineDescription::NotRegularFile << QString() << 0 << 0;

    // A socket, which open() itself refuses (where its path fits an address).
    const QString socketPath = m_dir.filePath(QStringLiteral("socket.xml"));
    const QByteArray encoded = QFile::encodeName(socketPath);
    sockaddr_un address = {};
    if (size_t(encoded.size()) < sizeof(address.sun_path)) {
        const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(listener >= 0);
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
        QCOMPARE(::bind(listener, reinterpret_cast<const sockaddr *>(&address), sizeof(address)), 0);
        ::close(listener);
        QTest::newRow("a socket") << socketPath << MachineDescription::NotRegularFile << QString() << 0 << 0;
    }

    if (::geteuid() != 0) {
        const QString locked = file("locked.xml", machine("Disk"));
        QVERIFY(QFile::setPermissions(locked, QFileDevice::WriteOwner));
        QTest::newRow("unreadable") << locked << MachineDescription::Unreadable << QStringLiteral("Permission denied") << 0 << 0;
    }

    // More than one byte array holds: a sparse file, whose size costs nothing.
    const QString huge = m_dir.filePath(QStringLiteral("huge.xml"));
    QFile hugeFile(huge);
    QVERIFY(hugeFile.open(QIODevice::WriteOnly) && hugeFile.resize(Kaldo::Backends::Fake::fakeMaximumFileSize + 1));
    hugeFile.close();
    QTest::newRow("too large") << huge << MachineDescription::TooLarge << QString() << 0 << 0;

    QTest::newRow("binary") << file("binary.xml", QByteArray("<machine>\x00\x01\x02\xff</machine>", 24)) << MachineDescription::NotText << QString() << 0 << 0;
    // UTF-16 holds NUL bytes, and says so with its byte order mark: a fault of its markup.
    QTest::newRow("UTF-16 that does not parse") << file("utf16.xml", QByteArray("\xff\xfe<\0m\0>\0", 8)) << MachineDescription::NotWellFormed
                                                << KaldoTest::byQt(QStringLiteral("unexpected end of file"), QStringLiteral("Premature end of document."))
                                                << 1 << KaldoTest::byQt(4, 3);
    QTest::newRow("empty") << file("empty.xml", QByteArray()) << MachineDescription::NotWellFormed
                           << KaldoTest::byQt(QStringLiteral("unexpected end of file"), QStringLiteral("Premature end of document.")) << 1
                           << KaldoTest::byQt(1, 0);
    QTest::newRow("not well-formed") << file("malformed.xml", "<machine>\n  <device udi=\"x\">\n</machine>\n") << MachineDescription::NotWellFormed
                                     << KaldoTest::byQt(QStringLiteral("tag mismatch"), QStringLiteral("Opening and ending tag mismatch.")) << 3 << 10;
    const int depth = Kaldo::Backends::Fake::fakeMaximumElementDepth + 1;
    QTest::newRow("too deep") << file("deep.xml", QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth)) << MachineDescription::TooDeep
                              << QString() << 1 << 1;
}

void MachineDescriptionTest::faults()
{
    QFETCH(QString, path);
    QFETCH(MachineDescription::Fault, fault);
    QFETCH(QString, errorString);
    QFETCH(int, line);
    QFETCH(int, column);

    const QSharedPointer<const MachineDescription> read = MachineDescription::read(path);
    QVERIFY(read);
    QCOMPARE(read->fault(), fault);
    QCOMPARE(read->isLoaded(), fault == MachineDescription::NoFault);
    QCOMPARE(read->errorString(), errorString);
    QCOMPARE(read->errorPosition().line, line);
    QCOMPARE(read->errorPosition().column, column);
    QCOMPARE(read->devices().size(), fault == MachineDescription::NoFault ? 1 : 0);

    // Walked by a handler of its own, the file has the same reason.
    MachineHandler nothing;
    const MachineDescription walked = MachineDescription::walk(path, nothing);
    QCOMPARE(walked.fault(), fault);
    QCOMPARE(walked.errorString(), errorString);
    QCOMPARE(walked.errorPosition().line, line);
    QCOMPARE(walked.errorPosition().column, column);
    QVERIFY(walked.devices().isEmpty());
}

// The checker places its findings in the text as the reader goes.
void MachineDescriptionTest::walkHasTheBytesFirst()
{
    const QString path = m_dir.filePath(QStringLiteral("walked.xml"));
    QVERIFY(write(path, machine("Disk")));
    QByteArray content;
    ContentWatcher watcher(content);
    QVERIFY(MachineDescription::walk(path, watcher, &content).isLoaded());
    QCOMPARE(watcher.seen, machine("Disk"));
    QCOMPARE(content, machine("Disk"));
}

void MachineDescriptionTest::heldDescriptionsAreShared()
{
    const QString path = m_dir.filePath(QStringLiteral("shared.xml"));
    QVERIFY(write(path, machine("first")));
    QSharedPointer<const MachineDescription> first = MachineDescription::read(path);
    QCOMPARE(first->devices().value(0).second.value(QStringLiteral("name")).toString(), QStringLiteral("first"));
    QCOMPARE(MachineDescription::read(path), first);

    // Written again at the same size and stamped with its old time: the
    // bytes tell the versions apart.
    struct stat before;
    QVERIFY(::stat(QFile::encodeName(path).constData(), &before) == 0);
    QVERIFY(write(path, machine("other")));
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0);
    QSharedPointer<const MachineDescription> other = MachineDescription::read(path);
    QVERIFY(other != first);
    QCOMPARE(other->devices().value(0).second.value(QStringLiteral("name")).toString(), QStringLiteral("other"));
    QCOMPARE(first->devices().value(0).second.value(QStringLiteral("name")).toString(), QStringLiteral("first"));

    // The store keeps no description alive: once let go, a file is parsed anew.
    const QWeakPointer<const MachineDescription> gone = other;
    first.reset();
    other.reset();
    QVERIFY(gone.isNull());
    QCOMPARE(MachineDescription::read(path)->devices().value(0).second.value(QStringLiteral("name")).toString(), QStringLiteral("other"));
}

// What kaldo-hardware does: it reads the file to explain a fault, holds the
// description, and the fake manager it makes builds its devices from it.
void MachineDescriptionTest::aManagerBuildsFromWhatAReaderHolds()
{
    const QString path = m_dir.filePath(QStringLiteral("held.xml"));
    QVERIFY(write(path, machine("held")));
    const QSharedPointer<const MachineDescription> held = MachineDescription::read(path);
    QVERIFY(held->isLoaded());

    FakeManager manager(nullptr, path);
    Kaldo::Backends::Fake::FakeDevice *device = manager.deviceByUdi(prefix + QStringLiteral("d"));
    QVERIFY(device);
    QVERIFY(device->allProperties().isSharedWith(held->devices().value(0).second));
}

QTEST_GUILESS_MAIN(MachineDescriptionTest)

#include "tst_machinedescription.moc"
