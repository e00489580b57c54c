// SPDX-License-Identifier: MIT
#ifndef KALDO_QML_QMLDEVICE_H
#define KALDO_QML_QMLDEVICE_H

#include <Kaldo/device.h>

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtQml/qqml.h>

namespace Kaldo
{
class GenericInterface;
class OpticalDrive;
class StorageAccess;

/**
 * The QML type Device: one device, named by its udi, with its generic data
 * and its interface objects.
 *
 * Every property follows the device: when it goes away valid turns false and
 * the texts and lists read empty; when a device with the same UDI comes back
 * they are filled again; a change of the device's properties that the
 * backend reports (through its generic interface, or a storage access that
 * is mounted or unmounted) is announced by the change signals of what it
 * changed. The properties are read from the device on every read; the
 * signals come in the order of the properties below.
 */
class QmlDevice : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Device)
    Q_PROPERTY(QString udi READ udi WRITE setUdi NOTIFY udiChanged)
    Q_PROPERTY(bool valid READ isValid NOTIFY validChanged)
    Q_PROPERTY(QString product READ product NOTIFY productChanged)
    Q_PROPERTY(QString vendor READ vendor NOTIFY vendorChanged)
    Q_PROPERTY(QString description READ description NOTIFY descriptionChanged)
    Q_PROPERTY(QString icon READ icon NOTIFY iconChanged)
    Q_PROPERTY(QStringList emblems READ emblems NOTIFY emblemsChanged)
    Q_PROPERTY(QString parentUdi READ parentUdi NOTIFY parentUdiChanged)
    Q_PROPERTY(QStringList interfaces READ interfaces NOTIFY interfacesChanged)

public:
    /** The outcomes of setup, teardown and eject (Kaldo::ErrorType), as QML names them: Device.DeviceBusy. */
    enum Error {
        NoError = Kaldo::NoError,
        UnauthorizedOperation = Kaldo::UnauthorizedOperation,
        DeviceBusy = Kaldo::DeviceBusy,
        OperationFailed = Kaldo::OperationFailed,
        UserCanceled = Kaldo::UserCanceled,
        InvalidOption = Kaldo::InvalidOption,
        MissingDriver = Kaldo::MissingDriver,
    };
    Q_ENUM(Error)

    explicit QmlDevice(QObject *parent = nullptr);
    ~QmlDevice() override;

    QString udi() const;
    void setUdi(const QString &udi);

    bool isValid() const;
    QString product() const;
    QString vendor() const;
    QString description() const;
    QString icon() const;
    QStringList emblems() const;
    QString parentUdi() const;
    /** The names of the interface types the device offers, in the order of DeviceInterface::Type. */
    QStringList interfaces() const;

    /**
     * The interface object of the type named @p type ("Battery",
     * "StorageAccess", ...); null when the device does not offer it or the
     * name is unknown. The object belongs to the device, which deletes it
     * when it goes away; QML never deletes it.
     */
    Q_INVOKABLE Kaldo::DeviceInterface *interface(const QString &type);

    /**
     * Every property of the interface named @p type, as a list of
     * {name, value, text}: for the generic interface its raw properties by
     * key, for the others the properties of the interface's class in
     * declaration order (those of its base classes first). text is the value
     * as a person reads it: enumerations by their key names, flags joined by
     * "|", lists joined by ", ". An empty list when the device does not offer
     * the interface.
     */
    Q_INVOKABLE QVariantList interfaceProperties(const QString &type);

    /** StorageAccess::setup() of the device; false when it offers no storage access. setupDone() may follow. */
    Q_INVOKABLE bool setup();
    /** StorageAccess::teardown() of the device; false when it offers no storage access. teardownDone() may follow. */
    Q_INVOKABLE bool teardown();
    /** OpticalDrive::eject() of the device; false when it offers no optical drive. ejectDone() may follow. */
    Q_INVOKABLE bool eject();

    /** Devices.device() and interface(): the interface object, kept from QML's garbage collector. */
    static DeviceInterface *interfaceObject(Device &device, const QString &type);

Q_SIGNALS:
    void udiChanged(const QString &udi);
    void validChanged(bool valid);
    void productChanged(const QString &product);
    void vendorChanged(const QString &vendor);
    void descriptionChanged(const QString &description);
    void iconChanged(const QString &icon);
    void emblemsChanged(const QStringList &emblems);
    void parentUdiChanged(const QString &parentUdi);
    void interfacesChanged(const QStringList &interfaces);

    /**
     * A setup of the device's storage access finished, with its outcome:
     * @p error is Device.NoError when it succeeded; otherwise @p errorData
     * is the backend's message, a string for a person to read, and it is
     * undefined on success (StorageAccess::setupDone()).
     */
    void setupDone(Kaldo::QmlDevice::Error error, const QVariant &errorData, const QString &udi);
    /** A teardown of the device's storage access finished; @p error and @p errorData as for setupDone(). */
    void teardownDone(Kaldo::QmlDevice::Error error, const QVariant &errorData, const QString &udi);
    /** An eject of the device's optical drive finished; @p error and @p errorData as for setupDone(). */
    void ejectDone(Kaldo::QmlDevice::Error error, const QVariant &errorData, const QString &udi);

private:
    // What the change signals last told.
    struct Shown {
        bool valid = false;
        QString product;
        QString vendor;
        QString description;
        QString icon;
        QStringList emblems;
        QString parentUdi;
        QStringList interfaces;
    };

    void update();
    void followInterfaces();
    template<class Value, class Argument>
    bool announce(Value &shown, const Value &now, void (QmlDevice::*signal)(Argument), quint64 generation);

    Device m_device;
    Shown m_shown;
    // The interface objects whose signals this object follows; each goes
    // with its device.
    QPointer<GenericInterface> m_generic;
    QPointer<StorageAccess> m_access;
    QPointer<OpticalDrive> m_drive;
    // Counts the changes of the device and of what is shown: an announcement
    // that sees it move under it knows that a receiver has started a newer
    // one.
    quint64 m_generation = 0;
};
}

#endif
