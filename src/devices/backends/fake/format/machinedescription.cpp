// SPDX-License-Identifier: MIT
#include "fakekey_p.h"
#include "machinedescription_p.h"
#include "machineformat_p.h"
#include "plainmachinereader_p.h"
#include "stringtable_p.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
namespace
{
/**
 * The file behind an open descriptor, as far as a reader can tell one
 * version of it from another: the device and inode it lives on, its size
 * and the time it was last changed.
 */
struct FileVersion {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    qint64 modifiedNs = 0;

    bool operator==(const FileVersion &other) const
    {
        return device == other.device && inode == other.inode && size == other.size && modifiedNs == other.modifiedNs;
    }
};

/** The file at a path, opened as MachineDescription describes, or why it cannot be. */
class OpenedFile
{
public:
    explicit OpenedFile(const QString &path)
    {
        // Files that Qt serves itself (resources, the application's packaged
        // files) are none of those, and have no descriptor: read at once.
        if (!QFileInfo(path).isNativePath()) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                fail(file.exists() ? MachineDescription::Unreadable : MachineDescription::NotFound, file.errorString());
                return;
            }
            m_content = file.readAll();
            if (file.error() != QFileDevice::NoError) {
                fail(MachineDescription::Unreadable, file.errorString());
            }
            return;
        }
        const QByteArray name = QFile::encodeName(path);
        m_fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        struct stat status;
        if (m_fd < 0) {
            // What the path names, for the reason only: a socket, say, is
            // refused by open() itself.
            const int error = errno;
            if (error == ENOENT || error == ENOTDIR) {
                fail(MachineDescription::NotFound);
            } else if (::stat(name.constData(), &status) == 0 && !S_ISREG(status.st_mode)) {
                fail(S_ISDIR(status.st_mode) ? MachineDescription::Directory : MachineDescription::NotRegularFile);
            } else {
                fail(MachineDescription::Unreadable, qt_error_string(error));
            }
            return;
        }
        if (::fstat(m_fd, &status) != 0) {
            fail(MachineDescription::Unreadable, qt_error_string(errno));
            return;
        }
        if (!S_ISREG(status.st_mode)) {
            fail(S_ISDIR(status.st_mode) ? MachineDescription::Directory : MachineDescription::NotRegularFile);
            return;
        }
        m_version.device = quint64(status.st_dev);
        m_version.inode = quint64(status.st_ino);
        m_version.size = qint64(status.st_size);
        m_version.modifiedNs = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
        // The bytes are read into one byte array.
        if (m_version.size > fakeMaximumFileSize) {
            fail(MachineDescription::TooLarge);
        }
    }

    ~OpenedFile()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }

    OpenedFile(const OpenedFile &) = delete;
    OpenedFile &operator=(const OpenedFile &) = delete;

    /** NoFault while the file can be read. */
    MachineDescription::Fault fault() const
    {
        return m_fault;
    }

    QString errorString() const
    {
        return m_errorString;
    }

    /** The version of the file as it was opened; false for a file without a descriptor. */
    bool version(FileVersion *version) const
    {
        *version = m_version;
        return m_fd >= 0 && m_fault == MachineDescription::NoFault;
    }

    /** Every byte the file held when opened; false, with fault(), when it cannot be read. */
    bool read(QByteArray *content)
    {
        if (m_fd < 0) {
            *content = m_content;
            return m_fault == MachineDescription::NoFault;
        }
        content->resize(int(m_version.size));
        const qint64 done = readAt(0, content->data(), m_version.size);
        content->resize(int(qMax<qint64>(done, 0)));
        return done >= 0;
    }

    /** Calls @p consume with the bytes the file held when opened, a piece at a time; false when it cannot be read. */
    template<class Consume>
    bool readPieces(Consume &&consume)
    {
        QByteArray piece(1 << 16, Qt::Uninitialized);
        for (qint64 offset = 0; offset < m_version.size;) {
            const qint64 done = readAt(offset, piece.data(), qMin<qint64>(piece.size(), m_version.size - offset));
            if (done <= 0) {
                return done == 0;
            }
            consume(piece.constData(), done);
            offset += done;
        }
        return true;
    }

private:
    void fail(MachineDescription::Fault fault, const QString &errorString = QString())
    {
        m_fault = fault;
        m_errorString = errorString;
    }

    // Up to @p size bytes from @p offset; fewer when the file has shrunk
    // meanwhile; -1, with fault(), on an error.
    qint64 readAt(qint64 offset, char *data, qint64 size)
    {
        qint64 done = 0;
        while (done < size) {
            const ssize_t read = ::pread(m_fd, data + done, size_t(size - done), off_t(offset + done));
            if (read < 0 && errno == EINTR) {
                continue;
            }
            if (read < 0) {
                fail(MachineDescription::Unreadable, qt_error_string(errno));
                return -1;
            }
            if (read == 0) {
                break; // shrunk meanwhile
            }
            done += read;
        }
        return done;
    }

    int m_fd = -1;
    MachineDescription::Fault m_fault = MachineDescription::NoFault;
    QString m_errorString;
    FileVersion m_version;
    QByteArray m_content;
};

// The devices of a machine description, as the reader tells of its
// elements. Strings are shared through the string table open on the thread.
class DeviceCollector : public MachineHandler
{
public:
    void startDevice(const QString &udi, bool, const MachinePosition &) override
    {
        m_udi = StringTable::share(udi);
        m_properties.clear();
    }

    void property(const QString &key, bool, const QString &text, const MachinePosition &) override
    {
        // A key given again: the later value replaces the earlier one.
        m_properties.insert(StringTable::share(key), StringTable::share(text));
    }

    void surface(const QString &name, const QMap<QString, QString> &attributes, const QString &text, const MachinePosition &) override
    {
        if (name == QLatin1String(fakeLockElement)) {
            m_surface.locked = true;
            m_surface.lockReason = text;
        } else if (name == QLatin1String(fakeBrokenElement)) {
            m_surface.broken = true;
        } else {
            MachineDescription::Event event;
            event.serial = attributes.value(QLatin1String(fakeSerialAttribute)).toLongLong();
            event.text = text;
            if (name == QLatin1String(fakeConditionElement)) {
                event.kind = MachineDescription::Event::Condition;
                event.name = attributes.value(QLatin1String(fakeNameAttribute));
            } else {
                event.kind = MachineDescription::Event::Done;
                FakeAction action;
                if (!fakeActionFromName(attributes.value(QLatin1String(fakeActionAttribute)), &action)) {
                    return;
                }
                event.action = int(action);
                const auto error = attributes.constFind(QLatin1String(fakeErrorAttribute));
                event.error = error == attributes.constEnd() ? Kaldo::NoError : Kaldo::ErrorType(fakeErrorWords.lookup(*error));
            }
            if (event.serial > 0) {
                m_surface.events.append(event);
            }
        }
        m_hasSurface = true;
    }

    void endDevice() override
    {
        if (!m_properties.isEmpty()) {
            if (m_hasSurface) {
                m_surfaces.insert(m_devices.size(), m_surface);
            }
            m_devices.append({m_udi, m_properties});
        }
        m_properties.clear();
        m_surface = MachineDescription::Surface();
        m_hasSurface = false;
    }

    QVector<MachineDescription::Device> takeDevices()
    {
        return std::exchange(m_devices, {});
    }

    QHash<int, MachineDescription::Surface> takeSurfaces()
    {
        return std::exchange(m_surfaces, {});
    }

private:
    QString m_udi;
    QMap<QString, QVariant> m_properties;
    MachineDescription::Surface m_surface;
    bool m_hasSurface = false;
    QVector<MachineDescription::Device> m_devices;
    QHash<int, MachineDescription::Surface> m_surfaces;
};

/**
 * The digest by which two versions of a file with the same metadata are told
 * apart: the bytes eight at a time, each word mixed in by a multiplication.
 * Not a defence against a file made to collide, but two different files
 * collide about as often as two random 64-bit numbers; and it reads some
 * 1.5 bytes per cycle, where a cryptographic digest of a large file would
 * cost more than half of what a second thread saves by not parsing it.
 */
class Digest
{
public:
    /** Adds @p size bytes; every call but the last must add a multiple of 8 (OpenedFile's pieces are). */
    void add(const char *data, qint64 size)
    {
        m_size += quint64(size);
        const char *const end = data + (size & ~qint64(7));
        for (; data < end; data += 8) {
            quint64 word;
            std::memcpy(&word, data, 8);
            mix(word);
        }
        if (size & 7) {
            quint64 word = 0;
            std::memcpy(&word, end, size_t(size & 7));
            mix(word);
        }
    }

    quint64 result() const
    {
        quint64 h = m_state ^ m_size;
        h = (h ^ (h >> 33)) * 0xff51afd7ed558ccdULL;
        return h ^ (h >> 33);
    }

private:
    void mix(quint64 word)
    {
        m_state = (m_state ^ word) * 0x9e3779b97f4a7c15ULL;
        m_state ^= m_state >> 29;
    }

    quint64 m_state = 0x6a09e667f3bcc909ULL;
    quint64 m_size = 0;
};

/**
 * The machine descriptions that the process has read, by the file they came
 * from, for as long as somebody holds one: a reader whose file has the
 * version of one read before gets that, without parsing. A thread that meets
 * the file while another reads it waits for that read. The one lock of the
 * library: managers belong to their threads, but the threads may share what
 * they read.
 *
 * The version is the file's device, inode, size and modification time, as
 * the open descriptor has them, and then the digest of its bytes: a file
 * system stamps modifications with a coarse clock, and a file written
 * again within one of its ticks, at the same size, has the same metadata.
 */
class SharedDescriptions
{
public:
    /** The description of @p file, shared or made by @p parse, which gives the digest of the bytes it parsed. */
    template<class Parse>
    QSharedPointer<const MachineDescription> take(const FileVersion &version, OpenedFile &file, Parse &&parse)
    {
        const Key key{version.device, version.inode};
        std::unique_lock<std::mutex> locker(m_mutex);
        for (;;) {
            auto it = m_entries.find(key);
            if (it == m_entries.end() || !(it->version == version)) {
                break;
            }
            if (!it->reading) {
                const QSharedPointer<const MachineDescription> machine = it->machine.toStrongRef();
                if (!machine) {
                    break;
                }
                const quint64 expected = it->digest;
                locker.unlock();
                Digest digest;
                if (file.readPieces([&digest](const char *data, qint64 size) { digest.add(data, size); }) && digest.result() == expected) {
                    return machine;
                }
                // Another version after all.
                locker.lock();
                break;
            }
            m_read.wait(locker);
        }
        // Entries whose descriptions everybody has let go of go now.
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            if (!it->reading && it->machine.isNull()) {
                it = m_entries.erase(it);
            } else {
                ++it;
            }
        }
        m_entries.insert(key, Entry{version, true, {}, 0});
        locker.unlock();

        quint64 digest = 0;
        const QSharedPointer<const MachineDescription> machine = parse(&digest);

        locker.lock();
        Entry &entry = m_entries[key];
        entry.reading = false;
        entry.machine = machine;
        entry.digest = digest;
        m_read.notify_all();
        return machine;
    }

private:
    using Key = QPair<quint64, quint64>;
    struct Entry {
        FileVersion version;
        bool reading;
        QWeakPointer<const MachineDescription> machine;
        quint64 digest;
    };

    // The standard library's, which ThreadSanitizer sees (it cannot see
    // into Qt's locks).
    std::mutex m_mutex;
    std::condition_variable m_read;
    QHash<Key, Entry> m_entries;
};

Q_GLOBAL_STATIC(SharedDescriptions, sharedDescriptions)

// UTF-16 and UTF-32 texts hold NUL bytes; they announce themselves with a
// byte order mark.
bool isUnicodeWithNulBytes(const QByteArray &content)
{
    return content.startsWith("\xff\xfe") || content.startsWith("\xfe\xff") || content.startsWith(QByteArray("\x00\x00\xfe\xff", 4));
}
}

QSharedPointer<const MachineDescription> MachineDescription::read(const QString &path)
{
    OpenedFile file(path);
    const auto parse = [&file](quint64 *digest) {
        auto machine = QSharedPointer<MachineDescription>::create();
        QByteArray content;
        if (!file.read(&content)) {
            machine->fail(file.fault(), file.errorString());
            return machine;
        }
        Digest bytes;
        bytes.add(content.constData(), content.size());
        *digest = bytes.result();
        // A plain document (as machine descriptions are) is read fast; any
        // other goes to the reader, whose parser decides every refusal.
        if (readPlainMachineDescription(content, &machine->m_devices)) {
            return machine;
        }
        // Repeated keys and values are kept once.
        const StringTable strings;
        DeviceCollector collector;
        machine->parse(std::move(content), collector);
        if (machine->isLoaded()) {
            machine->m_devices = collector.takeDevices();
            machine->m_surfaces = collector.takeSurfaces();
        }
        return machine;
    };
    if (file.fault() != NoFault) {
        auto machine = QSharedPointer<MachineDescription>::create();
        machine->fail(file.fault(), file.errorString());
        return machine;
    }
    // The same version of the file, held by anybody, is not parsed again;
    // anything else is parsed here.
    FileVersion version;
    if (file.version(&version)) {
        return sharedDescriptions->take(version, file, parse);
    }
    quint64 digest;
    return parse(&digest);
}

MachineDescription MachineDescription::walk(const QString &path, MachineHandler &handler, QByteArray *content)
{
    MachineDescription machine;
    OpenedFile file(path);
    QByteArray bytes;
    if (file.fault() != NoFault || !file.read(&bytes)) {
        machine.fail(file.fault(), file.errorString());
        return machine;
    }
    if (content) {
        *content = bytes;
    }
    machine.parse(std::move(bytes), handler);
    return machine;
}

MachineDescription MachineDescription::walkContent(const QByteArray &content, MachineHandler &handler)
{
    MachineDescription machine;
    machine.parse(content, handler);
    return machine;
}

MachineDescription::Device MachineDescription::readDevice(const QDomElement &element)
{
    DeviceCollector collector;
    MachineReader(collector).readDevice(element);
    const QVector<Device> devices = collector.takeDevices();
    return devices.isEmpty() ? Device() : devices.first();
}

void MachineDescription::parse(QByteArray content, MachineHandler &handler)
{
    // The same bytes, shared, for the reason of a fault.
    const QByteArray bytes = content;
    MachineReader reader(handler);
    if (reader.read(std::move(content))) {
        return;
    }
    // The library loads a NUL byte into a value as it is; a file that holds
    // one and does not parse is most likely no text at all.
    if (bytes.contains('\0') && !isUnicodeWithNulBytes(bytes)) {
        fail(NotText);
    } else if (reader.fault() == MachineReader::TooDeep) {
        fail(TooDeep);
        m_errorPosition = reader.errorPosition();
    } else {
        fail(NotWellFormed, reader.errorString());
        m_errorPosition = reader.errorPosition();
    }
}

void MachineDescription::fail(Fault fault, const QString &errorString)
{
    m_fault = fault;
    m_errorString = errorString;
}
}
}
}
