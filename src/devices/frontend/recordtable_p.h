// SPDX-License-Identifier: MIT
#ifndef KALDO_RECORDTABLE_P_H
#define KALDO_RECORDTABLE_P_H

#include <QtCore/QString>
#include <QtCore/QVector>

namespace Kaldo
{
class DevicePrivate;

/**
 * The registered device records of one thread's manager, by UDI: an open
 * table of the records themselves, each slot with the hash of its record's
 * UDI. A listing registers a record for every device it lists and, when
 * the caller drops the list, takes every one of them out again; a hash of
 * nodes allocated and freed a node for each, hashed the UDI once more to
 * take it out, and looked for the next entry on the way. Here the record
 * keeps its hash and leaves its slot without either. The table keeps the
 * room of the most records it held.
 */
class RecordTable
{
public:
    /** The record registered under @p udi, or null; @p hash, when given, gets the UDI's hash for insert(). */
    DevicePrivate *find(const QString &udi, uint *hash = nullptr) const;
    /** Registers @p record, whose UDI has no record yet and hashes to @p hash (from find()). */
    void insert(DevicePrivate *record, uint hash);
    /** Takes @p record out, if it is registered. */
    void remove(const DevicePrivate *record);
    /** Every registered record, in no particular order. */
    QVector<DevicePrivate *> records() const;
    void clear();

private:
    struct Slot {
        uint hash;
        DevicePrivate *record; // null: free
    };

    static uint hashOf(const QString &udi);
    void grow();

    QVector<Slot> m_slots; // a power of two of them, or none
    int m_size = 0;
};
}

#endif
