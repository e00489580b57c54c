// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_FAKE_FAKEDEVICE_P_H
#define KALDO_BACKENDS_FAKE_FAKEDEVICE_P_H

#include <Kaldo/backends/fake/fakedevice.h>

#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>
#include <QtCore/QStringList>
#include <QtCore/QVarLengthArray>

QT_BEGIN_NAMESPACE
class QTimer;
QT_END_NAMESPACE

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
class FakeDeviceInterface;
class FakeManager;

// The state shared by every copy of one fake device.
class Q_DECL_HIDDEN FakeDevice::Private : public QObject, public QEnableSharedFromThis<FakeDevice::Private>
{
    Q_OBJECT

public:
    Private(const QString &udi, const QMap<QString, QVariant> &properties);

    /** The stored value of @p key, as the key descriptors read a source. */
    QVariant property(const QString &key) const
    {
        return properties.value(key);
    }

    QString udi;
    QMap<QString, QVariant> properties;
    QStringList interfaceNames;
    bool locked = false;
    QString lockReason;
    bool broken = false;

    /**
     * Which named types (bit n for the value n, up to the last type)
     * interfaceNames names, worked out once: interfaceNames never changes,
     * and every listing by type asks every device. Values beyond are looked
     * up in interfaceNames itself.
     */
    quint32 offeredTypes = 0;

    /**
     * Every device object that shares this state, in the order they were
     * made. The state passes its signals on to each of them itself: a
     * connection of every copy to this record was most of the cost of
     * making a copy, and copies are made by the thousand (one for each
     * device record of the frontend) while signals are rare.
     */
    QVarLengthArray<FakeDevice *, 2> devices;

    void attach(FakeDevice *device);
    void detach(FakeDevice *device);

    /** Emits propertyChanged() here, then on every device that shares the state. */
    void announcePropertyChanged(const QMap<QString, int> &changes);
    /** Emits conditionRaised() here, then on every device that shares the state. */
    void announceConditionRaised(const QString &condition, const QString &reason);

    /**
     * The manager that made the device, which takes an optical drive's disc
     * away when it is ejected. Null for a device made without one.
     */
    QPointer<FakeManager> manager;

    /** The timer of the outcome of each action under way, by FakeDevice::Action. */
    QTimer *pending[3] = {nullptr, nullptr, nullptr};

    /** See FakeDevice::startAction(). */
    bool startAction(FakeDevice::Action action);
    /** Ends @p action as the machine description says: its change, when it succeeds, then its completion signal. */
    void finishAction(FakeDevice::Action action);
    /** Ends every action under way as failed: the device goes away before it is done. */
    void failPendingActions();

    /**
     * Tells every interface object of every device that shares the state,
     * as each was before any is told: a receiver may destroy one further
     * down the list.
     */
    template<class Fn>
    void forEachInterface(Fn &&fn);
    /** FakeDeviceInterface::announceAction() on every interface object. */
    void announceAction(FakeDevice::Action action, bool done, Kaldo::ErrorType error, const QVariant &errorData);
    /** FakeDeviceInterface::announceChanges() on every interface object. */
    void announceChanges(const QMap<QString, QVariant> &before);

Q_SIGNALS:
    void propertyChanged(const QMap<QString, int> &changes);
    void conditionRaised(const QString &condition, const QString &reason);
};
}
}
}

#endif
