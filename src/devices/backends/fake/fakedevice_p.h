#ifndef KALDO_BACKENDS_FAKE_FAKEDEVICE_P_H
#define KALDO_BACKENDS_FAKE_FAKEDEVICE_P_H

#include <Kaldo/backends/fake/fakedevice.h>

#include <QtCore/QStringList>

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

Q_SIGNALS:
    void propertyChanged(const QMap<QString, int> &changes);
    void conditionRaised(const QString &condition, const QString &reason);
};
}
}
}

#endif
