// SPDX-License-Identifier: MIT
#ifndef KALDO_BENCH_MACHINEGENERATOR_H
#define KALDO_BENCH_MACHINEGENERATOR_H

#include <QtCore/QByteArray>
#include <QtCore/QtGlobal>

namespace KaldoBench
{
/**
 * A machine description of exactly @p deviceCount devices, the same bytes
 * for the same count and seed on every machine.
 *
 * The machine is a row of hosts, each a root device with what a computer
 * carries: processor cores, batteries, drives with a partition table and
 * partitions, an optical drive with a disc, a camera, a media player,
 * network shares and devices that offer only the generic interface. Every
 * capability writes the keys its reader takes, in the forms of
 * examples/machines/laptop.xml. The last host is cut off where the count
 * is reached; a device's parent always comes before it.
 */
QByteArray generateMachine(int deviceCount, quint64 seed);
}

#endif
