// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_SHARED_DEVICESBYTYPE_P_H
#define KALDO_BACKENDS_SHARED_DEVICESBYTYPE_P_H

// The devices of a backend by interface type, each list in UDI order, so that
// a listing by type walks only the devices it lists. The fake and the Linux
// backend keep their devices in one; not installed.

#include <Kaldo/deviceinterface.h>

#include <QtCore/QStringList>

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace Kaldo
{
namespace Backends
{
namespace Shared
{
/**
 * For every interface type value below typeLimit, the devices that offer it,
 * in UDI order (plain string comparison, the order of a QMap of the UDIs);
 * and, under the value of Unknown, every device. A device is entered with
 * the mask of the types it offers (bit n for the value n) and taken out
 * with the same mask; change() moves it between lists when what it offers
 * changes.
 *
 * A device taken out leaves its place marked until the next walk of that
 * list, so that one put back under the same UDI (unplugged, then plugged)
 * takes it again without moving the others. A device whose UDI sorts after
 * every other is appended. Anything else is inserted in its place.
 *
 * Loading a whole machine would insert every device of a file that does not
 * list them in UDI order: markStale() before such a change, and the lists
 * are made again, in one walk of the owner's devices in UDI order
 * (@p everyDevice of the constructor), when they are next read. Entering
 * and taking out devices meanwhile does nothing.
 */
template<class Device>
class DevicesByType
{
public:
    using Mask = quint32;
    /** The type values that have a list; the others are the owner's to walk. */
    static constexpr int typeLimit = std::numeric_limits<Mask>::digits;

    /** What everyDevice() calls for each device, in UDI order. */
    using Enter = std::function<void(const QString &udi, Device *device, Mask offered)>;

    /** @p everyDevice calls its argument for each of the owner's devices, in UDI order. */
    explicit DevicesByType(std::function<void(const Enter &)> everyDevice)
        : m_everyDevice(std::move(everyDevice))
    {
    }

    static bool hasList(Kaldo::DeviceInterface::Type type)
    {
        return type >= 0 && type < typeLimit;
    }

    /** The bit of @p type in a mask; 0 for a type without a list. */
    static Mask bit(Kaldo::DeviceInterface::Type type)
    {
        return hasList(type) ? Mask(1) << type : 0;
    }

    void add(const QString &udi, Device *device, Mask offered)
    {
        if (m_stale) {
            return;
        }
        forEachBit(offered | bit(Kaldo::DeviceInterface::Unknown), [&](List &list) { list.add(udi, device); });
    }

    void remove(const QString &udi, Mask offered)
    {
        if (m_stale) {
            return;
        }
        forEachBit(offered | bit(Kaldo::DeviceInterface::Unknown), [&](List &list) { list.remove(udi); });
    }

    /** The device of @p udi now offers the types of @p now instead of those of @p before. */
    void change(const QString &udi, Device *device, Mask before, Mask now)
    {
        if (m_stale) {
            return;
        }
        forEachBit(before & ~now, [&](List &list) { list.remove(udi); });
        forEachBit(now & ~before, [&](List &list) { list.add(udi, device); });
    }

    /** The lists are made again from the owner's devices when next read. */
    void markStale()
    {
        m_stale = true;
    }

    /** Makes the lists again now, if they are stale. */
    void makeCurrent()
    {
        if (m_stale) {
            rebuild();
        }
    }

    /**
     * Calls @p visit with the UDI and the device of each device that offers
     * @p type (every device for Unknown), in UDI order; @p type must have a
     * list. @p visit must not enter or take out devices.
     */
    template<class Visit>
    void forEach(Kaldo::DeviceInterface::Type type, Visit &&visit)
    {
        List &list = listOf(type);
        for (const Entry &entry : list.entries) {
            visit(entry.udi, entry.device);
        }
    }

    /** The UDIs of the devices that offer @p type (every device for Unknown), in UDI order. */
    QStringList udis(Kaldo::DeviceInterface::Type type)
    {
        List &list = listOf(type);
        QStringList result;
        result.reserve(int(list.entries.size()));
        for (const Entry &entry : list.entries) {
            result.append(entry.udi);
        }
        return result;
    }

private:
    struct Entry {
        QString udi;
        Device *device; // null where a device was taken out
    };

    struct List {
        std::vector<Entry> entries;
        int removed = 0;

        // The first entry whose UDI is not less than @p udi.
        typename std::vector<Entry>::iterator find(const QString &udi)
        {
            return std::lower_bound(entries.begin(), entries.end(), udi, [](const Entry &entry, const QString &key) { return entry.udi < key; });
        }

        void add(const QString &udi, Device *device)
        {
            if (entries.empty() || entries.back().udi < udi) {
                entries.push_back({udi, device});
                return;
            }
            const auto place = find(udi);
            if (place != entries.end() && place->udi == udi) {
                if (!place->device) {
                    --removed;
                }
                place->device = device;
                return;
            }
            entries.insert(place, {udi, device});
        }

        void remove(const QString &udi)
        {
            const auto place = find(udi);
            if (place == entries.end() || place->udi != udi || !place->device) {
                return;
            }
            if (place + 1 == entries.end()) {
                entries.erase(place);
                return;
            }
            place->device = nullptr;
            ++removed;
        }

        // Without the places of devices taken out.
        void compact()
        {
            if (removed > 0) {
                entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry &entry) { return !entry.device; }), entries.end());
                removed = 0;
            }
        }
    };

    template<class Fn>
    void forEachBit(Mask mask, Fn &&fn)
    {
        for (int type = 0; mask; ++type, mask >>= 1) {
            if (mask & 1) {
                fn(m_lists[type]);
            }
        }
    }

    List &listOf(Kaldo::DeviceInterface::Type type)
    {
        Q_ASSERT(hasList(type));
        makeCurrent();
        List &list = m_lists[type];
        list.compact();
        return list;
    }

    void rebuild()
    {
        for (List &list : m_lists) {
            list = List();
        }
        m_stale = false;
        m_everyDevice([this](const QString &udi, Device *device, Mask offered) {
            forEachBit(offered | bit(Kaldo::DeviceInterface::Unknown), [&](List &list) { list.entries.push_back({udi, device}); });
        });
    }

    std::function<void(const Enter &)> m_everyDevice;
    List m_lists[typeLimit];
    bool m_stale = true;
};
}
}
}

#endif
