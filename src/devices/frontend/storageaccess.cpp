// SPDX-License-Identifier: MIT
#include <Kaldo/ifaces/storageaccess.h>
#include <Kaldo/storageaccess.h>

#include "contractsignals_p.h"
#include "storageaccess_p.h"

namespace Kaldo
{
// Passes the state queries, setup() and teardown() to the backend object through
// Ifaces::StorageAccess. Both constructors also set up signal forwarding from the backend, because
// the two operations only start the work and their outcome arrives later as signals.
StorageAccess::StorageAccess(QObject *backendObject)
    : DeviceInterface(*new StorageAccessPrivate, backendObject)
{
    forwardContractSignals(backendObject, this, &staticMetaObject);
}

// A subclass passes its own, larger record here, so that the object has a single private record
// for all its levels.
StorageAccess::StorageAccess(StorageAccessPrivate &dd, QObject *backendObject)
    : DeviceInterface(dd, backendObject)
{
    // staticMetaObject is StorageAccess's own here, even while a subclass is being constructed.
    forwardContractSignals(backendObject, this, &staticMetaObject);
}

StorageAccess::~StorageAccess()
{
}

bool StorageAccess::isAccessible() const
{
    KALDO_FORWARD(Ifaces::StorageAccess, false, isAccessible());
}

QString StorageAccess::filePath() const
{
    KALDO_FORWARD(Ifaces::StorageAccess, QString(), filePath());
}

bool StorageAccess::isIgnored() const
{
    // The one query here that falls back to true: without a backend the device is to be left
    // alone.
    KALDO_FORWARD(Ifaces::StorageAccess, true, isIgnored());
}

bool StorageAccess::isEncrypted() const
{
    KALDO_FORWARD(Ifaces::StorageAccess, false, isEncrypted());
}

bool StorageAccess::setup()
{
    KALDO_FORWARD(Ifaces::StorageAccess, false, setup());
}

bool StorageAccess::teardown()
{
    KALDO_FORWARD(Ifaces::StorageAccess, false, teardown());
}
}
