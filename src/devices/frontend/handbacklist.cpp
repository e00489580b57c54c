// SPDX-License-Identifier: MIT
#include "handbacklist_p.h"

#include "device_p.h"

#include <QtCore/QThread>

#include <utility>

/*
 * Releasing device records across threads, without locks.
 *
 * A record belongs to the thread whose manager made it (its own thread). Its
 * atomic count holds the references of its handles, on any thread; its
 * self-reference while its interface cache is not empty (taken and dropped
 * on its own thread); a reference waiting in this list; and, while the
 * manager goes, the manager's hold.
 *
 * Who may delete. The record is deleted by whoever takes its count to zero,
 * but only where nobody can take a reference from zero at the same moment.
 * While the manager lives, its own thread can: findDeviceRecord() hands out
 * a registered record whose count may be zero (its deletion scheduled), and
 * the new handle takes the first reference. So while the manager lives, the
 * count reaches zero on the record's own thread only. Once the manager has
 * closed the list (close() below), its map is gone and no thread takes a
 * reference from zero again: then any thread may take the count to zero and
 * delete the record.
 *
 * A release, step by step (release()):
 * 1. On the record's own thread: deref(); at zero, delete. Nothing else takes
 *    a reference meanwhile, before close() or after.
 * 2. On another thread, while the count is above one: the compare-and-swap
 *    from n to n - 1 decides. It never makes zero; the other holders own the
 *    record.
 * 3. On another thread, holding what looks like the last reference: the
 *    reference is not dropped but handed over, the count unchanged. The
 *    compare-and-swap that links the record at the head of the list
 *    decides: once linked, the list holds the reference and the own thread
 *    drops it (dropHandedBack(), or close()); the pusher touches neither the
 *    record nor the list again. A count read as one that has grown meanwhile
 *    (the own thread took a reference from its map) changes nothing: the
 *    list holds this thread's reference all the same.
 * 4. If, instead, the head holds the closed mark: close() has taken the list
 *    before; nothing takes references from zero any more, and this thread
 *    drops its reference as in step 1.
 *
 * The manager's going (close(), on the own thread):
 * 1. Take a reference to every live record (the hold). While it lasts, no
 *    record reaches zero anywhere.
 * 2. Exchange the head for the closed mark. This exchange decides for every
 *    concurrent step 3: a link made before it is in the list taken, and its
 *    reference is dropped here; one tried after it fails, and its thread
 *    goes on with step 4.
 * 3. Make each record absent (setBackendObject(nullptr): its backend object,
 *    its interfaces and its self-reference go, on its own thread as they
 *    must), then drop the hold: deref(), and delete at zero. A record that
 *    still has handles elsewhere stays, absent, until the last of them goes
 *    by release step 1 or 4.
 *
 * A record is linked at most once at a time, through its one link field:
 * while it is linked, the list's reference counts, so any other holder sees
 * a count above one and takes step 2. The own thread unlinks a record before
 * it drops the list's reference.
 *
 * Lifetimes. A thread in release step 3 or 4 reads the list's head when the
 * manager may be gone: the record it holds keeps the list alive, since every
 * record holds a reference to its list until its destructor.
 *
 * Ordering. Links are made with ordered compare-and-swap and taken with an
 * ordered exchange, so the own thread sees the link field and whatever the
 * pusher did to the record before; reference counts change with ordered
 * operations throughout.
 */

namespace Kaldo
{
// The head of a closed list: an address that no record has.
static char closedMarkObject;
static DevicePrivate *closedMark()
{
    return reinterpret_cast<DevicePrivate *>(&closedMarkObject);
}

HandBackList::HandBackList(DeviceManagerPrivate *manager)
    : m_ref(1)
    , m_manager(manager)
    , m_threadId(QThread::currentThreadId())
    , m_head(nullptr)
{
}

DeviceManagerPrivate *HandBackList::manager() const
{
    return m_manager.loadAcquire();
}

HandBackList::~HandBackList()
{
}

void HandBackList::ref()
{
    m_ref.ref();
}

void HandBackList::deref()
{
    if (!m_ref.deref()) {
        delete this;
    }
}

void HandBackList::release(DevicePrivate *record)
{
    if (!record) {
        return;
    }
    // Set when the record is registered, before any handle exists.
    HandBackList *list = record->m_handBackList;
    if (list && list->m_threadId != QThread::currentThreadId()) {
        for (int count = record->ref.loadAcquire(); count > 1; count = record->ref.loadAcquire()) {
            if (record->ref.testAndSetOrdered(count, count - 1)) {
                return; // step 2
            }
        }
        if (list->push(record)) {
            return; // step 3
        }
    }
    // Step 1, or step 4; and a record of no manager.
    if (!record->ref.deref()) {
        delete record;
    }
}

bool HandBackList::push(DevicePrivate *record)
{
    DevicePrivate *head = m_head.loadAcquire();
    do {
        if (head == closedMark()) {
            return false;
        }
        record->m_nextHandedBack = head;
    } while (!m_head.testAndSetOrdered(head, record, head));
    return true;
}

void HandBackList::dropHandedBack()
{
    // Nearly always empty: every use of the library in a thread passes here.
    if (m_head.loadRelaxed()) {
        dropAll(m_head.fetchAndStoreOrdered(nullptr));
    }
}

void HandBackList::dropAll(DevicePrivate *record)
{
    while (record) {
        DevicePrivate *next = std::exchange(record->m_nextHandedBack, nullptr);
        if (!record->ref.deref()) {
            delete record;
        }
        record = next;
    }
}

void HandBackList::close(const QVector<DevicePrivate *> &records)
{
    // Records destroyed from now on, here or on any thread once the head
    // below is exchanged, no longer unregister themselves.
    m_manager.storeRelease(nullptr);
    for (DevicePrivate *record : records) {
        record->ref.ref();
    }
    dropAll(m_head.fetchAndStoreOrdered(closedMark()));
    for (DevicePrivate *record : records) {
        record->setBackendObject(nullptr);
        if (!record->ref.deref()) {
            delete record;
        }
    }
}
}
