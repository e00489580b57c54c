// SPDX-License-Identifier: MIT
#include "machinegenerator.h"

#include <cstddef>

namespace KaldoBench
{
namespace
{
// splitmix64: tiny, fast, and the same sequence everywhere (the standard
// library's distributions are not).
class Random
{
public:
    // Any seed will do, 0 included, because next() adds a constant to the state before mixing it.
    explicit Random(quint64 seed)
        : m_state(seed)
    {
    }

    // Advances the state by a fixed step and returns a scrambled copy of it. The arithmetic has to
    // wrap at 64 bits, so the type must stay unsigned and 64 bits wide.
    quint64 next()
    {
        quint64 z = (m_state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    /** A number from @p low to @p high, both included. */
    int between(int low, int high)
    {
        // low must not be above high: with high = low - 1 the divisor would be 0. For between(1,
        // 3) the divisor is 3, the remainder 0 to 2 and the result 1 to 3.
        return low + int(next() % quint64(high - low + 1));
    }

    bool chance(int percent)
    {
        // The remainder is 0 to 99, so chance(0) is never true, chance(100) always is, and
        // chance(70) is true for the 70 remainders 0 to 69. A draw is used up in every case.
        return int(next() % 100) < percent;
    }

    // Gives a reference into the table, not a copy. An entry listed several times is picked that
    // much more often, which is how the tables below set their weights.
    template<class T, std::size_t N>
    const T &pick(const T (&items)[N])
    {
        return items[next() % N];
    }

    QByteArray hex(int digits)
    {
        // Padding to 16 digits keeps leading zeros; without it a small number would give a text
        // that is too short. One draw covers up to 16 digits and the unused rest is dropped, so
        // hex(4) costs one whole draw and hex(20) two.
        QByteArray text = QByteArray::number(next(), 16).toUpper().rightJustified(16, '0');
        while (text.size() < digits) {
            text += QByteArray::number(next(), 16).toUpper().rightJustified(16, '0');
        }
        return text.left(digits);
    }

private:
    quint64 m_state;
};

struct Processor {
    const char *name;
    const char *maxSpeed;
};
const Processor processors[] = {
    {"Quad-Core Processor 2.4 GHz", "2400"},
    {"Octa-Core Processor 3.1 GHz", "3100"},
    {"Server Processor 2.0 GHz", "2000"},
    {"Low-Power Processor 1.8 GHz", "1800"},
};
const char *const processorVendors[] = {"Larkspur Silicon", "Corvid Micro"};
const char *const instructionSets[] = {"mmx,sse,sse2,sse3,sse4", "mmx,sse,sse2,sse3,sse4", "mmx,sse,sse2,sse3,sse4,3dnow", "altivec"};
// 4 and 8 are listed twice among six entries, so each comes up in about a third of the hosts, 2
// and 16 in a sixth.
const int coreCounts[] = {2, 4, 4, 8, 8, 16};

const char *const computerNames[] = {"Voyager 14 Laptop", "Tower 7 Workstation", "Rack 2U Server", "Mini 3 Desktop"};
const char *const computerVendors[] = {"Larkspur Computing", "Halvern Systems", "Kestrel Machines"};

const char *const batteryVendors[] = {"Northcell", "Voltaic Works"};
const char *const chargeStates[] = {"charging", "discharging", "fullyCharged", "noCharge"};

// The sizes do not fit into 32 bits, hence qint64.
struct Disk {
    const char *name;
    qint64 size;
};
const Disk disks[] = {
    {"SSD 512G", 512110190592LL},
    {"SSD 1T", 1000204886016LL},
    {"HDD 4T", 4000787030016LL},
    {"NVMe 2T", 2000398934016LL},
};
const char *const diskVendors[] = {"Duneway", "Halvern", "Kestrel Storage"};
// Half of the entries are sata; scsi, usb and ide have one sixth each. writeDisk() compares the
// drawn text with usb, so that spelling has to stay the same in both places.
const char *const buses[] = {"sata", "sata", "sata", "scsi", "usb", "ide"};
const char *const fileSystems[] = {"ext4", "ext4", "xfs", "btrfs", "vfat", "ntfs"};
const char *const labels[] = {"home", "root", "data", "backup", "RESCUE", "media", "scratch"};

const char *const opticalMedia[] = {
    "cdr,cdrw,dvd,dvdr,dvdrw,dvdram,dvdplusr,dvdplusrw,dvdplusrdl",
    "cdr,cdrw,dvd,dvdr,dvdrw,dvdplusr,dvdplusrw,bd,bdr,bdre",
};
const char *const discTypes[] = {"dvd_rom", "cd_rom", "dvd_r", "bd_rom", "cd_rw"};
const char *const discContents[] = {"data", "audio", "videodvd", "data,audio"};

const char *const cameraNames[] = {"Pocket Zoom 20", "Action Cam 4K", "Studio Mirrorless"};
const char *const cameraVendors[] = {"Optiva", "Lumen Works"};
const char *const accessMethods[] = {"ptp", "usb", "mtp"};

const char *const playerNames[] = {"Tunebox 8", "Pocket Player", "Audiobook Reader"};
const char *const playerVendors[] = {"Songline", "Echo Audio"};

// type goes into the udi and the type property, scheme into the URL. They are kept apart because
// smb3 and cifs shares both have smb URLs.
struct Share {
    const char *type;
    const char *scheme;
};
const Share shares[] = {{"nfs", "nfs"}, {"nfs", "nfs"}, {"smb3", "smb"}, {"cifs", "smb"}};
const char *const shareNames[] = {"projects", "home", "media", "archive", "builds"};

struct Generic {
    const char *name;
    const char *vendor;
};
const Generic generics[] = {
    {"USB Hub", "Corvid Micro"},
    {"Keyboard", "Typeright"},
    {"Mouse", "Typeright"},
    {"Audio Controller", "Larkspur Silicon"},
    {"Network Adapter", "Netwave"},
    {"Fingerprint Reader", "Secura"},
};

// The pieces joined in order. Pass at most one random draw: the arguments
// of a call are evaluated in no fixed order.
template<class... Parts>
QByteArray cat(const Parts &...parts)
{
    // The fold over the comma operator appends the parts strictly from left to right, whatever
    // order the arguments were evaluated in.
    QByteArray text;
    (text.append(parts), ...);
    return text;
}

// Holds the text so far, the devices still to write and the random sequence. It is good for one
// run(): the text and the countdown are not reset.
class MachineWriter
{
public:
    // The estimate is computed in 64 bits and capped so that it fits an int; the cap takes effect
    // at about 2.8 million devices. For 1000 devices it is 761024 bytes. It only saves
    // reallocations and does not limit the output.
    MachineWriter(int deviceCount, quint64 seed)
        : m_left(deviceCount)
        , m_random(seed)
    {
        // Some 700 bytes per device.
        m_out.reserve(int(qMin<qint64>(qint64(deviceCount) * 760 + 1024, 0x7fffff00)));
    }

    QByteArray run()
    {
        m_out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<machine>\n";
        // Each pass writes at least the computer, because m_left is above 0 when it starts, so the
        // loop must end. A count of 0 leaves an empty machine element.
        for (int host = 0; m_left > 0; ++host) {
            writeHost(host);
        }
        m_out += "</machine>\n";
        return m_out;
    }

private:
    // Opens a device element; false when the machine is complete.
    bool begin(const QByteArray &udi)
    {
        // The one place where the device count is enforced. After false the caller must write
        // nothing more and return; after true it must write its properties and call end(), or the
        // XML is left unbalanced. The udi is written as it is, without escaping.
        if (m_left <= 0) {
            return false;
        }
        --m_left;
        m_out += "  <device udi=\"";
        m_out += udi;
        m_out += "\">\n";
        return true;
    }

    void end()
    {
        m_out += "  </device>\n";
    }

    // Only the value is escaped; the key is written as it is and must hold no markup. The other
    // overload, number() and flag() all end up here, so the escaping exists once.
    void property(const char *key, const QByteArray &value)
    {
        m_out += "    <property key=\"";
        m_out += key;
        m_out += "\">";
        // The generated texts hold no markup, but a value must never make the file malformed.
        for (char c : value) {
            switch (c) {
            case '&':
                m_out += "&amp;";
                break;
            case '<':
                m_out += "&lt;";
                break;
            default:
                m_out += c;
            }
        }
        m_out += "</property>\n";
    }

    void property(const char *key, const char *value)
    {
        property(key, QByteArray(value));
    }

    void number(const char *key, qint64 value)
    {
        property(key, QByteArray::number(value));
    }

    void flag(const char *key, bool value)
    {
        property(key, value ? "true" : "false");
    }

    // Writes one host, 8 to 49 devices when it is not cut short. Parents come before their
    // children, so a cut never leaves a device whose parent is absent. No draw depends on the
    // devices left, so with the same seed a smaller machine holds the first devices of a larger
    // one.
    void writeHost(int host)
    {
        m_host = cat("/org/zorv/kaldo/fakehw/host", QByteArray::number(host));
        const QByteArray computer = cat(m_host, "/computer");
        if (!begin(computer)) {
            return;
        }
        property("name", m_random.pick(computerNames));
        property("vendor", m_random.pick(computerVendors));
        end();

        // Drawn once, before the loop, so that all cores of a host share the same model, vendor
        // and instruction sets and differ only in their number.
        const int cores = m_random.pick(coreCounts);
        const Processor &processor = m_random.pick(processors);
        const char *processorVendor = m_random.pick(processorVendors);
        const char *sets = m_random.pick(instructionSets);
        const bool scaling = m_random.chance(70);
        for (int core = 0; core < cores; ++core) {
            if (!begin(cat(m_host, "/acpi_CPU", QByteArray::number(core)))) {
                return;
            }
            property("parent", computer);
            property("name", processor.name);
            property("vendor", processorVendor);
            property("interfaces", "Processor");
            number("number", core);
            property("maxSpeed", processor.maxSpeed);
            flag("canChangeFrequency", scaling);
            property("instructionSets", sets);
            end();
        }

        // About 50% of the hosts get no battery, 40% one and 10% two. The second draw is made only
        // when the first one did not settle on none.
        const int batteries = m_random.chance(50) ? 0 : (m_random.chance(80) ? 1 : 2);
        for (int battery = 0; battery < batteries; ++battery) {
            if (!writeBattery(computer, battery)) {
                return;
            }
        }

        const int driveCount = m_random.between(1, 3);
        for (int drive = 0; drive < driveCount; ++drive) {
            if (!writeDisk(computer, drive)) {
                return;
            }
        }
        // The chance is drawn first; the draws inside the method happen only when it comes out
        // true. A false chance goes on to the next part, while a false result of the method means
        // the count is used up.
        if (m_random.chance(30) && !writeOptical(computer)) {
            return;
        }
        if (m_random.chance(20) && !writeCamera(computer)) {
            return;
        }
        if (m_random.chance(20) && !writePlayer(computer)) {
            return;
        }
        const int shareCount = m_random.between(0, 2);
        for (int share = 0; share < shareCount; ++share) {
            if (!writeShare(computer)) {
                return;
            }
        }
        const int genericCount = m_random.between(2, 6);
        for (int generic = 0; generic < genericCount; ++generic) {
            // Drawn anew for each device, so a host can have two mice; the running number keeps
            // their udis apart.
            const Generic &kind = m_random.pick(generics);
            if (!begin(cat(m_host, "/usb_device_", QByteArray::number(generic)))) {
                return;
            }
            property("parent", computer);
            property("name", kind.name);
            property("vendor", kind.vendor);
            number("busNumber", m_random.between(1, 4));
            end();
        }
    }

    bool writeBattery(const QByteArray &computer, int index)
    {
        if (!begin(cat(m_host, "/acpi_BAT", QByteArray::number(index)))) {
            return false;
        }
        // The full level is drawn first and bounds the current one, so currentLevel never exceeds
        // lastFullLevel. rate is at least 5, which keeps the divisions below from dividing by 0.
        const int full = m_random.between(40000, 60000);
        const int current = m_random.between(0, full);
        const int rate = m_random.between(5, 25);
        property("parent", computer);
        property("name", index == 0 ? "Main battery" : "Second battery");
        property("vendor", m_random.pick(batteryVendors));
        property("interfaces", "Battery");
        flag("isPresent", true);
        property("batteryType", "primary");
        number("currentLevel", current);
        number("lastFullLevel", full);
        property("chargeState", m_random.pick(chargeStates));
        number("capacity", m_random.between(70, 100));
        flag("isRechargeable", true);
        flag("isPowerSupply", true);
        // Integer arithmetic, multiplied first so that little is lost: a level of 50000 and a rate
        // of 20 give 1800000 / 20 / 10 = 9000. remainingTime repeats the formula, so change both
        // together.
        number("timeToEmpty", qint64(current) * 36 / rate / 10);
        number("timeToFull", 0);
        number("technology", m_random.between(0, 3));
        property("energy", QByteArray::number(current / 1000.0, 'f', 1));
        property("energyFull", QByteArray::number(full / 1000.0, 'f', 1));
        property("energyFullDesign", "56.0");
        property("energyRate", QByteArray::number(rate / 2.0, 'f', 1));
        property("voltage", "11.9");
        // Drawn in tenths, 250 to 400, which gives 25.0 to 40.0 with one decimal.
        property("temperature", QByteArray::number(m_random.between(250, 400) / 10.0, 'f', 1));
        property("serial", cat("NC-", m_random.hex(8)));
        number("remainingTime", qint64(current) * 36 / rate / 10);
        end();
        return true;
    }

    // Writes a drive, its partition table and one to four partitions. False can come after some of
    // them were written; those are complete elements and stay in the output.
    bool writeDisk(const QByteArray &computer, int index)
    {
        // Kept in a variable because the drive's udi is needed again as the parent of the
        // partition table and the partitions.
        const QByteArray serial = m_random.hex(10);
        const QByteArray drive = cat(m_host, "/storage_serial_", serial);
        if (!begin(drive)) {
            return false;
        }
        const Disk &disk = m_random.pick(disks);
        const QByteArray node = cat("/dev/sd", char('a' + index));
        const int major = 8;
        // Each disk gets 16 minor numbers: its own and up to 15 partitions. The second disk, sdb,
        // has minor 16 and its partition sdb2 minor 18. With at most four partitions the ranges
        // cannot overlap.
        const int minor = 16 * index;
        const char *bus = m_random.pick(buses);
        property("parent", computer);
        property("name", disk.name);
        property("vendor", m_random.pick(diskVendors));
        property("interfaces", "StorageDrive,Block");
        property("bus", bus);
        property("driveType", "disk");
        // qstrcmp() compares the texts; == on the two pointers would compare addresses. Only usb
        // disks are removable and hotpluggable.
        flag("isRemovable", qstrcmp(bus, "usb") == 0);
        flag("isHotpluggable", qstrcmp(bus, "usb") == 0);
        number("size", disk.size);
        number("major", major);
        number("minor", minor);
        property("device", node);
        end();

        if (!begin(cat(m_host, "/volume_part_table_sd", char('a' + index)))) {
            return false;
        }
        // The table is a second device on the same block device as the drive, so size, numbers and
        // node repeat the drive's.
        property("parent", drive);
        property("name", "GPT partition table");
        property("interfaces", "Block,StorageVolume");
        property("usage", "partitiontable");
        number("size", disk.size);
        number("major", major);
        number("minor", minor);
        property("device", node);
        end();

        const int partitions = m_random.between(1, 4);
        // Counts from 1, since 0 would give a partition the minor number of the whole disk.
        for (int partition = 1; partition <= partitions; ++partition) {
            // One draw per statement: arguments are evaluated in no fixed order.
            QByteArray uuid = m_random.hex(8);
            // Together with the first 8 digits this makes the usual 8-4-4-4-12 grouping, 36
            // characters with the hyphens.
            for (int digits : {4, 4, 4, 12}) {
                uuid += '-';
                uuid += m_random.hex(digits);
            }
            if (!begin(cat(m_host, "/volume_uuid_", uuid))) {
                return false;
            }
            const char *label = m_random.pick(labels);
            const bool mounted = m_random.chance(70);
            property("parent", drive);
            property("name", label);
            property("interfaces", "Block,StorageVolume,StorageAccess");
            property("usage", "filesystem");
            property("fsType", m_random.pick(fileSystems));
            property("label", label);
            property("uuid", uuid);
            // All partitions are equally large: four on the 512G disk get 128027547648 bytes each.
            number("size", disk.size / partitions);
            flag("isIgnored", false);
            number("major", major);
            number("minor", minor + partition);
            property("device", cat(node, QByteArray::number(partition)));
            flag("isMounted", mounted);
            // Two partitions of a disk may draw the same label; the number keeps their mount
            // points apart, as in /media/root2. The path is written for unmounted partitions too.
            property("mountPoint", cat("/media/", label, QByteArray::number(partition)));
            flag("isEncrypted", m_random.chance(20));
            end();
        }
        return true;
    }

    bool writeOptical(const QByteArray &computer)
    {
        // The udi and the node sr0 are fixed, which works because a host gets at most one optical
        // drive.
        const QByteArray drive = cat(m_host, "/storage_model_DVDRW");
        if (!begin(drive)) {
            return false;
        }
        property("parent", computer);
        property("name", "DVD+-RW Drive");
        property("vendor", "Brightdisc");
        property("interfaces", "Block,StorageDrive,OpticalDrive");
        property("bus", "sata");
        property("driveType", "cdrom");
        flag("isRemovable", true);
        flag("isHotpluggable", false);
        number("size", 0);
        number("major", 11);
        number("minor", 0);
        property("device", "/dev/sr0");
        property("supportedMedia", m_random.pick(opticalMedia));
        number("readSpeed", 7056);
        number("writeSpeed", 5645);
        property("writeSpeeds", "5645,4234,2822,1411");
        end();

        // An empty drive is a normal result, about 40% of the cases, so it returns true; false
        // would end the whole host.
        if (!m_random.chance(60)) {
            return true;
        }
        // One random label serves as name, label, part of the udi and mount point, so it is drawn
        // once and reused.
        const QByteArray label = cat("DISC_", m_random.hex(6));
        if (!begin(cat(m_host, "/volume_label_", label))) {
            return false;
        }
        const bool mounted = m_random.chance(50);
        property("parent", drive);
        property("name", label);
        property("interfaces", "Block,StorageVolume,OpticalDisc,StorageAccess");
        property("usage", "filesystem");
        property("fsType", "iso9660");
        property("label", label);
        property("uuid", m_random.hex(16));
        number("size", 3821993984LL);
        // The disc has the numbers and node of its drive, as it is read through the same block
        // device.
        number("major", 11);
        number("minor", 0);
        property("device", "/dev/sr0");
        property("availableContent", m_random.pick(discContents));
        property("discType", m_random.pick(discTypes));
        flag("isAppendable", false);
        flag("isBlank", false);
        flag("isRewritable", false);
        number("capacity", 4707319808LL);
        flag("isMounted", mounted);
        property("mountPoint", cat("/media/", label));
        end();
        return true;
    }

    bool writeCamera(const QByteArray &computer)
    {
        // A fixed name is enough for the single camera of a host and cannot clash with the
        // numbered usb_device entries.
        if (!begin(cat(m_host, "/usb_device_camera"))) {
            return false;
        }
        property("parent", computer);
        property("name", m_random.pick(cameraNames));
        property("vendor", m_random.pick(cameraVendors));
        property("interfaces", "Camera");
        property("accessMethod", m_random.pick(accessMethods));
        flag("gphotoSupport", m_random.chance(80));
        end();
        return true;
    }

    bool writePlayer(const QByteArray &computer)
    {
        if (!begin(cat(m_host, "/usb_device_player"))) {
            return false;
        }
        property("parent", computer);
        property("name", m_random.pick(playerNames));
        property("vendor", m_random.pick(playerVendors));
        property("interfaces", "PortableMediaPlayer");
        property("supportedProtocols", "mtp,storage");
        property("supportedDrivers", "mtp,usb-storage");
        end();
        return true;
    }

    bool writeShare(const QByteArray &computer)
    {
        const Share &share = m_random.pick(shares);
        const char *name = m_random.pick(shareNames);
        // Counts through the whole machine, not per host, so the mount points under /net stay
        // distinct even when hosts draw the same share name. The URL leaves the number out and can
        // repeat.
        const QByteArray id = QByteArray::number(m_shares++);
        if (!begin(cat(m_host, "/", share.type, "_share_", name, id))) {
            return false;
        }
        property("parent", computer);
        property("name", cat(name, " on fileserver"));
        property("interfaces", "NetworkShare,StorageAccess");
        property("type", share.type);
        property("url", cat(share.scheme, "://fileserver.example.net/export/", name));
        flag("isMounted", m_random.chance(60));
        property("mountPoint", cat("/net/", name, id));
        end();
        return true;
    }

    QByteArray m_out;
    // Prefix of the udis of the host being written; writeHost() must set it before the other write
    // methods run.
    QByteArray m_host;
    // Devices still to be written. Only begin() lowers it.
    int m_left;
    int m_shares = 0;
    // The only source of randomness here; a second one would have to be seeded just as predictably
    // to keep the output repeatable.
    Random m_random;
};
}

// Touches no files and keeps nothing between calls, so equal arguments give equal bytes.
QByteArray generateMachine(int deviceCount, quint64 seed)
{
    return MachineWriter(deviceCount, seed).run();
}
}
