#ifndef KALDO_QML_DEVICES_H
#define KALDO_QML_DEVICES_H

#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QStringList>

namespace Kaldo
{
class DevicesQueryPrivate;

/**
 * The QML type Devices: the live list of the UDIs of the devices that match
 * the predicate text in query.
 *
 * Every Devices object with the same query text (compared exactly) shares
 * one query object, which parses the text once, lists the matching devices
 * once and follows the device notifier. An object is initialized, that is,
 * joins the query object of its text, when its query is set to a different
 * text or when count, empty or devices is first read; until then it reports
 * nothing. The empty text lists every device present at initialization and
 * never changes afterwards, like any text that does not parse.
 */
class Devices : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool empty READ isEmpty NOTIFY emptyChanged)
    Q_PROPERTY(QStringList devices READ devices NOTIFY devicesChanged)

public:
    explicit Devices(QObject *parent = nullptr);
    ~Devices() override;

    QString query() const;
    /** Evaluates a new text at once: the signals of reset, those of initialization, then queryChanged. */
    void setQuery(const QString &query);

    int count() const;
    bool isEmpty() const;
    /** The matching UDIs, in order of discovery. */
    QStringList devices() const;

Q_SIGNALS:
    void deviceAdded(const QString &udi);
    void deviceRemoved(const QString &udi);
    void countChanged(int count);
    void devicesChanged(const QStringList &devices);
    void queryChanged(const QString &query);
    void emptyChanged(bool empty);

public Q_SLOTS:
    /**
     * The interface object of the type named @p type of the device @p udi;
     * null when the device does not offer it or the name is unknown. The
     * object belongs to the device and lives as long as the device is
     * present; QML never deletes it.
     */
    QObject *device(const QString &udi, const QString &type);

private Q_SLOTS:
    void addDevice(const QString &udi);
    void removeDevice(const QString &udi);
    void initialize();
    void reset();

private:
    QStringList sharedList() const;

    QString m_query;
    QSharedPointer<DevicesQueryPrivate> m_queryObject;
    bool m_settingQuery = false;
};
}

#endif
