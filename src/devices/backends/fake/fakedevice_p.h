// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_FAKE_FAKEDEVICE_P_H
#define KALDO_BACKENDS_FAKE_FAKEDEVICE_P_H

#include <Kaldo/backends/fake/fakedevice.h>

#include <QtCore/QStringList>
#include <QtCore/QVarLengthArray>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
// The state shared by every copy of one fake device.
class Q_DECL_HIDDEN FakeDevice::Private : public QObject
{
    Q_OBJECT

public:
    Private(const QString &udi, const QMap<QString, QVariant> &properties);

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

Q_SIGNALS:
    void propertyChanged(const QMap<QString, int> &changes);
    void conditionRaised(const QString &condition, const QString &reason);
};
}
}
}

#endif
