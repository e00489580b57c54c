#ifndef KALDO_BACKENDS_FAKE_FAKEKEY_P_H
#define KALDO_BACKENDS_FAKE_FAKEKEY_P_H

// The keys of the machine description as the fake backend reads them. The
// fake device and the fake interface classes read every key through its
// descriptor here, and kaldo-hardware's checker judges machine descriptions
// by the same descriptors, so that what the checker reports and what the
// backend does cannot drift apart. Not installed: the checker is built with
// the library.

#include <Kaldo/deviceinterface.h>
#include <Kaldo/kaldocore_export.h>

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtCore/QVariant>
#include <QtCore/QVector>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
class FakeDevice;

/**
 * One key: its name, how its text converts, and the words it knows. An
 * aggregate, so that the tables are constant data without start-up code.
 */
class KALDOCORE_EXPORT FakeKey
{
public:
    enum Kind {
        Bool, ///< false for the empty text, "0" and "false" in any case; true otherwise
        Int, ///< a decimal integer that fits 32 bits, else 0
        LongLong, ///< a decimal integer that fits 64 bits, else 0
        ULongLong, ///< a decimal integer that fits 64 bits unsigned, else 0
        Double, ///< a decimal number, else 0.0
        String, ///< the text itself
        Url, ///< the text parsed as a URL in tolerant mode
        Word, ///< one word of the table, compared exactly; any other text gives the fall-back
        WordFlags, ///< a comma list; every part that is a word of the table adds its flag
        List, ///< a comma list of texts, empty parts kept
        NumberList, ///< a comma list; every part is one int, 0 when it does not convert
        InterfaceList, ///< the device's interface type names, a comma list compared exactly
    };

    /** A word of a table and the enumeration value (or flag) it stands for. */
    struct Entry {
        const char *text;
        int value;
    };

    const char *name;
    Kind kind;
    /** Lists: white space is simplified before the text is split at its commas. */
    bool simplified;
    /** Word and WordFlags: the table. */
    const Entry *words;
    int wordCount;
    /** Word: the value of a text that is no word of the table. */
    int fallback;

    QString key() const;
    /** The texts of the table, in table order. */
    QStringList wordTexts() const;
    /** The value of the word @p text; @p found tells whether it is one. */
    int lookup(const QString &text, bool *found = nullptr) const;
    /** The first word that stands for @p value; empty when none does. */
    QString wordOf(int value) const;
    /** The parts of @p text as a list of this key is cut. */
    QStringList parts(const QString &text) const;

    /**
     * @name Reading a fake device's value of this key
     * Each reader is for one kind (asserted); the fake classes answer with
     * these.
     */
    ///@{
    bool readBool(const FakeDevice *device) const;
    int readInt(const FakeDevice *device) const;
    qlonglong readLongLong(const FakeDevice *device) const;
    qulonglong readULongLong(const FakeDevice *device) const;
    double readDouble(const FakeDevice *device) const;
    QString readString(const FakeDevice *device) const;
    QUrl readUrl(const FakeDevice *device) const;
    /** Word: the value of the word, else the fall-back. */
    int readWord(const FakeDevice *device) const;
    /** WordFlags: the flags of every part that is a word. */
    int readWordFlags(const FakeDevice *device) const;
    /** List and InterfaceList: the parts. */
    QStringList readList(const FakeDevice *device) const;
    QList<int> readNumbers(const FakeDevice *device) const;
    ///@}

    /**
     * @name The conversions of one value
     * Shared by the readers above and the checker. @p fits, when given, tells whether the value converted and fit
     * the type; a value that does not reads as 0, never wrapped.
     */
    ///@{
    static bool toBool(const QVariant &value);
    static int toInt(const QVariant &value, bool *fits = nullptr);
    static qlonglong toLongLong(const QVariant &value, bool *fits = nullptr);
    static qulonglong toULongLong(const QVariant &value, bool *fits = nullptr);
    static double toDouble(const QVariant &value, bool *fits = nullptr);
    static QUrl toUrl(const QVariant &value);
    /** One part of a NumberList. */
    static int toListNumber(const QString &part, bool *fits = nullptr);
    /** @p text split at every comma, empty parts kept; simplified first when asked. */
    static QStringList split(const QString &text, bool simplifyFirst);
    ///@}
};

/**
 * The keys that the public interface of @p type reads through its fake
 * class, in the order of its operations: its own and those of the public
 * class it derives from (an optical drive is a storage drive). Empty for
 * GenericInterface, which passes every key through, and for values that are
 * no interface type.
 */
KALDOCORE_EXPORT QVector<const FakeKey *> fakeInterfaceKeys(Kaldo::DeviceInterface::Type type);

/** The keys that every fake device reads itself: parent, name, vendor, interfaces, isMounted. */
KALDOCORE_EXPORT QVector<const FakeKey *> fakeDeviceKeys();

namespace DeviceKeys
{
KALDOCORE_EXPORT extern const FakeKey parent;
KALDOCORE_EXPORT extern const FakeKey name;
KALDOCORE_EXPORT extern const FakeKey vendor;
KALDOCORE_EXPORT extern const FakeKey interfaces;
KALDOCORE_EXPORT extern const FakeKey isMounted;
}

namespace ProcessorKeys
{
KALDOCORE_EXPORT extern const FakeKey number;
KALDOCORE_EXPORT extern const FakeKey maxSpeed;
KALDOCORE_EXPORT extern const FakeKey canChangeFrequency;
KALDOCORE_EXPORT extern const FakeKey instructionSets;
}

namespace BlockKeys
{
KALDOCORE_EXPORT extern const FakeKey deviceMajor; // "major"
KALDOCORE_EXPORT extern const FakeKey deviceMinor; // "minor"
KALDOCORE_EXPORT extern const FakeKey device;
}

namespace StorageAccessKeys
{
// isMounted is DeviceKeys::isMounted: the emblem and the access read the same key.
KALDOCORE_EXPORT extern const FakeKey mountPoint;
KALDOCORE_EXPORT extern const FakeKey isIgnored;
KALDOCORE_EXPORT extern const FakeKey isEncrypted;
}

namespace StorageDriveKeys
{
KALDOCORE_EXPORT extern const FakeKey bus;
KALDOCORE_EXPORT extern const FakeKey driveType;
KALDOCORE_EXPORT extern const FakeKey isRemovable;
KALDOCORE_EXPORT extern const FakeKey isHotpluggable;
KALDOCORE_EXPORT extern const FakeKey size;
}

namespace OpticalDriveKeys
{
KALDOCORE_EXPORT extern const FakeKey supportedMedia;
KALDOCORE_EXPORT extern const FakeKey readSpeed;
KALDOCORE_EXPORT extern const FakeKey writeSpeed;
KALDOCORE_EXPORT extern const FakeKey writeSpeeds;
}

namespace StorageVolumeKeys
{
KALDOCORE_EXPORT extern const FakeKey isIgnored;
KALDOCORE_EXPORT extern const FakeKey usage;
KALDOCORE_EXPORT extern const FakeKey fsType;
KALDOCORE_EXPORT extern const FakeKey label;
KALDOCORE_EXPORT extern const FakeKey uuid;
KALDOCORE_EXPORT extern const FakeKey size;
}

namespace OpticalDiscKeys
{
KALDOCORE_EXPORT extern const FakeKey availableContent;
KALDOCORE_EXPORT extern const FakeKey discType;
KALDOCORE_EXPORT extern const FakeKey isAppendable;
KALDOCORE_EXPORT extern const FakeKey isBlank;
KALDOCORE_EXPORT extern const FakeKey isRewritable;
KALDOCORE_EXPORT extern const FakeKey capacity;
}

namespace CameraKeys
{
KALDOCORE_EXPORT extern const FakeKey accessMethod;
KALDOCORE_EXPORT extern const FakeKey gphotoSupport;
}

namespace PortableMediaPlayerKeys
{
KALDOCORE_EXPORT extern const FakeKey supportedProtocols;
KALDOCORE_EXPORT extern const FakeKey supportedDrivers;
}

namespace BatteryKeys
{
KALDOCORE_EXPORT extern const FakeKey isPresent;
KALDOCORE_EXPORT extern const FakeKey batteryType;
KALDOCORE_EXPORT extern const FakeKey currentLevel;
KALDOCORE_EXPORT extern const FakeKey lastFullLevel;
KALDOCORE_EXPORT extern const FakeKey capacity;
KALDOCORE_EXPORT extern const FakeKey isRechargeable;
KALDOCORE_EXPORT extern const FakeKey isPowerSupply;
KALDOCORE_EXPORT extern const FakeKey chargeState;
KALDOCORE_EXPORT extern const FakeKey timeToEmpty;
KALDOCORE_EXPORT extern const FakeKey timeToFull;
KALDOCORE_EXPORT extern const FakeKey technology;
KALDOCORE_EXPORT extern const FakeKey energy;
KALDOCORE_EXPORT extern const FakeKey energyFull;
KALDOCORE_EXPORT extern const FakeKey energyFullDesign;
KALDOCORE_EXPORT extern const FakeKey energyRate;
KALDOCORE_EXPORT extern const FakeKey voltage;
KALDOCORE_EXPORT extern const FakeKey temperature;
KALDOCORE_EXPORT extern const FakeKey serial;
KALDOCORE_EXPORT extern const FakeKey remainingTime;
}

namespace NetworkShareKeys
{
KALDOCORE_EXPORT extern const FakeKey type;
KALDOCORE_EXPORT extern const FakeKey url;
}
}
}
}

#endif
