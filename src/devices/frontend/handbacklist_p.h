// SPDX-License-Identifier: MIT
#ifndef KALDO_HANDBACKLIST_P_H
#define KALDO_HANDBACKLIST_P_H

#include <QtCore/QAtomicInt>
#include <QtCore/QAtomicPointer>
#include <QtCore/QThread>
#include <QtCore/QVector>

namespace Kaldo
{
class DeviceManagerPrivate;
class DevicePrivate;

/**
 * How the handles of one thread's device records are released on any
 * thread, and the list by which the references that other threads release
 * last go back to the records' own thread. The thread's device manager
 * holds one reference to the list, each of its records another, so the list
 * outlives the manager for as long as a record does. The reasoning is in
 * handbacklist.cpp.
 */
class HandBackList
{
public:
    /** An open list of @p manager's records, with one reference, the manager's. */
    explicit HandBackList(DeviceManagerPrivate *manager);

    /**
     * The manager whose records these are; null once it has closed the
     * list. Asked by a record as it is destroyed: while the manager lives,
     * that happens on the manager's own thread.
     */
    DeviceManagerPrivate *manager() const;

    void ref();
    /** Drops a reference; the last one deletes the list. */
    void deref();

    /** Drops a handle's reference to @p record, on any thread. */
    static void release(DevicePrivate *record);

    /** On the manager's thread: drops the references handed back so far. */
    void dropHandedBack();

    /**
     * On the manager's thread, when the manager goes: closes the list, then
     * makes each of @p records (every record of the manager still alive)
     * absent and drops the manager's hold on it. Whoever releases a record's
     * last reference afterwards deletes it, on whatever thread.
     */
    void close(const QVector<DevicePrivate *> &records);

private:
    ~HandBackList();

    // False, and the reference not taken, once the list is closed.
    bool push(DevicePrivate *record);
    static void dropAll(DevicePrivate *record);

    QAtomicInt m_ref;
    QAtomicPointer<DeviceManagerPrivate> m_manager;
    // The thread of the manager and its records. Another thread may get the
    // same identifier only once this one has finished, and its manager has
    // closed the list by then.
    const Qt::HANDLE m_threadId;
    // Records linked through DevicePrivate::m_nextHandedBack, each holding
    // the reference handed back; closedMark() once closed.
    QAtomicPointer<DevicePrivate> m_head;
};
}

#endif
