// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_FAKE_FAKEKEY_P_H
#define KALDO_BACKENDS_FAKE_FAKEKEY_P_H

// The keys of the machine description as the fake backend reads them. The
// fake device and the fake interface classes read every key through its
// descriptor here, and kaldo-hardware's checker judges machine descriptions
// by the same descriptors, so that what the checker reports and what the
// backend does cannot drift apart. Part of the machine-description module,
// which the library and the tool both link; not installed.

#include <Kaldo/deviceinterface.h>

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
/**
 * One key: its name, how its text converts, and the words it knows. An
 * aggregate, so that the tables are constant data without start-up code.
 */
class FakeKey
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
    /** WordFlags: the flags of the parts of @p text that are words of the table. */
    int flags(const QString &text) const;
    /** NumberList: the number of every part of @p text. */
    QList<int> numbers(const QString &text) const;

    /**
     * @name Reading the value of this key from a source of properties
     * Anything with QVariant property(const QString &key) const: the fake
     * classes read their fake device with these. Each reader is for one kind
     * (asserted).
     */
    ///@{
    template<class Source>
    bool readBool(const Source *source) const
    {
        Q_ASSERT(kind == Bool);
        return toBool(source->property(key()));
    }
    template<class Source>
    int readInt(const Source *source) const
    {
        Q_ASSERT(kind == Int);
        return toInt(source->property(key()));
    }
    template<class Source>
    qlonglong readLongLong(const Source *source) const
    {
        Q_ASSERT(kind == LongLong);
        return toLongLong(source->property(key()));
    }
    template<class Source>
    qulonglong readULongLong(const Source *source) const
    {
        Q_ASSERT(kind == ULongLong);
        return toULongLong(source->property(key()));
    }
    template<class Source>
    double readDouble(const Source *source) const
    {
        Q_ASSERT(kind == Double);
        return toDouble(source->property(key()));
    }
    template<class Source>
    QString readString(const Source *source) const
    {
        Q_ASSERT(kind == String);
        return source->property(key()).toString();
    }
    template<class Source>
    QUrl readUrl(const Source *source) const
    {
        Q_ASSERT(kind == Url);
        return toUrl(source->property(key()));
    }
    /** Word: the value of the word, else the fall-back. */
    template<class Source>
    int readWord(const Source *source) const
    {
        Q_ASSERT(kind == Word);
        return lookup(source->property(key()).toString());
    }
    /** WordFlags: the flags of every part that is a word. */
    template<class Source>
    int readWordFlags(const Source *source) const
    {
        Q_ASSERT(kind == WordFlags);
        return flags(source->property(key()).toString());
    }
    /** List and InterfaceList: the parts. */
    template<class Source>
    QStringList readList(const Source *source) const
    {
        Q_ASSERT(kind == List || kind == InterfaceList);
        return parts(source->property(key()).toString());
    }
    template<class Source>
    QList<int> readNumbers(const Source *source) const
    {
        Q_ASSERT(kind == NumberList);
        return numbers(source->property(key()).toString());
    }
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
 * The keys by which a fake device asks that one of its actions (a storage
 * access's setup or teardown, an optical drive's eject) be answered as a
 * real backend answers it: the request signal at once, then, after the
 * delay, the change the action makes (when it succeeds) and the completion
 * signal with its outcome. A device that gives none of an action's keys
 * answers that action as the fake backend always has, without either
 * signal.
 */
struct FakeActionKeys {
    /**
     * Int: the milliseconds from the request to the outcome; absent, 0 or
     * less (or in a thread without an event dispatcher): the outcome comes
     * before the call returns.
     */
    const FakeKey *delay;
    /** Word: the Kaldo::ErrorType the action ends with; absent: NoError; an unknown word: OperationFailed. */
    const FakeKey *error;
    /** String: the errorData of the outcome (a failure's message). */
    const FakeKey *message;

    /** Whether @p source gives any of the keys. */
    template<class Source>
    bool askedBy(const Source *source) const
    {
        return source->property(delay->key()).isValid() || source->property(error->key()).isValid() || source->property(message->key()).isValid();
    }
};

/**
 * Every interface type, in the order of their values: the rows of the
 * table of <Kaldo/interfacetypes.h>. The types that the fake backend offers
 * and that "interfaces" may name; a type added to the table is among them
 * without more ado.
 */
QVector<Kaldo::DeviceInterface::Type> fakeInterfaceTypes();

/**
 * The keys that the public interface of @p type reads through its fake
 * class, in the order of its operations: its own and those of the public
 * class it derives from (an optical drive is a storage drive). Empty for
 * GenericInterface, which passes every key through, and for values that are
 * no interface type.
 */
QVector<const FakeKey *> fakeInterfaceKeys(Kaldo::DeviceInterface::Type type);

/**
 * The keys by which a device offering @p type asks for the outcomes of its
 * actions (FakeActionKeys): a storage access's setup and teardown keys, an
 * optical drive's eject keys; none for the other types. They tell how the
 * fake backend answers, not what the interface answers, so they are not
 * among fakeInterfaceKeys().
 */
QVector<const FakeKey *> fakeActionKeys(Kaldo::DeviceInterface::Type type);

/** The actions of FakeActionKeys, by the words the machine description and the timeline name them with. */
enum class FakeAction {
    Setup,
    Teardown,
    Eject,
};

/** "setup", "teardown" or "eject". */
QString fakeActionName(FakeAction action);
/** The action named @p name; false when it names none. */
bool fakeActionFromName(const QString &name, FakeAction *action);
/** The keys of @p action. */
const FakeActionKeys &fakeActionKeysOf(FakeAction action);

/**
 * The outcomes of actions by their words, the enumerator names of
 * Kaldo::ErrorType ("NoError", "DeviceBusy", ...): the table of the error
 * keys of FakeActionKeys, and of the outcomes that a machine description
 * and a timeline tell.
 */
extern const FakeKey fakeErrorWords;

/** The keys that every fake device reads itself: parent, name, vendor, interfaces, isMounted. */
QVector<const FakeKey *> fakeDeviceKeys();

namespace DeviceKeys
{
extern const FakeKey parent;
extern const FakeKey name;
extern const FakeKey vendor;
extern const FakeKey interfaces;
extern const FakeKey isMounted;
}

namespace ProcessorKeys
{
extern const FakeKey number;
extern const FakeKey maxSpeed;
extern const FakeKey canChangeFrequency;
extern const FakeKey instructionSets;
}

namespace BlockKeys
{
extern const FakeKey deviceMajor; // "major"
extern const FakeKey deviceMinor; // "minor"
extern const FakeKey device;
}

namespace StorageAccessKeys
{
// isMounted is DeviceKeys::isMounted: the emblem and the access read the same key.
extern const FakeKey mountPoint;
extern const FakeKey isIgnored;
extern const FakeKey isEncrypted;
extern const FakeKey setupDelay;
extern const FakeKey setupError;
extern const FakeKey setupMessage;
extern const FakeKey teardownDelay;
extern const FakeKey teardownError;
extern const FakeKey teardownMessage;
extern const FakeActionKeys setup;
extern const FakeActionKeys teardown;
}

namespace StorageDriveKeys
{
extern const FakeKey bus;
extern const FakeKey driveType;
extern const FakeKey isRemovable;
extern const FakeKey isHotpluggable;
extern const FakeKey size;
}

namespace OpticalDriveKeys
{
extern const FakeKey supportedMedia;
extern const FakeKey readSpeed;
extern const FakeKey writeSpeed;
extern const FakeKey writeSpeeds;
extern const FakeKey ejectDelay;
extern const FakeKey ejectError;
extern const FakeKey ejectMessage;
extern const FakeActionKeys eject;
}

namespace StorageVolumeKeys
{
extern const FakeKey isIgnored;
extern const FakeKey usage;
extern const FakeKey fsType;
extern const FakeKey label;
extern const FakeKey uuid;
extern const FakeKey size;
}

namespace OpticalDiscKeys
{
extern const FakeKey availableContent;
extern const FakeKey discType;
extern const FakeKey isAppendable;
extern const FakeKey isBlank;
extern const FakeKey isRewritable;
extern const FakeKey capacity;
}

namespace CameraKeys
{
extern const FakeKey accessMethod;
extern const FakeKey gphotoSupport;
}

namespace PortableMediaPlayerKeys
{
extern const FakeKey supportedProtocols;
extern const FakeKey supportedDrivers;
}

namespace BatteryKeys
{
extern const FakeKey isPresent;
extern const FakeKey batteryType;
extern const FakeKey currentLevel;
extern const FakeKey lastFullLevel;
extern const FakeKey capacity;
extern const FakeKey isRechargeable;
extern const FakeKey isPowerSupply;
extern const FakeKey chargeState;
extern const FakeKey timeToEmpty;
extern const FakeKey timeToFull;
extern const FakeKey technology;
extern const FakeKey energy;
extern const FakeKey energyFull;
extern const FakeKey energyFullDesign;
extern const FakeKey energyRate;
extern const FakeKey voltage;
extern const FakeKey temperature;
extern const FakeKey serial;
extern const FakeKey remainingTime;
}

namespace NetworkShareKeys
{
extern const FakeKey type;
extern const FakeKey url;
}
}
}
}

#endif
