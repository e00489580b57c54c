// SPDX-License-Identifier: MIT
#ifndef KALDO_TESTS_MADEUPSOURCE_H
#define KALDO_TESTS_MADEUPSOURCE_H

// A device for the Linux backend's mapping as a test (or the fuzzer)
// describes it, without udev: shared by the mapping's tests and its fuzzer.

#include "mapping.h"

#include <sys/sysmacros.h>

namespace KaldoTest
{
// A device as the test describes it: properties, attributes and what udev knows of its place.
class MadeUpSource : public Kaldo::Backends::Linux::Source
{
public:
    QByteArray path = "/sys/devices/pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda";
    QByteArray subsystemName = "block";
    QByteArray type = "disk";
    QByteArray name = "sda";
    QByteArray node = "/dev/sda";
    dev_t number = makedev(8, 0);
    QHash<QByteArray, QByteArray> props;
    QHash<QByteArray, QByteArray> attributes;
    QVector<QByteArray> ancestors;
    bool partitions = false;
    QVector<QByteArray> slaveList;
    // The properties of the devices beside it, by their subsystem.
    QHash<QByteArray, QVector<QHash<QByteArray, QByteArray>>> siblingList;

    QByteArray syspath() const override
    {
        return path;
    }
    QByteArray subsystem() const override
    {
        return subsystemName;
    }
    QByteArray devtype() const override
    {
        return type;
    }
    QByteArray sysname() const override
    {
        return name;
    }
    QByteArray devnode() const override
    {
        return node;
    }
    dev_t devnum() const override
    {
        return number;
    }
    QByteArray property(const char *key) const override
    {
        return props.value(key);
    }
    QHash<QByteArray, QByteArray> properties() const override
    {
        return props;
    }
    QByteArray attribute(const char *attributeName) const override
    {
        return attributes.value(attributeName);
    }
    bool hasAncestor(const char *ancestorSubsystem) const override
    {
        return ancestors.contains(ancestorSubsystem);
    }
    bool hasPartitions() const override
    {
        return partitions;
    }
    QVector<QByteArray> slaves() const override
    {
        return slaveList;
    }
    QVector<QHash<QByteArray, QByteArray>> siblings(const char *siblingSubsystem) const override
    {
        return siblingList.value(siblingSubsystem);
    }
};
}

#endif
