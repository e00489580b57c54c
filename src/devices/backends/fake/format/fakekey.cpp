// SPDX-License-Identifier: MIT
#include <Kaldo/battery.h>
#include <Kaldo/networkshare.h>
#include <Kaldo/opticaldisc.h>
#include <Kaldo/opticaldrive.h>
#include <Kaldo/processor.h>
#include <Kaldo/storagedrive.h>
#include <Kaldo/storagevolume.h>

#include "fakekey_p.h"

#include <QtCore/QHash>

#include <limits>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
// Turns the property values of fake devices into typed values, and holds the descriptors that say
// for each key which conversion, words and fall-back apply. Word keys go through lookup(), and
// lists are cut by parts() before flags() or numbers() reads them. The numeric conversions give 0
// for a value that does not fit and report that through an optional flag. The functions after the
// tables group the descriptors by device, interface and action; the pointers they return refer to
// constants that live as long as the program.
QString FakeKey::key() const
{
    // Every read of every fake class asks for its key: made once per key and
    // thread (the library takes no locks), not on every read.
    static thread_local QHash<const char *, QString> keys;
    // The hash compares the pointer, not the characters. Two descriptors with the same text may
    // therefore have an entry each, which is harmless as the strings are equal, but a name must
    // stay at its address unchanged, as a string literal does.
    auto it = keys.find(name);
    if (it == keys.end()) {
        it = keys.insert(name, QLatin1String(name));
    }
    return it.value();
}

// The words come in table order. A descriptor without words has a null table and a count of 0, so
// the loop never touches the table and the list is empty.
QStringList FakeKey::wordTexts() const
{
    QStringList texts;
    for (int i = 0; i < wordCount; ++i) {
        texts.append(QLatin1String(words[i].text));
    }
    return texts;
}

// The comparison is exact and case-sensitive, and the first match wins: for the bus key "usb"
// gives Usb, but "USB" and " usb" give the fall-back Platform.
int FakeKey::lookup(const QString &text, bool *found) const
{
    for (int i = 0; i < wordCount; ++i) {
        if (text == QLatin1String(words[i].text)) {
            if (found) {
                *found = true;
            }
            return words[i].value;
        }
    }
    // Only this flag tells a match from the fall-back: for the drive type both "disk" and "zip"
    // return HardDisk, the first with true and the second with false.
    if (found) {
        *found = false;
    }
    return fallback;
}

// The reverse of lookup(). If two words shared a value, the earlier entry would be returned. A
// value without a word, such as Platform for the bus, gives a null string, so a caller that writes
// the result back must expect an empty text.
QString FakeKey::wordOf(int value) const
{
    for (int i = 0; i < wordCount; ++i) {
        if (words[i].value == value) {
            return QLatin1String(words[i].text);
        }
    }
    return QString();
}

// Applies the descriptor's own white space rule, so that flags() and numbers() cut a text in the
// same way.
QStringList FakeKey::parts(const QString &text) const
{
    return split(text, simplified);
}

// Order and repetition do not matter, as the values are ORed: "cdr,dvd,cdr" gives the same result
// as "dvd,cdr". A text without a known word gives 0.
int FakeKey::flags(const QString &text) const
{
    int result = 0;
    for (const QString &part : parts(text)) {
        bool found = false;
        const int flag = lookup(part, &found);
        // Without this test an unknown word would add the descriptor's fall-back to the result.
        // That is 0 in the present flag descriptors, but the result should not depend on it.
        if (found) {
            result |= flag;
        }
    }
    return result;
}

// There is one number for each part, and an unreadable part becomes 0 instead of being dropped:
// "4,,8" gives 4, 0, 8. An empty text still has one empty part, so it gives a list holding a
// single 0, not an empty list.
QList<int> FakeKey::numbers(const QString &text) const
{
    QList<int> result;
    for (const QString &part : parts(text)) {
        result.append(toListNumber(part));
    }
    return result;
}

// Callers that do not care whether the value fitted pass a null pointer.
static void report(bool *fits, bool value)
{
    if (fits) {
        *fits = value;
    }
}

// For a text Qt gives false when it is empty, "0" or "false" in whatever case, and true otherwise;
// "no" and "off" therefore read as true.
bool FakeKey::toBool(const QVariant &value)
{
    return value.toBool();
}

// Qt 5 converts a text to int through a 64-bit number and truncates it
// ("4294967297" would read as 1), so every integer conversion goes through
// the 64-bit one and checks the range itself.
int FakeKey::toInt(const QVariant &value, bool *fits)
{
    bool ok = false;
    const qlonglong number = toLongLong(value, &ok);
    // The range is tested on the 64-bit number, before it is narrowed: "2147483648" is one above
    // the largest int and reads as 0, where a plain cast would give -2147483648 on common
    // platforms.
    if (!ok || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
        report(fits, false);
        return 0;
    }
    report(fits, true);
    return int(number);
}

qlonglong FakeKey::toLongLong(const QVariant &value, bool *fits)
{
    bool ok = false;
    // A text beyond the signed range already fails here, so "9223372036854775808" leaves ok false.
    // The type test below is for a variant that holds an unsigned number, where the conversion
    // succeeds and yields a negative value.
    const qlonglong number = value.toLongLong(&ok);
    // A large unsigned value converts with a wrap; it does not fit.
    if (!ok || (value.userType() == QMetaType::ULongLong && value.toULongLong() > qulonglong(std::numeric_limits<qlonglong>::max()))) {
        report(fits, false);
        return 0;
    }
    report(fits, true);
    return number;
}

qulonglong FakeKey::toULongLong(const QVariant &value, bool *fits)
{
    bool ok = false;
    // A text is parsed directly as unsigned, which covers the whole range up to
    // 18446744073709551615.
    if (value.userType() == QMetaType::QString) {
        const qulonglong number = value.toString().toULongLong(&ok);
        report(fits, ok);
        return ok ? number : 0;
    }
    // Values set at run time: a negative number does not fit.
    const qlonglong asSigned = value.toLongLong(&ok);
    // An int of -5 is refused here instead of turning into 18446744073709551611. Variants of the
    // unsigned type are exempt because their upper half looks negative when read as signed:
    // 18446744073709551615 would appear as -1 and be lost.
    if (ok && asSigned < 0 && value.userType() != QMetaType::ULongLong) {
        report(fits, false);
        return 0;
    }
    // This sets ok anew, so the outcome of the signed attempt above does not count against a value
    // that converts as unsigned.
    const qulonglong number = value.toULongLong(&ok);
    report(fits, ok);
    return ok ? number : 0;
}

// A text too large for a double converts to an infinity but reports that it
// did not convert; such a value reads as 0 like every other number that does
// not fit.
double FakeKey::toDouble(const QVariant &value, bool *fits)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    report(fits, ok);
    return ok ? number : 0.0;
}

QUrl FakeKey::toUrl(const QVariant &value)
{
    // In tolerant mode a blank in the path is accepted and encoded, where strict parsing would
    // make the whole URL invalid.
    return QUrl(value.toString(), QUrl::TolerantMode);
}

// The base is fixed at 10, so a prefix has no meaning: "010" is 10, and "0x10" does not convert
// and gives 0.
int FakeKey::toListNumber(const QString &part, bool *fits)
{
    // QString::toInt() checks the range: a number that does not fit reads as 0.
    return part.toInt(fits, 10);
}

// Simplifying strips the ends and shrinks each inner run of white space to one blank, but does not
// remove the blank after a comma: " a,  b " gives "a" and " b". Empty parts are kept, so "a,,b"
// has three parts and an empty text has one.
QStringList FakeKey::split(const QString &text, bool simplifyFirst)
{
    return (simplifyFirst ? text.simplified() : text).split(QLatin1Char(','));
}

// The tables. Each descriptor is the one place that says how its key is read;
// the comments say what the words cannot express.

#define KALDO_WORDS(table) table, int(sizeof(table) / sizeof(table[0]))

// Shared by the error keys of setup, teardown and eject, so a word added here is understood by all
// three. The spelling must match in case too: "devicebusy" reads as OperationFailed.
static const FakeKey::Entry errorWords[] = {
    {"NoError", Kaldo::NoError},
    {"UnauthorizedOperation", Kaldo::UnauthorizedOperation},
    {"DeviceBusy", Kaldo::DeviceBusy},
    {"OperationFailed", Kaldo::OperationFailed},
    {"UserCanceled", Kaldo::UserCanceled},
    {"InvalidOption", Kaldo::InvalidOption},
    {"MissingDriver", Kaldo::MissingDriver},
};
// A word that is no outcome still ends the action as a failure, which is what
// whoever wrote it meant, rather than as a success.
const FakeKey fakeErrorWords = {"error", FakeKey::Word, false, KALDO_WORDS(errorWords), Kaldo::OperationFailed};

namespace DeviceKeys
{
// The values are, in order, the key text, the kind of reading, whether white space is simplified
// before splitting, the word table with its length, and the fall-back for a text that matches no
// word.
const FakeKey parent = {"parent", FakeKey::String, false, nullptr, 0, 0};
const FakeKey name = {"name", FakeKey::String, false, nullptr, 0, 0};
const FakeKey vendor = {"vendor", FakeKey::String, false, nullptr, 0, 0};
// Pieces are not trimmed: "Block, StorageVolume" offers Block only.
const FakeKey interfaces = {"interfaces", FakeKey::InterfaceList, true, nullptr, 0, 0};
// Kept with the device's own keys, yet it is also the mounted state that FakeStorageAccess reads
// and writes.
const FakeKey isMounted = {"isMounted", FakeKey::Bool, false, nullptr, 0, 0};
}

namespace ProcessorKeys
{
// No word stands for IntelSsse3 or IntelSse42; "sse4" is IntelSse41 too.
static const FakeKey::Entry instructionSetWords[] = {
    {"mmx", Kaldo::Processor::IntelMmx},
    {"sse", Kaldo::Processor::IntelSse},
    {"sse2", Kaldo::Processor::IntelSse2},
    {"sse3", Kaldo::Processor::IntelSse3},
    {"sse4", Kaldo::Processor::IntelSse4},
    {"3dnow", Kaldo::Processor::Amd3DNow},
    {"altivec", Kaldo::Processor::AltiVec},
};
const FakeKey number = {"number", FakeKey::Int, false, nullptr, 0, 0};
const FakeKey maxSpeed = {"maxSpeed", FakeKey::Int, false, nullptr, 0, 0};
const FakeKey canChangeFrequency = {"canChangeFrequency", FakeKey::Bool, false, nullptr, 0, 0};
// White space is not simplified for this key, so a leading blank spoils the first word: " mmx,sse"
// gives IntelSse only.
const FakeKey instructionSets = {"instructionSets", FakeKey::WordFlags, false, KALDO_WORDS(instructionSetWords), 0};
}

namespace BlockKeys
{
const FakeKey deviceMajor = {"major", FakeKey::Int, false, nullptr, 0, 0};
const FakeKey deviceMinor = {"minor", FakeKey::Int, false, nullptr, 0, 0};
const FakeKey device = {"device", FakeKey::String, false, nullptr, 0, 0};
}

namespace StorageAccessKeys
{
const FakeKey mountPoint = {"mountPoint", FakeKey::String, false, nullptr, 0, 0};
const FakeKey isIgnored = {"isIgnored", FakeKey::Bool, false, nullptr, 0, 0};
const FakeKey isEncrypted = {"isEncrypted", FakeKey::Bool, false, nullptr, 0, 0};
const FakeKey setupDelay = {"setupDelay", FakeKey::Int, false, nullptr, 0, 0};
const FakeKey setupError = {"setupError", FakeKey::Word, false, KALDO_WORDS(errorWords), Kaldo::OperationFailed};
const FakeKey setupMessage = {"setupMessage", FakeKey::String, false, nullptr, 0, 0};
const FakeKey teardownDelay = {"teardownDelay", FakeKey::Int, false, nullptr, 0, 0};
const FakeKey teardownError = {"teardownError", FakeKey::Word, false, KALDO_WORDS(errorWords), Kaldo::OperationFailed};
const FakeKey teardownMessage = {"teardownMessage", FakeKey::String, false, nullptr, 0, 0};
// The order is delay, error, message. All three are pointers to the same type, so a swap would
// still compile and have the action read the wrong key. Teardown and eject follow the same order.
const FakeActionKeys setup = {&setupDelay, &setupError, &setupMessage};
const FakeActionKeys teardown = {&teardownDelay, &teardownError, &teardownMessage};
}

namespace StorageDriveKeys
{
// No word stands for Platform: it is reached only as the fall-back, so wordOf() finds no text for
// it.
static const FakeKey::Entry busWords[] = {
    {"ide", Kaldo::StorageDrive::Ide},
    {"usb", Kaldo::StorageDrive::Usb},
    {"ieee1394", Kaldo::StorageDrive::Ieee1394},
    {"scsi", Kaldo::StorageDrive::Scsi},
    {"sata", Kaldo::StorageDrive::Sata},
};
// No word stands for Xd: the fake backend cannot report that drive type.
static const FakeKey::Entry driveTypeWords[] = {
    {"disk", Kaldo::StorageDrive::HardDisk},
    {"cdrom", Kaldo::StorageDrive::CdromDrive},
    {"floppy", Kaldo::StorageDrive::Floppy},
    {"tape", Kaldo::StorageDrive::Tape},
    {"compact_flash", Kaldo::StorageDrive::CompactFlash},
    {"memory_stick", Kaldo::StorageDrive::MemoryStick},
    {"smart_media", Kaldo::StorageDrive::SmartMedia},
    {"sd_mmc", Kaldo::StorageDrive::SdMmc},
};
const FakeKey bus = {"bus", FakeKey::Word, false, KALDO_WORDS(busWords), Kaldo::StorageDrive::Platform};
// The fall-back is a real drive type, so a misspelt word or "xd" makes the device look like a hard
// disk and not like a drive of unknown type.
const FakeKey driveType = {"driveType", FakeKey::Word, false, KALDO_WORDS(driveTypeWords), Kaldo::StorageDrive::HardDisk};
const FakeKey isRemovable = {"isRemovable", FakeKey::Bool, false, nullptr, 0, 0};
const FakeKey isHotpluggable = {"isHotpluggable", FakeKey::Bool, false, nullptr, 0, 0};
const FakeKey size = {"size", FakeKey::ULongLong, false, nullptr, 0, 0};
}

namespace OpticalDriveKeys
{
// Each word adds only the value of its own entry, so a drive for several media must list them all,
// as in "dvd,dvdplusr". The two dual layer words do not follow the enumerators' spelling:
// "dvdplusrwdl" stands for Dvdplusdlrw.
static const FakeKey::Entry mediumWords[] = {
    {"cdr", Kaldo::OpticalDrive::Cdr},
    {"cdrw", Kaldo::OpticalDrive::Cdrw},
    {"dvd", Kaldo::OpticalDrive::Dvd},
    {"dvdr", Kaldo::OpticalDrive::Dvdr},
    {"dvdrw", Kaldo::OpticalDrive::Dvdrw},
    {"dvdram", Kaldo::OpticalDrive::Dvdram},
    {"dvdplusr", Kaldo::OpticalDrive::Dvdplusr},
    {"dvdplusrw", Kaldo::OpticalDrive::Dvdplusrw},
    {"dvdplusrdl", Kaldo::OpticalDrive::Dvdplusdl},
    {"dvdplusrwdl", Kaldo::OpticalDrive::Dvdplusdlrw},
    {"bd", Kaldo::OpticalDrive::Bd},
    {"bdr", Kaldo::OpticalDrive::Bdr},
    {"bdre", Kaldo::OpticalDrive::Bdre},
    {"hddvd", Kaldo::OpticalDrive::HdDvd},
    {"hddvdr", Kaldo::OpticalDrive::HdDvdr},
    {"hddvdrw", Kaldo::OpticalDrive::HdDvdrw},
};
// Simplified first, so line breaks and blanks around the whole list do no harm. A blank after a
// comma still does: "cdr, cdrw" gives Cdr only.
const FakeKey supportedMedia = {"supportedMedia", FakeKey::WordFlags, true, KALDO_WORDS(mediumWords), 0};
const FakeKey readSpeed = {"readSpeed", FakeKey::Int, false, nullptr, 0, 0};
const FakeKey writeSpeed = {"writeSpeed", FakeKey::Int, false, nullptr, 0, 0};
const FakeKey writeSpeeds = {"writeSpeeds", FakeKey::NumberList, true, nullptr, 0, 0};
const FakeKey ejectDelay = {"ejectDelay", FakeKey::Int, false, nullptr, 0, 0};
const FakeKey ejectError = {"ejectError", FakeKey::Word, false, KALDO_WORDS(errorWords), Kaldo::OperationFailed};
const FakeKey ejectMessage = {"ejectMessage", FakeKey::String, false, nullptr, 0, 0};
const FakeActionKeys eject = {&ejectDelay, &ejectError, &ejectMessage};
}

namespace StorageVolumeKeys
{
// No word stands for Encrypted: the fake backend cannot report it.
static const FakeKey::Entry usageWords[] = {
    {"filesystem", Kaldo::StorageVolume::FileSystem},
    {"partitiontable", Kaldo::StorageVolume::PartitionTable},
    {"raid", Kaldo::StorageVolume::Raid},
    {"unused", Kaldo::StorageVolume::Unused},
};
const FakeKey isIgnored = {"isIgnored", FakeKey::Bool, false, nullptr, 0, 0};
// The text "encrypted" has no entry and therefore reads as Other.
const FakeKey usage = {"usage", FakeKey::Word, false, KALDO_WORDS(usageWords), Kaldo::StorageVolume::Other};
const FakeKey fsType = {"fsType", FakeKey::String, false, nullptr, 0, 0};
const FakeKey label = {"label", FakeKey::String, false, nullptr, 0, 0};
const FakeKey uuid = {"uuid", FakeKey::String, false, nullptr, 0, 0};
const FakeKey size = {"size", FakeKey::ULongLong, false, nullptr, 0, 0};
}

namespace OpticalDiscKeys
{
// No word stands for VideoBluRay: the fake backend cannot report it.
static const FakeKey::Entry contentWords[] = {
    {"audio", Kaldo::OpticalDisc::Audio},
    {"data", Kaldo::OpticalDisc::Data},
    {"vcd", Kaldo::OpticalDisc::VideoCd},
    {"svcd", Kaldo::OpticalDisc::SuperVideoCd},
    {"videodvd", Kaldo::OpticalDisc::VideoDvd},
};
// These words have underscores where the drive's media words have none: "dvd_plus_rw" is a disc
// type and "dvdplusrw" a medium. Neither key accepts the spelling of the other.
static const FakeKey::Entry discTypeWords[] = {
    {"cd_rom", Kaldo::OpticalDisc::CdRom},
    {"cd_r", Kaldo::OpticalDisc::CdRecordable},
    {"cd_rw", Kaldo::OpticalDisc::CdRewritable},
    {"dvd_rom", Kaldo::OpticalDisc::DvdRom},
    {"dvd_ram", Kaldo::OpticalDisc::DvdRam},
    {"dvd_r", Kaldo::OpticalDisc::DvdRecordable},
    {"dvd_rw", Kaldo::OpticalDisc::DvdRewritable},
    {"dvd_plus_r", Kaldo::OpticalDisc::DvdPlusRecordable},
    {"dvd_plus_rw", Kaldo::OpticalDisc::DvdPlusRewritable},
    {"dvd_plus_r_dl", Kaldo::OpticalDisc::DvdPlusRecordableDuallayer},
    {"dvd_plus_rw_dl", Kaldo::OpticalDisc::DvdPlusRewritableDuallayer},
    {"bd_rom", Kaldo::OpticalDisc::BluRayRom},
    {"bd_r", Kaldo::OpticalDisc::BluRayRecordable},
    {"bd_re", Kaldo::OpticalDisc::BluRayRewritable},
    {"hddvd_rom", Kaldo::OpticalDisc::HdDvdRom},
    {"hddvd_r", Kaldo::OpticalDisc::HdDvdRecordable},
    {"hddvd_rw", Kaldo::OpticalDisc::HdDvdRewritable},
};
const FakeKey availableContent = {"availableContent", FakeKey::WordFlags, false, KALDO_WORDS(contentWords), 0};
const FakeKey discType = {"discType", FakeKey::Word, false, KALDO_WORDS(discTypeWords), Kaldo::OpticalDisc::UnknownDiscType};
const FakeKey isAppendable = {"isAppendable", FakeKey::Bool, false, nullptr, 0, 0};
const FakeKey isBlank = {"isBlank", FakeKey::Bool, false, nullptr, 0, 0};
const FakeKey isRewritable = {"isRewritable", FakeKey::Bool, false, nullptr, 0, 0};
const FakeKey capacity = {"capacity", FakeKey::ULongLong, false, nullptr, 0, 0};
}

namespace CameraKeys
{
const FakeKey accessMethod = {"accessMethod", FakeKey::String, false, nullptr, 0, 0};
const FakeKey gphotoSupport = {"gphotoSupport", FakeKey::Bool, false, nullptr, 0, 0};
}

namespace PortableMediaPlayerKeys
{
const FakeKey supportedProtocols = {"supportedProtocols", FakeKey::List, true, nullptr, 0, 0};
const FakeKey supportedDrivers = {"supportedDrivers", FakeKey::List, true, nullptr, 0, 0};
}

namespace BatteryKeys
{
// No word stands for PhoneBattery or MonitorBattery.
static const FakeKey::Entry batteryTypeWords[] = {
    {"pda", Kaldo::Battery::PdaBattery},
    {"ups", Kaldo::Battery::UpsBattery},
    {"primary", Kaldo::Battery::PrimaryBattery},
    {"mouse", Kaldo::Battery::MouseBattery},
    {"keyboard", Kaldo::Battery::KeyboardBattery},
    {"keyboard_mouse", Kaldo::Battery::KeyboardMouseBattery},
    {"camera", Kaldo::Battery::CameraBattery},
    {"gaminginput", Kaldo::Battery::GamingInputBattery},
    {"bluetooth", Kaldo::Battery::BluetoothBattery},
    {"tablet", Kaldo::Battery::TabletBattery},
};
// "noCharge" reads as the fall-back anyway; it is listed so that
// FakeBattery::setChargeState() finds the word of NoCharge.
static const FakeKey::Entry chargeStateWords[] = {
    {"noCharge", Kaldo::Battery::NoCharge},
    {"charging", Kaldo::Battery::Charging},
    {"discharging", Kaldo::Battery::Discharging},
    {"fullyCharged", Kaldo::Battery::FullyCharged},
};
const FakeKey isPresent = {"isPresent", FakeKey::Bool, false, nullptr, 0, 0};
const FakeKey batteryType = {"batteryType", FakeKey::Word, false, KALDO_WORDS(batteryTypeWords), Kaldo::Battery::UnknownBattery};
const FakeKey currentLevel = {"currentLevel", FakeKey::Int, false, nullptr, 0, 0};
const FakeKey lastFullLevel = {"lastFullLevel", FakeKey::Int, false, nullptr, 0, 0};
// An optical disc has a key with the same text, read as an unsigned 64-bit number. The descriptor,
// not the text, decides how a value is converted, so a caller must use the one of its own
// interface.
const FakeKey capacity = {"capacity", FakeKey::Int, false, nullptr, 0, 0};
const FakeKey isRechargeable = {"isRechargeable", FakeKey::Bool, false, nullptr, 0, 0};
const FakeKey isPowerSupply = {"isPowerSupply", FakeKey::Bool, false, nullptr, 0, 0};
const FakeKey chargeState = {"chargeState", FakeKey::Word, false, KALDO_WORDS(chargeStateWords), Kaldo::Battery::NoCharge};
// Signed, so a negative number such as -1 is passed on as it is and not turned into 0.
const FakeKey timeToEmpty = {"timeToEmpty", FakeKey::LongLong, false, nullptr, 0, 0};
const FakeKey timeToFull = {"timeToFull", FakeKey::LongLong, false, nullptr, 0, 0};
// The number is the Technology value itself, also one without an enumerator.
const FakeKey technology = {"technology", FakeKey::Int, false, nullptr, 0, 0};
// The decimal sign in a text is the point, whatever the user's locale: "12.5" reads as 12.5, but
// "12,5" does not convert and reads as 0.
const FakeKey energy = {"energy", FakeKey::Double, false, nullptr, 0, 0};
const FakeKey energyFull = {"energyFull", FakeKey::Double, false, nullptr, 0, 0};
const FakeKey energyFullDesign = {"energyFullDesign", FakeKey::Double, false, nullptr, 0, 0};
const FakeKey energyRate = {"energyRate", FakeKey::Double, false, nullptr, 0, 0};
const FakeKey voltage = {"voltage", FakeKey::Double, false, nullptr, 0, 0};
const FakeKey temperature = {"temperature", FakeKey::Double, false, nullptr, 0, 0};
const FakeKey serial = {"serial", FakeKey::String, false, nullptr, 0, 0};
const FakeKey remainingTime = {"remainingTime", FakeKey::LongLong, false, nullptr, 0, 0};
}

namespace NetworkShareKeys
{
static const FakeKey::Entry shareTypeWords[] = {
    {"nfs", Kaldo::NetworkShare::Nfs},
    {"cifs", Kaldo::NetworkShare::Cifs},
    {"smb3", Kaldo::NetworkShare::Smb3},
};
const FakeKey type = {"type", FakeKey::Word, false, KALDO_WORDS(shareTypeWords), Kaldo::NetworkShare::Unknown};
const FakeKey url = {"url", FakeKey::Url, false, nullptr, 0, 0};
}

#undef KALDO_WORDS

QVector<Kaldo::DeviceInterface::Type> fakeInterfaceTypes()
{
    // The macro expands to the list of types, so a type added to that list appears here without a
    // change. The vector is built on the first call, and later calls return shared copies of it.
    static const QVector<Kaldo::DeviceInterface::Type> types = {KALDO_FOR_EACH_INTERFACE_TYPE(KALDO_INTERFACE_TYPE_VALUE)};
    return types;
}

// These keys are not part of fakeInterfaceKeys(), so a caller that wants every key of an interface
// must ask both functions. StorageAccess gives six, those of setup before those of teardown;
// OpticalDrive gives three, and other types none.
QVector<const FakeKey *> fakeActionKeys(Kaldo::DeviceInterface::Type type)
{
    QVector<const FakeKey *> keys;
    const auto add = [&keys](const FakeActionKeys &action) {
        keys += {action.delay, action.error, action.message};
    };
    if (type == Kaldo::DeviceInterface::StorageAccess) {
        add(StorageAccessKeys::setup);
        add(StorageAccessKeys::teardown);
    } else if (type == Kaldo::DeviceInterface::OpticalDrive) {
        add(OpticalDriveKeys::eject);
    }
    return keys;
}

// The position is the numeric value of the FakeAction, in both directions: a reordered enumeration
// would pair actions with wrong names without a compile error.
static const char *const actionNames[] = {"setup", "teardown", "eject"};

QString fakeActionName(FakeAction action)
{
    // The index is not checked, so the action must be one of those named in the table.
    return QLatin1String(actionNames[int(action)]);
}

bool fakeActionFromName(const QString &name, FakeAction *action)
{
    // The bound is the length of actionNames and must grow with it, or a new name would never be
    // recognised. The match is exact, and for an unknown name the caller's action is left
    // untouched.
    for (int i = 0; i < 3; ++i) {
        if (name == QLatin1String(actionNames[i])) {
            *action = FakeAction(i);
            return true;
        }
    }
    return false;
}

const FakeActionKeys &fakeActionKeysOf(FakeAction action)
{
    switch (action) {
    case FakeAction::Setup:
        // Setup leaves the switch and takes the return at the end, which also serves a value
        // outside the enumeration, so a valid reference is returned on every path. There is no
        // default label, which lets a compiler warn about an enumerator that is not handled.
        break;
    case FakeAction::Teardown:
        return StorageAccessKeys::teardown;
    case FakeAction::Eject:
        return OpticalDriveKeys::eject;
    }
    return StorageAccessKeys::setup;
}

// The keys that belong to a device whatever interfaces it offers.
QVector<const FakeKey *> fakeDeviceKeys()
{
    return {&DeviceKeys::parent, &DeviceKeys::name, &DeviceKeys::vendor, &DeviceKeys::interfaces, &DeviceKeys::isMounted};
}

QVector<const FakeKey *> fakeInterfaceKeys(Kaldo::DeviceInterface::Type type)
{
    using Kaldo::DeviceInterface;
    switch (type) {
    case DeviceInterface::Processor:
        return {&ProcessorKeys::number, &ProcessorKeys::maxSpeed, &ProcessorKeys::canChangeFrequency, &ProcessorKeys::instructionSets};
    case DeviceInterface::Block:
        return {&BlockKeys::deviceMajor, &BlockKeys::deviceMinor, &BlockKeys::device};
    case DeviceInterface::StorageAccess:
        // isMounted is in fakeDeviceKeys() too, as the same pointer, so joining the two lists
        // yields it twice.
        return {&DeviceKeys::isMounted, &StorageAccessKeys::mountPoint, &StorageAccessKeys::isIgnored, &StorageAccessKeys::isEncrypted};
    // An optical drive is a storage drive, and an optical disc a storage
    // volume, in the public classes too. The block keys that the fake drive
    // and volume classes also answer are reachable only through the block
    // interface, so they are not a drive's or a volume's.
    case DeviceInterface::StorageDrive:
        return {&StorageDriveKeys::bus, &StorageDriveKeys::driveType, &StorageDriveKeys::isRemovable, &StorageDriveKeys::isHotpluggable,
                &StorageDriveKeys::size};
    case DeviceInterface::OpticalDrive:
        // The call goes one level deep, as the drive case returns a plain list: its five keys come
        // first, then the four optical ones.
        return fakeInterfaceKeys(DeviceInterface::StorageDrive)
            + QVector<const FakeKey *>{&OpticalDriveKeys::supportedMedia, &OpticalDriveKeys::readSpeed, &OpticalDriveKeys::writeSpeed,
                                       &OpticalDriveKeys::writeSpeeds};
    case DeviceInterface::StorageVolume:
        return {&StorageVolumeKeys::isIgnored, &StorageVolumeKeys::usage, &StorageVolumeKeys::fsType, &StorageVolumeKeys::label,
                &StorageVolumeKeys::uuid, &StorageVolumeKeys::size};
    case DeviceInterface::OpticalDisc:
        // Likewise the six volume keys come first and the six disc keys after them, so a key added
        // to the volume is a disc's as well.
        return fakeInterfaceKeys(DeviceInterface::StorageVolume)
            + QVector<const FakeKey *>{&OpticalDiscKeys::availableContent, &OpticalDiscKeys::discType, &OpticalDiscKeys::isAppendable,
                                       &OpticalDiscKeys::isBlank, &OpticalDiscKeys::isRewritable, &OpticalDiscKeys::capacity};
    case DeviceInterface::Camera:
        return {&CameraKeys::accessMethod, &CameraKeys::gphotoSupport};
    case DeviceInterface::PortableMediaPlayer:
        return {&PortableMediaPlayerKeys::supportedProtocols, &PortableMediaPlayerKeys::supportedDrivers};
    case DeviceInterface::Battery:
        return {&BatteryKeys::isPresent, &BatteryKeys::batteryType, &BatteryKeys::currentLevel, &BatteryKeys::lastFullLevel,
                &BatteryKeys::capacity, &BatteryKeys::isRechargeable, &BatteryKeys::isPowerSupply, &BatteryKeys::chargeState,
                &BatteryKeys::timeToEmpty, &BatteryKeys::timeToFull, &BatteryKeys::technology, &BatteryKeys::energy,
                &BatteryKeys::energyFull, &BatteryKeys::energyFullDesign, &BatteryKeys::energyRate, &BatteryKeys::voltage,
                &BatteryKeys::temperature, &BatteryKeys::serial, &BatteryKeys::remainingTime};
    case DeviceInterface::NetworkShare:
        return {&NetworkShareKeys::type, &NetworkShareKeys::url};
    case DeviceInterface::Unknown:
    case DeviceInterface::GenericInterface:
    case DeviceInterface::Last:
        // These values stand for no concrete interface and have no keys; the caller gets an empty
        // list, not an error.
        break;
    }
    return {};
}
}
}
}
