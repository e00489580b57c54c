// SPDX-License-Identifier: MIT
#include "kaldoextensionplugin.h"

#include "devices.h"
#include "qmldevice.h"

#include <Kaldo/battery.h>
#include <Kaldo/block.h>
#include <Kaldo/camera.h>
#include <Kaldo/genericinterface.h>
#include <Kaldo/networkshare.h>
#include <Kaldo/opticaldisc.h>
#include <Kaldo/opticaldrive.h>
#include <Kaldo/portablemediaplayer.h>
#include <Kaldo/processor.h>
#include <Kaldo/storageaccess.h>
#include <Kaldo/storagedrive.h>
#include <Kaldo/storagevolume.h>

#include <QtQml/qqml.h>

// The interface classes are known to QML by the names of their types, so
// that tools describe the objects that Device.interface() and
// Devices.device() hand out and QML reads their enumerations
// (Battery.Charging). Only the device makes them.
//
// In Qt 6 the types are registered by the code that qmltyperegistrar writes
// from the classes' own declarations (QML_NAMED_ELEMENT, and the foreign
// types of src/qml/CMakeLists.txt for the interface classes), the same
// types under the same names; Qt 5 registers them here.
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
template<class Interface>
static void registerInterface(const char *uri, const char *name)
{
    qmlRegisterUncreatableType<Interface>(uri, 1, 0, name,
                                          QStringLiteral("%1 objects come from Device.interface() and Devices.device()").arg(QLatin1String(name)));
}

void KaldoExtensionPlugin::registerTypes(const char *uri)
{
    qmlRegisterType<Kaldo::Devices>(uri, 1, 0, "Devices");
    qmlRegisterType<Kaldo::QmlDevice>(uri, 1, 0, "Device");

    registerInterface<Kaldo::DeviceInterface>(uri, "DeviceInterface");
#define KALDO_REGISTER_INTERFACE(Name, ...) registerInterface<Kaldo::Name>(uri, #Name);
    KALDO_FOR_EACH_INTERFACE_TYPE(KALDO_REGISTER_INTERFACE)
#undef KALDO_REGISTER_INTERFACE
}
#else
void KaldoExtensionPlugin::registerTypes(const char *)
{
}
#endif
