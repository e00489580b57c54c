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
 * device notifier of the thread that created it. The empty text, which does
 * not parse, lists every device and follows them too.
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
    /**
     * Where the parser stopped reading query, -1 when it parsed and for the
     * empty text, which lists every device (set while predicate is made).
     */
    int errorOffset = -1;
    const Predicate predicate;
    QPointer<DeviceNotifier> notifier;
    QStringList matchingDevices;

    /**
     * Whether the list follows the devices that come and go: for every text
     * that gives a valid predicate, and for the empty text, which lists
     * every device. Any other text lists nothing, ever.
     */
    bool followsHotPlug() const;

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
