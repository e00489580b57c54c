// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_FAKE_FAKEDEVICE_H
#define KALDO_BACKENDS_FAKE_FAKEDEVICE_H

#include <Kaldo/deviceinterface.h>
#include <Kaldo/ifaces/device.h>

#include <QtCore/QMap>
#include <QtCore/QSharedPointer>
#include <QtCore/QVariant>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
class FakeDeviceInterface;

/**
 * A device of the fake backend: the property store that every fake interface
 * reads, plus a test surface (property changes, lock, broken flag,
 * conditions) reached by name through the meta-object system. Copies share
 * one state, so a change through any copy is seen and signalled by all.
 */
class KALDOCORE_EXPORT FakeDevice : public Kaldo::Ifaces::Device
{
    Q_OBJECT

public:
    class Private;

    /**
     * The actions of a device's interfaces that a real backend answers with
     * a request and a completion signal: a storage access's setup and
     * teardown, an optical drive's eject. A fake device answers them so
     * where its machine description asks for it (the keys setupDelay,
     * setupError, setupMessage and their like).
     */
    enum Action {
        Setup,
        Teardown,
        Eject,
    };

    /** A device with a state of its own: unlocked, not broken, holding @p propertyMap. */
    FakeDevice(const QString &udi, const QMap<QString, QVariant> &propertyMap);
    /** A copy that shares the state of @p device. */
    FakeDevice(const FakeDevice &device);
    ~FakeDevice() override;

public Q_SLOTS:
    QString udi() override;
    QString parentUdi() override;
    QString vendor() override;
    QString product() override;
    QString icon() override;
    QStringList emblems() override;
    QString description() override;

    /** The stored value of @p key; an invalid variant when absent. */
    virtual QVariant property(const QString &key) const;
    virtual QMap<QString, QVariant> allProperties() const;
    virtual bool propertyExists(const QString &key) const;
    /** Stores @p value and signals the change; false, and nothing stored, when broken. */
    virtual bool setProperty(const QString &key, const QVariant &value);
    /** Removes @p key and signals it; false when broken or absent. */
    virtual bool removeProperty(const QString &key);
    /** Takes the lock; false when broken or already locked. */
    virtual bool lock(const QString &reason);
    /** Releases the lock; false when broken or not locked. */
    virtual bool unlock();
    virtual bool isLocked() const;
    /** The reason given to lock(); empty while unlocked. */
    virtual QString lockReason() const;
    /**
     * A broken device refuses setProperty(), removeProperty(), lock() and
     * unlock(), and its storage access refuses setup and teardown. No signal.
     */
    void setBroken(bool broken);
    bool isBroken() const;
    /** Emits conditionRaised() on every copy of this device. */
    void raiseCondition(const QString &condition, const QString &reason);

public:
    /** True when the "interfaces" property names @p type (GenericInterface always). */
    bool queryDeviceInterface(const Kaldo::DeviceInterface::Type &type) override;
    /**
     * A new fake interface object for @p type, a child of this device; null
     * when the device does not offer the type or it has no fake class.
     */
    QObject *createDeviceInterface(const Kaldo::DeviceInterface::Type &type) override;

Q_SIGNALS:
    /** One entry per changed key, with its GenericInterface::PropertyChange code. */
    void propertyChanged(const QMap<QString, int> &changes);
    void conditionRaised(const QString &condition, const QString &reason);

private:
    // From now on a copy of @p device (for FakeManager::visitDevices()).
    void shareStateOf(const FakeDevice &device);
    // Starts @p action as a real backend would (see Action); false when the
    // same action is under way on the device.
    bool startAction(Action action);
    // What setProperty(), removeProperty(), lock() and unlock() do once the
    // device takes the change: also for the manager, whose watched machine
    // description changes a device that is broken to the application.
    void storeProperty(const QString &key, const QVariant &value);
    void dropProperty(const QString &key);
    void setLockState(bool locked, const QString &reason);
    friend class FakeManager;
    friend class FakeDeviceInterface;

    QSharedPointer<Private> d;
};
}
}
}

#endif
