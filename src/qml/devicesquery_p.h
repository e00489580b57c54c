// SPDX-License-Identifier: MIT
#ifndef KALDO_QML_DEVICESQUERY_P_H
#define KALDO_QML_DEVICESQUERY_P_H

#include <Kaldo/devicenotifier.h>
#include <Kaldo/predicate.h>

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>
#include <QtCore/QStringList>

namespace Kaldo
{
/**
 * The state that every Devices object with the same query text shares: the
 * parsed predicate and the list of matching UDIs, kept up to date from the
 * device notifier of the thread that created it.
 */
class DevicesQueryPrivate : public QObject
{
    Q_OBJECT

public:
    /**
     * The live query object registered for exactly @p query, or a new one,
     * registered under that text. The registry holds no reference: the
     * object is deleted with its last strong pointer.
     */
    static QSharedPointer<DevicesQueryPrivate> sharedForQuery(const QString &query);

    ~DevicesQueryPrivate() override;

    const QString query;
    const Predicate predicate;
    QPointer<DeviceNotifier> notifier;
    QStringList matchingDevices;

Q_SIGNALS:
    void deviceAdded(const QString &udi);
    void deviceRemoved(const QString &udi);

public Q_SLOTS:
    void addDevice(const QString &udi);
    void removeDevice(const QString &udi);

private:
    explicit DevicesQueryPrivate(const QString &query);
};
}

#endif
