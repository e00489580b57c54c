// SPDX-License-Identifier: MIT
#ifndef KALDO_INTERFACETYPES_H
#define KALDO_INTERFACETYPES_H

#include <QtCore/QtGlobal>

/**
 * The table of the device interface types, one row per type in ascending
 * order of value:
 *
 *     F(Name, value, identifier, description)
 *
 * - Name is the enumerator of Kaldo::DeviceInterface::Type and the name of
 *   the type in queries and machine descriptions. The type's public class is
 *   Kaldo::Name, its backend contract Kaldo::Ifaces::Name; a backend's class
 *   for it is named after it too (LinuxName, and FakeName where the fake
 *   backend has no older name).
 * - value is the enumerator's value (part of the API: never renumbered).
 * - identifier is the interface identifier under which the contract is
 *   declared to the meta-object system (Q_DECLARE_INTERFACE); backend
 *   objects are cast to the contract by it.
 * - description is {text, comment}: the source text that
 *   DeviceInterface::typeDescription() translates, in the context
 *   "Kaldo::DeviceInterface", with its comment for the translators. It is
 *   an initializer: hand it on only where one may stand.
 *
 * Every list of the types is made from this table: the enumeration, the
 * contracts' identifiers, the descriptions, the classes the frontend wraps
 * backend objects in, each backend's classes and supported types, the
 * tool's and the QML module's types. F is a macro of the caller's that
 * takes the four columns (or names the ones it needs and ends in ...).
 */
#define KALDO_FOR_EACH_INTERFACE_TYPE(F)                                                                                                            \
    F(GenericInterface, 1, "org.zorv.Kaldo.Ifaces.GenericInterface/0.1",                                                                            \
      QT_TRANSLATE_NOOP3("Kaldo::DeviceInterface", "Generic Interface", "Generic Interface device type"))                                           \
    F(Processor, 2, "org.zorv.Kaldo.Ifaces.Processor/0.1",                                                                                          \
      QT_TRANSLATE_NOOP3("Kaldo::DeviceInterface", "Processor", "Processor device type"))                                                           \
    F(Block, 3, "org.zorv.Kaldo.Ifaces.Block/0.1",                                                                                                  \
      QT_TRANSLATE_NOOP3("Kaldo::DeviceInterface", "Block", "Block device type"))                                                                   \
    F(StorageAccess, 4, "org.zorv.Kaldo.Ifaces.StorageAccess/0.1",                                                                                  \
      QT_TRANSLATE_NOOP3("Kaldo::DeviceInterface", "Storage Access", "Storage Access device type"))                                                 \
    F(StorageDrive, 5, "org.zorv.Kaldo.Ifaces.StorageDrive/0.1",                                                                                    \
      QT_TRANSLATE_NOOP3("Kaldo::DeviceInterface", "Storage Drive", "Storage Drive device type"))                                                   \
    F(OpticalDrive, 6, "org.zorv.Kaldo.Ifaces.OpticalDrive/0.1",                                                                                    \
      QT_TRANSLATE_NOOP3("Kaldo::DeviceInterface", "Optical Drive", "Optical Drive device type"))                                                   \
    F(StorageVolume, 7, "org.zorv.Kaldo.Ifaces.StorageVolume/0.1",                                                                                  \
      QT_TRANSLATE_NOOP3("Kaldo::DeviceInterface", "Storage Volume", "Storage Volume device type"))                                                 \
    F(OpticalDisc, 8, "org.zorv.Kaldo.Ifaces.OpticalDisc/0.1",                                                                                      \
      QT_TRANSLATE_NOOP3("Kaldo::DeviceInterface", "Optical Disc", "Optical Disc device type"))                                                     \
    F(Camera, 9, "org.zorv.Kaldo.Ifaces.Camera/0.1",                                                                                                \
      QT_TRANSLATE_NOOP3("Kaldo::DeviceInterface", "Camera", "Camera device type"))                                                                 \
    F(PortableMediaPlayer, 10, "org.zorv.Kaldo.Ifaces.PortableMediaPlayer/0.1",                                                                     \
      QT_TRANSLATE_NOOP3("Kaldo::DeviceInterface", "Portable Media Player", "Portable Media Player device type"))                                   \
    F(Battery, 12, "org.zorv.Kaldo.Ifaces.Battery/0.3",                                                                                             \
      QT_TRANSLATE_NOOP3("Kaldo::DeviceInterface", "Battery", "Battery device type"))                                                               \
    F(NetworkShare, 14, "org.zorv.Kaldo.Ifaces.NetworkShare/0.1",                                                                                   \
      QT_TRANSLATE_NOOP3("Kaldo::DeviceInterface", "Network Share", "Network Share device type"))

/**
 * A row's enumerator and a comma: {KALDO_FOR_EACH_INTERFACE_TYPE(KALDO_INTERFACE_TYPE_VALUE)}
 * initializes a list of every type, in ascending order.
 */
#define KALDO_INTERFACE_TYPE_VALUE(Name, ...) Kaldo::DeviceInterface::Name,

#endif
