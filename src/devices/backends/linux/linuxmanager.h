// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_LINUX_LINUXMANAGER_H
#define KALDO_BACKENDS_LINUX_LINUXMANAGER_H

#include "devicestate.h"
#include "mapping.h"
#include "mountwatch.h"
#include "sharedmachine.h"
#include "sources.h"
#include "storageactions.h"

#include <Kaldo/ifaces/devicemanager.h>
#include <Kaldo/ifaces/storagepaths.h>

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QSet>

#include <memory>

struct udev;
struct udev_monitor;

QT_BEGIN_NAMESPACE
class QSocketNotifier;
class QTimer;
QT_END_NAMESPACE

namespace Kaldo
{
namespace Backends
{
namespace Shared
{
template<class Device>
class DevicesByType;
}
namespace Linux
{
class UDisksService;
class UPowerService;

/**
 * One thread's view of the Linux machine: the devices udev knows, the
 * network shares of the mount table and the root for the machine, kept up
 * to date by a udev monitor and a mount-table watch of the thread's own.
 * Where UPower runs, the batteries are UPower's; where UDisks2 runs, it
 * mounts, unmounts and ejects, and its hints tell which volumes to ignore.
 *
 * Events are taken when the thread's event loop sees them and, so that a
 * thread without one never answers from an old state, at the start of
 * every listing. Where no udev daemon runs (a container) the kernel's own
 * events are taken instead of udev's.
 */
class LinuxManager : public Kaldo::Ifaces::DeviceManager, public Kaldo::Ifaces::StoragePaths
{
    Q_OBJECT
    Q_INTERFACES(Kaldo::Ifaces::StoragePaths)

public:
    explicit LinuxManager(QObject *parent = nullptr);
    ~LinuxManager() override;

    QString udiPrefix() override;
    QSet<Kaldo::DeviceInterface::Type> supportedInterfaces() override;
    QStringList allDevices() override;
    QStringList devicesFromQuery(const QString &parentUdi, Kaldo::DeviceInterface::Type type) override;
    QObject *createDevice(const QString &udi) override;
    /** The volume or share whose mount (in this process's mount table) holds @p path, by the nearest mount of all. */
    QString storageAccessFromPath(const QString &path) override;

    /** How often the batteries are read again, for the gauges that send no event. */
    static const int batteryPollInterval = 30000;
    /**
     * How long a thread's first use waits at most for UPower and UDisks2 to
     * tell what they have, in milliseconds; what they tell later comes as
     * changes.
     */
    static const int firstServiceWait = 100;

private:
    // What one udev device made: its source and the UDIs of its devices.
    struct Origin {
        std::shared_ptr<UdevSource> source;
        QStringList udis;
    };

    void openMonitor();
    void enumerate();
    void addRoot();
    void openServices();
    void takeEvents();
    // Brings the devices to what the action on @p udi that UDisks2 says
    // worked changed; false for a mount that shows nowhere.
    bool settleAction(const QString &udi, StorageAction::Kind kind, const QString &mountPoint);
    void takeUevents();
    void takeMountChanges();
    void readMounts();
    void handleUevent(const std::shared_ptr<UdevSource> &source);
    void pollBatteries();

    // What UPower and UDisks2 tell, taken into the context of the mapping.
    void readUPower();
    void readStorageHints();
    // Brings the devices to what changed on the bus, unless an update is
    // under way: then it does so when that update ends.
    void applyServiceChanges();
    void updateBatteries();
    void updateUPowerDevice(const QString &path);
    void updateStorage(const QSet<dev_t> &numbers);

    // The syspaths of the udev devices of @p subsystem that devices were made of.
    QVector<QByteArray> originsOf(const char *subsystem) const;
    // Maps the block devices of @p numbers (all of them for none) again.
    void remapBlocks(const QSet<dev_t> &numbers);

    // Brings the devices of one udev device to what the mapping now makes of it.
    void update(const QByteArray &syspath, std::shared_ptr<UdevSource> source);
    void forget(const QByteArray &syspath);
    void reconcile(QStringList *udis, QVector<DeviceData> devices);
    void updateShares();
    QString parentOf(const QByteArray &syspath) const;

    void add(const DeviceData &data);
    void remove(const QString &udi);

    // Marks an update of the devices; the outermost of nested ones does it.
    class Updating
    {
    public:
        explicit Updating(LinuxManager *manager);
        ~Updating();
        bool outermost() const
        {
            return m_outermost;
        }

    private:
        LinuxManager *m_manager;
        bool m_outermost;
    };

    // What came from the bus and is yet to reach the devices.
    struct ServiceChanges {
        bool batteries = false;
        QSet<QString> upowerDevices;
        bool allStorage = false;
        QSet<dev_t> storage;

        bool any() const
        {
            return batteries || allStorage || !upowerDevices.isEmpty() || !storage.isEmpty();
        }
    };

    bool m_updating = false;
    ServiceChanges m_serviceChanges;
    UPowerService *m_upower = nullptr;
    UDisksService *m_udisks = nullptr;
    StorageActions *m_actions = nullptr;
    // UPower's devices: those that stand for a power supply (by object path,
    // the supply's syspath) and the others, with their properties.
    QHash<QString, QByteArray> m_upowerSupplies;
    QMap<QString, QVariantMap> m_upowerOthers;
    QStringList m_upowerDevices;
    struct udev *m_udev = nullptr;
    udev_monitor *m_monitor = nullptr;
    QSocketNotifier *m_udevNotifier = nullptr;
    MountWatch m_mountWatch;
    QSocketNotifier *m_mountNotifier = nullptr;
    QTimer *m_batteryPoll = nullptr;

    MountTable m_mounts;
    Context m_context;
    // What the managers of all threads share; held while this one lives.
    std::shared_ptr<SharedMachine> m_shared;
    // Every present device, in UDI order: the order of every listing.
    QMap<QString, DeviceState *> m_devices;
    // The same devices by interface type, each list in UDI order, kept by
    // add() and remove() (a device that offers other types goes and comes):
    // a listing by type walks only the devices it lists.
    std::unique_ptr<Shared::DevicesByType<DeviceState>> m_byType;
    QHash<QByteArray, Origin> m_origins;
    QStringList m_shares;
};
}
}
}

#endif
