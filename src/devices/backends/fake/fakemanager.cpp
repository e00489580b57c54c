// SPDX-License-Identifier: MIT
#include <Kaldo/backends/fake/fakedevice.h>
#include <Kaldo/backends/fake/fakemanager.h>

#include "fakekey_p.h"
#include "machineformat_p.h"
#include "machinereader_p.h"
#include "stringtable_p.h"

#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QVector>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The load messages, enabled at every level as the default category is, so
// that "kaldo.fake.debug=false" silences the note on each load.
Q_LOGGING_CATEGORY(KALDO_FAKE_LOG, "kaldo.fake")

namespace Kaldo
{
namespace Backends
{
namespace Fake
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

/**
 * The machine description at a path, opened. The path is opened without
 * waiting (opening a FIFO for reading waits for a writer) and decided on by
 * what was opened, not by what the path named when somebody looked at it:
 * anything but a regular file (a FIFO, a pipe, a device such as /dev/zero, a
 * directory) is refused. No more bytes are read than the file held when it
 * was opened. A file larger than a byte array holds yields no bytes, which
 * no document is made of.
 */
class MachineFile
{
public:
    explicit MachineFile(const QString &path)
    {
        // Files that Qt serves itself (resources, the application's packaged
        // files) are none of those, and have no descriptor: read at once.
        if (!QFileInfo(path).isNativePath()) {
            QFile file(path);
            m_open = file.open(QIODevice::ReadOnly);
            if (m_open) {
                m_content = file.readAll();
            }
            return;
        }
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        struct stat status;
        if (m_fd < 0 || ::fstat(m_fd, &status) != 0 || !S_ISREG(status.st_mode)) {
            return;
        }
        m_open = true;
        m_version.device = quint64(status.st_dev);
        m_version.inode = quint64(status.st_ino);
        m_version.size = qint64(status.st_size);
        m_version.modifiedNs = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    }

    ~MachineFile()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }

    MachineFile(const MachineFile &) = delete;
    MachineFile &operator=(const MachineFile &) = delete;

    bool isOpen() const
    {
        return m_open;
    }

    /** The version of the file as it was opened; false for a file without a descriptor. */
    bool version(FileVersion *version) const
    {
        *version = m_version;
        return m_fd >= 0 && m_open;
    }

    /** Every byte the file held when opened; false when it cannot be read. */
    bool read(QByteArray *content)
    {
        if (m_fd < 0) {
            *content = m_content;
            return m_open;
        }
        if (m_version.size > fakeMaximumFileSize) {
            content->clear();
            return true;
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
    // Up to @p size bytes from @p offset; fewer when the file has shrunk
    // meanwhile; -1 on an error.
    qint64 readAt(qint64 offset, char *data, qint64 size)
    {
        qint64 done = 0;
        while (done < size) {
            const ssize_t read = ::pread(m_fd, data + done, size_t(size - done), off_t(offset + done));
            if (read < 0 && errno == EINTR) {
                continue;
            }
            if (read < 0) {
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
    bool m_open = false;
    FileVersion m_version;
    QByteArray m_content;
};

/**
 * What a machine description holds for the fake manager: the devices of its
 * device elements that set a property, in document order (a UDI given again
 * is there again, and replaces the earlier device when loaded), or nothing
 * when the file does not load. Never changed once made, so the managers of
 * several threads build their devices from one, sharing its property maps.
 */
struct ParsedMachine {
    // False when the file, once open, could not be read.
    bool readable = true;
    bool loaded = false;
    QVector<QPair<QString, QMap<QString, QVariant>>> devices;
    // The digest of the bytes it was read from.
    quint64 digest = 0;
};

namespace
{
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

    void endDevice() override
    {
        if (!m_properties.isEmpty()) {
            m_devices.append({m_udi, m_properties});
        }
        m_properties.clear();
    }

    QVector<QPair<QString, QMap<QString, QVariant>>> takeDevices()
    {
        return std::exchange(m_devices, {});
    }

private:
    QString m_udi;
    QMap<QString, QVariant> m_properties;
    QVector<QPair<QString, QMap<QString, QVariant>>> m_devices;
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
    /** Adds @p size bytes; every call but the last must add a multiple of 8 (MachineFile's pieces are). */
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

QSharedPointer<const ParsedMachine> parseMachine(MachineFile &file)
{
    auto machine = QSharedPointer<ParsedMachine>::create();
    DeviceCollector collector;
    // Repeated keys and values are kept once.
    const StringTable strings;
    QByteArray content;
    if (!file.read(&content)) {
        machine->readable = false;
        return machine;
    }
    Digest digest;
    digest.add(content.constData(), content.size());
    machine->digest = digest.result();
    machine->loaded = MachineReader(collector).read(std::move(content));
    if (machine->loaded) {
        machine->devices = collector.takeDevices();
    }
    return machine;
}

/**
 * The machine descriptions that the managers of the process have read, by
 * the file they came from, for as long as a manager holds one: a manager
 * whose file has the version of one read before builds its devices from
 * that, without parsing. A thread that meets the file while another reads
 * it waits for that read. The one lock of the library: managers belong to
 * their threads, but the threads may share what they read.
 *
 * The version is the file's device, inode, size and modification time, as
 * the open descriptor has them, and then the digest of its bytes: a file
 * system stamps modifications with a coarse clock, and a file written
 * again within one of its ticks, at the same size, has the same metadata.
 */
class SharedMachines
{
public:
    QSharedPointer<const ParsedMachine> take(const FileVersion &version, MachineFile &file)
    {
        const Key key{version.device, version.inode};
        std::unique_lock<std::mutex> locker(m_mutex);
        for (;;) {
            auto it = m_entries.find(key);
            if (it == m_entries.end() || !(it->version == version)) {
                break;
            }
            if (!it->reading) {
                const QSharedPointer<const ParsedMachine> machine = it->machine.toStrongRef();
                if (!machine) {
                    break;
                }
                locker.unlock();
                Digest digest;
                if (file.readPieces([&digest](const char *data, qint64 size) { digest.add(data, size); }) && digest.result() == machine->digest) {
                    return machine;
                }
                // Another version after all.
                locker.lock();
                break;
            }
            m_read.wait(locker);
        }
        // Entries whose machines every manager has let go of go now.
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            if (!it->reading && it->machine.isNull()) {
                it = m_entries.erase(it);
            } else {
                ++it;
            }
        }
        m_entries.insert(key, Entry{version, true, {}});
        locker.unlock();

        const QSharedPointer<const ParsedMachine> machine = parseMachine(file);

        locker.lock();
        Entry &entry = m_entries[key];
        entry.reading = false;
        entry.machine = machine;
        m_read.notify_all();
        return machine;
    }

private:
    using Key = QPair<quint64, quint64>;
    struct Entry {
        FileVersion version;
        bool reading;
        QWeakPointer<const ParsedMachine> machine;
    };

    // The standard library's, which ThreadSanitizer sees (it cannot see
    // into Qt's locks).
    std::mutex m_mutex;
    std::condition_variable m_read;
    QHash<Key, Entry> m_entries;
};

Q_GLOBAL_STATIC(SharedMachines, sharedMachines)
}

FakeManager::FakeManager(QObject *parent, const QString &xmlFile)
    : Kaldo::Ifaces::DeviceManager(parent)
    , m_machineFile(xmlFile)
{
    parseMachineFile();

    for (Kaldo::DeviceInterface::Type type : fakeInterfaceTypes()) {
        m_supportedTypes.insert(type);
    }
}

FakeManager::~FakeManager()
{
    qDeleteAll(m_presentDevices);
}

QString FakeManager::udiPrefix()
{
    return fakeUdiPrefix();
}

QSet<Kaldo::DeviceInterface::Type> FakeManager::supportedInterfaces()
{
    return m_supportedTypes;
}

QStringList FakeManager::allDevices()
{
    return m_presentDevices.keys();
}

template<class Fn>
void FakeManager::forEachListed(const QString &parentUdi, Kaldo::DeviceInterface::Type type, Fn &&fn)
{
    for (auto it = m_presentDevices.constBegin(); it != m_presentDevices.constEnd(); ++it) {
        FakeDevice *device = it.value();
        if (!parentUdi.isEmpty() && DeviceKeys::parent.readString(device) != parentUdi) {
            continue;
        }
        if (type != Kaldo::DeviceInterface::Unknown && !device->queryDeviceInterface(type)) {
            continue;
        }
        fn(it.key(), device);
    }
}

QStringList FakeManager::devicesFromQuery(const QString &parentUdi, Kaldo::DeviceInterface::Type type)
{
    if (parentUdi.isEmpty() && type == Kaldo::DeviceInterface::Unknown) {
        return allDevices();
    }
    QStringList result;
    forEachListed(parentUdi, type, [&result](const QString &udi, FakeDevice *) { result.append(udi); });
    return result;
}

QObject *FakeManager::createDevice(const QString &udi)
{
    const FakeDevice *device = m_presentDevicesByUdi.value(udi);
    return device ? new FakeDevice(*device) : nullptr;
}

FakeDevice *FakeManager::deviceByUdi(const QString &udi)
{
    return m_presentDevicesByUdi.value(udi);
}

QObject *FakeManager::visitDevices(QObject *device, const QString &parentUdi, Kaldo::DeviceInterface::Type type, const Visit &visit)
{
    auto *copy = qobject_cast<FakeDevice *>(device);
    if (device && !copy) {
        return device;
    }
    // The walk of devicesFromQuery(), which lists every device at most once.
    forEachListed(parentUdi, type, [&copy, &visit](const QString &udi, FakeDevice *present) {
        if (copy) {
            copy->shareStateOf(*present);
        } else {
            copy = new FakeDevice(*present);
        }
        visit(udi, copy);
    });
    return copy;
}

void FakeManager::plug(const QString &udi)
{
    if (!m_unpluggedDevices.contains(udi)) {
        return;
    }
    const QMap<QString, QVariant> properties = m_unpluggedDevices.take(udi);
    FakeDevice *device = new FakeDevice(udi, properties);
    m_presentDevices.insert(udi, device);
    m_presentDevicesByUdi.insert(udi, device);
    emit deviceAdded(udi);
}

void FakeManager::unplug(const QString &udi)
{
    FakeDevice *device = m_presentDevices.take(udi);
    m_presentDevicesByUdi.remove(udi);
    if (!device) {
        return;
    }
    m_unpluggedDevices.insert(udi, device->allProperties());
    emit deviceRemoved(udi);
    delete device;
}

void FakeManager::parseMachineFile()
{
    MachineFile machineFile(m_machineFile);
    if (!machineFile.isOpen()) {
        qCWarning(KALDO_FAKE_LOG) << Q_FUNC_INFO << "Error while opening " << m_machineFile;
        return;
    }

    // The same version of the file, read by any manager that still holds
    // it, is not parsed again; anything else is parsed by this one. A file
    // that cannot be read once open yields no document.
    FileVersion version;
    const QSharedPointer<const ParsedMachine> machine =
        machineFile.version(&version) ? sharedMachines->take(version, machineFile) : parseMachine(machineFile);
    if (!machine->readable) {
        qCWarning(KALDO_FAKE_LOG) << Q_FUNC_INFO << "Error while opening " << m_machineFile;
        return;
    }
    if (!machine->loaded) {
        qCWarning(KALDO_FAKE_LOG) << Q_FUNC_INFO << "Error while creating the QDomDocument.";
        return;
    }
    m_machine = machine;

    qCDebug(KALDO_FAKE_LOG) << Q_FUNC_INFO << "Parsing fake computer XML: " << m_machineFile;

    // Equal interface lists of this thread's devices are split once.
    const StringTable strings;
    for (const auto &entry : machine->devices) {
        const QString &udi = entry.first;
        FakeDevice *device = new FakeDevice(udi, entry.second);
        // One search finds the entry or the place of a new one. A replaced
        // device goes as if unplugged: the frontend holds copies that share
        // its state, and would otherwise go on showing a device that the
        // manager no longer has. Nobody outside holds the manager's own
        // object, so it can go at once.
        // A file listing its devices in UDI order (most do) appends each.
        const auto place = m_presentDevices.isEmpty() || m_presentDevices.lastKey() < udi ? m_presentDevices.end() : m_presentDevices.lowerBound(udi);
        if (place != m_presentDevices.end() && place.key() == udi) {
            FakeDevice *replaced = place.value();
            m_presentDevices.erase(place);
            m_presentDevicesByUdi.remove(udi);
            emit deviceRemoved(udi);
            delete replaced;
            m_presentDevices.insert(udi, device);
        } else {
            m_presentDevices.insert(QMap<QString, FakeDevice *>::const_iterator(place), udi, device);
        }
        m_presentDevicesByUdi.insert(udi, device);
        // A device unplugged before this load is present again from the
        // file; its kept properties would let plug() make a second object
        // for the present UDI, leaking the one the file made.
        m_unpluggedDevices.remove(udi);
        emit deviceAdded(udi);
    }
}

FakeDevice *FakeManager::parseDeviceElement(const QDomElement &element)
{
    DeviceCollector collector;
    MachineReader(collector).readDevice(element);
    const auto devices = collector.takeDevices();
    return devices.isEmpty() ? nullptr : new FakeDevice(devices.first().first, devices.first().second);
}
}
}
}
