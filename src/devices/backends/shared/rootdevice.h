// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_SHARED_ROOTDEVICE_H
#define KALDO_BACKENDS_SHARED_ROOTDEVICE_H

#include <Kaldo/ifaces/device.h>

namespace Kaldo
{
namespace Backends
{
namespace Shared
{
/**
 * A ready-made device for the root of a backend's device tree: fixed data
 * with setters, and no interfaces. The setters emit nothing.
 */
class KALDOCORE_EXPORT RootDevice : public Kaldo::Ifaces::Device
{
    Q_OBJECT

public:
    RootDevice(const QString &udi, const QString &parentUdi);
    ~RootDevice() override;

    QString udi() override;
    QString parentUdi() override;
    QString vendor() override;
    QString product() override;
    QString icon() override;
    QStringList emblems() override;
    QString description() override;

    /* Setters exist only for descriptive values. The UDIs have none, since the frontend finds and
       keeps its device records by UDI. */
    void setVendor(const QString &vendor);
    void setProduct(const QString &product);
    void setIcon(const QString &icon);
    void setEmblems(const QStringList &emblems);
    void setDescription(const QString &description);

    /* The type is ignored by both of these. */
    bool queryDeviceInterface(const Kaldo::DeviceInterface::Type &type) override;
    QObject *createDeviceInterface(const Kaldo::DeviceInterface::Type &type) override;

private:
    /* Set once by the constructor. */
    QString m_udi;
    QString m_parentUdi;
    QString m_vendor;
    QString m_product;
    QString m_icon;
    QStringList m_emblems;
    QString m_description;
};
}
}
}

#endif
