// SPDX-License-Identifier: MIT
#ifndef KALDO_OPTICALDISC_H
#define KALDO_OPTICALDISC_H

#include <Kaldo/storagevolume.h>

namespace Kaldo
{
class OpticalDiscPrivate;

/**
 * A disc in an optical drive: its content, its physical type, whether it is
 * blank, appendable or rewritable, and its capacity. It is also a storage
 * volume. Without a backend it has no content, its type is UnknownDiscType,
 * the flags read false and the capacity 0.
 */
class KALDOCORE_EXPORT OpticalDisc : public StorageVolume
{
    Q_OBJECT
    Q_PROPERTY(ContentTypes availableContent READ availableContent)
    Q_PROPERTY(DiscType discType READ discType)
    Q_PROPERTY(bool appendable READ isAppendable)
    Q_PROPERTY(bool blank READ isBlank)
    Q_PROPERTY(bool rewritable READ isRewritable)
    Q_PROPERTY(qulonglong capacity READ capacity)
    Q_DECLARE_PRIVATE(OpticalDisc)

public:
    enum ContentType {
        NoContent = 0x00,
        Audio = 0x01,
        Data = 0x02,
        VideoCd = 0x04,
        SuperVideoCd = 0x08,
        VideoDvd = 0x10,
        VideoBluRay = 0x20,
    };
    Q_ENUM(ContentType)
    Q_DECLARE_FLAGS(ContentTypes, ContentType)
    Q_FLAG(ContentTypes)

    enum DiscType {
        UnknownDiscType = -1,
        CdRom = 0,
        CdRecordable = 1,
        CdRewritable = 2,
        DvdRom = 3,
        DvdRam = 4,
        DvdRecordable = 5,
        DvdRewritable = 6,
        DvdPlusRecordable = 7,
        DvdPlusRewritable = 8,
        DvdPlusRecordableDuallayer = 9,
        DvdPlusRewritableDuallayer = 10,
        BluRayRom = 11,
        BluRayRecordable = 12,
        BluRayRewritable = 13,
        HdDvdRom = 14,
        HdDvdRecordable = 15,
        HdDvdRewritable = 16,
    };
    Q_ENUM(DiscType)

    ~OpticalDisc() override;

    static Type interfaceType()
    {
        return DeviceInterface::OpticalDisc;
    }

    ContentTypes availableContent() const;
    DiscType discType() const;
    /** Whether more data can be written after what the disc holds. */
    bool isAppendable() const;
    bool isBlank() const;
    bool isRewritable() const;
    /** The capacity in bytes. */
    qulonglong capacity() const;

private:
    explicit OpticalDisc(QObject *backendObject);
    friend class DevicePrivate;
};
}

Q_DECLARE_OPERATORS_FOR_FLAGS(Kaldo::OpticalDisc::ContentTypes)

#endif
