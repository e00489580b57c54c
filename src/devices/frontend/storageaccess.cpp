// SPDX-License-Identifier: MIT
#include <Kaldo/ifaces/storageaccess.h>
#include <Kaldo/storageaccess.h>

#include "connectbytext_p.h"
#include "storageaccess_p.h"

namespace Kaldo
{
// Every signal of the public object comes from the backend object.
static void connectBackendSignals(QObject *backendObject, StorageAccess *access)
{
    if (!backendObject) {
        return;
    }
    forwardSignal(backendObject, SIGNAL(setupDone(Kaldo::ErrorType, QVariant, QString)), access);
    forwardSignal(backendObject, SIGNAL(teardownDone(Kaldo::ErrorType, QVariant, QString)), access);
    forwardSignal(backendObject, SIGNAL(setupRequested(QString)), access);
    forwardSignal(backendObject, SIGNAL(teardownRequested(QString)), access);
    forwardSignal(backendObject, SIGNAL(accessibilityChanged(bool, QString)), access);
}

StorageAccess::StorageAccess(QObject *backendObject)
    : DeviceInterface(*new StorageAccessPrivate, backendObject)
{
    connectBackendSignals(backendObject, this);
}

StorageAccess::StorageAccess(StorageAccessPrivate &dd, QObject *backendObject)
    : DeviceInterface(dd, backendObject)
{
    connectBackendSignals(backendObject, this);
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
