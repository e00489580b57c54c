// SPDX-License-Identifier: MIT
#ifndef KALDO_QML_DEVICES_H
#define KALDO_QML_DEVICES_H

#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QStringList>
#include <QtQml/qqml.h>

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
 * nothing. The empty text lists every device and follows them as they come
 * and go (valid stays false: it does not parse); any other text that gives
 * no valid predicate lists nothing, ever, and error tells why.
 *
 * A receiver may set a new query while the object is still announcing a
 * change of the old one: the rest of the old announcement is then dropped,
 * so the last signal of each kind tells the present state.
 */
class Devices : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Devices)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool empty READ isEmpty NOTIFY emptyChanged)
    Q_PROPERTY(QStringList devices READ devices NOTIFY devicesChanged)
    Q_PROPERTY(bool valid READ isValid NOTIFY validChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(int errorOffset READ errorOffset NOTIFY errorOffsetChanged)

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
    /**
     * Whether the query text parses to a valid predicate; initializes like
     * count(). False for the empty text and for a text that names an unknown
     * interface type.
     */
    bool isValid() const;
    /**
     * Why the query lists no device whatever the machine has: it does not
     * parse, or it names an interface type that does not exist. Empty for a
     * valid query and for the empty text; initializes like count().
     */
    QString error() const;
    /**
     * Where in the query the parser stopped (Predicate::fromString(text,
     * &offset)): the index of the token it could not take, the length of the
     * text when the text ends too early, -1 when the text parses and for the
     * empty text. Initializes like count().
     */
    int errorOffset() const;

Q_SIGNALS:
    void deviceAdded(const QString &udi);
    void deviceRemoved(const QString &udi);
    void countChanged(int count);
    void devicesChanged(const QStringList &devices);
    void queryChanged(const QString &query);
    void emptyChanged(bool empty);
    /** Comes after the list signals of the new query, before queryChanged(). */
    void validChanged(bool valid);
    /** Come after validChanged(), before queryChanged(). */
    void errorChanged(const QString &error);
    void errorOffsetChanged(int errorOffset);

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
    static QString errorText(const DevicesQueryPrivate &queryObject);
    void initializeIfNeeded() const;
    /** reset() as part of the change to @p generation. */
    void dropQueryObject(quint64 generation);
    /**
     * Announces the shared list: emptyChanged() when @p emptinessChanged,
     * countChanged(), devicesChanged(), then @p event of @p udi when given.
     * False when a receiver changed the query meanwhile, and the rest was
     * left out.
     */
    bool announceList(bool emptinessChanged, void (Devices::*event)(const QString &), const QString &udi);

    QString m_query;
    QSharedPointer<DevicesQueryPrivate> m_queryObject;
    bool m_settingQuery = false;
    // The validity, error and offset last announced; the empty text, which
    // does not parse but lists every device, is where every object starts.
    bool m_valid = false;
    QString m_error;
    int m_errorOffset = -1;
    // Counts the changes of query and of query object: a handler that sees
    // it move under it knows that a receiver has replaced what it was
    // announcing.
    quint64 m_generation = 0;
};
}

#endif
