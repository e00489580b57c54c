// SPDX-License-Identifier: MIT
#ifndef KALDO_BENCH_TESTBEDGENERATOR_H
#define KALDO_BENCH_TESTBEDGENERATOR_H

#include <QtCore/QByteArray>
#include <QtCore/QtGlobal>

namespace KaldoBench
{
/** A umockdev test bed: its devices and the files of /proc it needs. */
struct Testbed {
    /** The devices, in umockdev's text format (a .umockdev file). */
    QByteArray devices;
    /** /proc/self/mountinfo: the mounted volumes and shares. */
    QByteArray mountinfo;
    /** /proc/cpuinfo: one block per processor. */
    QByteArray cpuinfo;
    /** The number of devices in @ref devices. */
    int deviceCount = 0;
};

/**
 * The Linux machine that a machine description stands for, as a umockdev
 * test bed: one udev device for each device of the description, the same
 * mix, with its values in udev's properties and sysfs's attributes. A
 * computer is a platform device, a processor a cpu, a battery a power
 * supply, a drive a block disk, a partition a block partition, a camera
 * and a media player USB devices, and the devices that have no node of
 * their own stand for the device that udev has in their place: a
 * partition table and a disc for their drive's SCSI device, a network share
 * for its backing device (bdi); a device that offers nothing but the
 * generic interface is a USB device. Mounted volumes and shares are lines of
 * the mount table.
 */
Testbed testbedFromMachine(const QByteArray &machineDescription);

/** The test bed of generateMachine(@p deviceCount, @p seed): @p deviceCount devices. */
Testbed generateTestbed(int deviceCount, quint64 seed);
}

#endif
