// SPDX-License-Identifier: MIT
#include "recordtable_p.h"

#include "device_p.h"

#include <QtCore/QHash>

#include <utility>

namespace Kaldo
{
uint RecordTable::hashOf(const QString &udi)
{
    // The process's seed, as QHash takes it: UDIs come from outside (file
    // contents, device names), and a fixed seed would let them be chosen
    // to collide. Qt hashes with the processor's CRC instruction only when
    // given a seed that is not 0.
    static const uint seed = uint(qGlobalQHashSeed()) | 1u;
    return qHash(udi, seed);
}

DevicePrivate *RecordTable::find(const QString &udi, uint *hash) const
{
    const uint h = hashOf(udi);
    if (hash) {
        *hash = h;
    }
    if (m_slots.isEmpty()) {
        return nullptr;
    }
    const int mask = m_slots.size() - 1;
    for (int i = int(h & uint(mask));; i = (i + 1) & mask) {
        const Slot &slot = m_slots.at(i);
        if (!slot.record) {
            return nullptr;
        }
        if (slot.hash == h && slot.record->udi() == udi) {
            return slot.record;
        }
    }
}

void RecordTable::insert(DevicePrivate *record, uint hash)
{
    if (2 * (m_size + 1) > m_slots.size()) {
        grow();
    }
    const int mask = m_slots.size() - 1;
    int i = int(hash & uint(mask));
    while (m_slots.at(i).record) {
        i = (i + 1) & mask;
    }
    m_slots[i] = {hash, record};
    record->m_udiHash = hash;
    ++m_size;
}

void RecordTable::remove(const DevicePrivate *record)
{
    if (m_slots.isEmpty()) {
        return;
    }
    const int mask = m_slots.size() - 1;
    int i = int(record->m_udiHash & uint(mask));
    for (; m_slots.at(i).record != record; i = (i + 1) & mask) {
        if (!m_slots.at(i).record) {
            return; // not registered
        }
    }
    // Every record after the freed slot in its run that would no longer be
    // found from its own place moves into it (no marks left behind).
    for (int j = (i + 1) & mask; m_slots.at(j).record; j = (j + 1) & mask) {
        const int home = int(m_slots.at(j).hash & uint(mask));
        const bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
        if (!stays) {
            m_slots[i] = m_slots.at(j);
            i = j;
        }
    }
    m_slots[i] = {0, nullptr};
    --m_size;
}

QVector<DevicePrivate *> RecordTable::records() const
{
    QVector<DevicePrivate *> result;
    result.reserve(m_size);
    for (const Slot &slot : m_slots) {
        if (slot.record) {
            result.append(slot.record);
        }
    }
    return result;
}

void RecordTable::clear()
{
    m_slots.clear();
    m_size = 0;
}

void RecordTable::grow()
{
    const QVector<Slot> old = std::exchange(m_slots, QVector<Slot>(qMax(64, 2 * m_slots.size()), Slot{0, nullptr}));
    const int mask = m_slots.size() - 1;
    for (const Slot &slot : old) {
        if (slot.record) {
            int i = int(slot.hash & uint(mask));
            while (m_slots.at(i).record) {
                i = (i + 1) & mask;
            }
            m_slots[i] = slot;
        }
    }
}
}
