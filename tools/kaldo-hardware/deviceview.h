// SPDX-License-Identifier: MIT
#ifndef KALDO_HARDWARE_DEVICEVIEW_H
#define KALDO_HARDWARE_DEVICEVIEW_H

// How kaldo-hardware shows devices and the values of their interfaces, as
// text and as JSON.

#include <Kaldo/device.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QMetaProperty>

#include <utility>

namespace DeviceView
{
/** The interface types that @p device offers, in the order of DeviceInterface::Type. */
QList<Kaldo::DeviceInterface::Type> offeredTypes(const Kaldo::Device &device);

/** The names of offeredTypes(), GenericInterface left out (every device offers it). */
QStringList capabilityNames(const Kaldo::Device &device);

/**
 * The number of an enumeration or flags value as a property gives it: a
 * variant of the enumeration's own type, of an int's size.
 */
int enumValue(const QVariant &value);

/**
 * Why a device that the backend lists is no valid device: its UDI lacks the
 * backend's prefix. Empty for a valid device.
 */
QString unreachable(const Kaldo::Device &device);

/** The generic data of @p device: udi, valid, parent, product, vendor, description, icon, emblems, interfaces. */
QJsonObject toJson(const Kaldo::Device &device);

/** The generic data as an indented block of lines. */
void print(const Kaldo::Device &device);

/** Rows of "name: value", the values aligned, each line begun with @p indent. */
void printRows(const QList<std::pair<QString, QString>> &rows, const QString &indent);

/** @p text made printable, or "-" when it is empty. */
QString orDash(const QString &text);

/** Every device of @p devices, as print() or as {"devices": [toJson()...]}. */
int printAll(const QList<Kaldo::Device> &devices, bool json);

/** The value of @p property: enumerations by their key names, flags joined by "|". */
QString valueText(const QMetaProperty &property, const QVariant &value);
QJsonValue valueJson(const QMetaProperty &property, const QVariant &value);

/**
 * The value of @p property of @p iface as a person reads it: a size in IEC
 * units with the bytes ("256 GiB (274877906944 bytes)"), a time in hours and
 * minutes with the seconds ("2 h 1 min (7260 s)"), a battery figure with its
 * unit ("41.2 Wh", "80 %"); any other as valueText().
 */
QString readableText(const QObject *iface, const QMetaProperty &property, const QVariant &value);

/** @p bytes in IEC units, one decimal at most: "476.9 GiB", "512 B". */
QString sizeText(qulonglong bytes);

/** The device node of @p device's block interface; empty without one. */
QString deviceNode(const Kaldo::Device &device);
/** The size of @p device's volume, else of its drive; 0 without either. */
qulonglong size(const Kaldo::Device &device);
/** Where @p device's storage access is mounted; empty when it is not. */
QString mountPoint(const Kaldo::Device &device);

/** A value of the generic interface's property map, as text and as JSON. */
QString rawText(const QVariant &value);
QJsonValue rawJson(const QVariant &value);
}

#endif
