#include <Kaldo/backends/fake/fakevolume.h>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
FakeVolume::FakeVolume(FakeDevice *device)
    : FakeBlock(device)
{
}

FakeVolume::~FakeVolume()
{
}

bool FakeVolume::isIgnored() const
{
    return readBool(QStringLiteral("isIgnored"));
}

Kaldo::StorageVolume::UsageType FakeVolume::usage() const
{
    // No word stands for Encrypted: the fake backend cannot report it.
    static const Word<Kaldo::StorageVolume::UsageType> words[] = {
        {"filesystem", Kaldo::StorageVolume::FileSystem},
        {"partitiontable", Kaldo::StorageVolume::PartitionTable},
        {"raid", Kaldo::StorageVolume::Raid},
        {"unused", Kaldo::StorageVolume::Unused},
    };
    return readWord(QStringLiteral("usage"), words, Kaldo::StorageVolume::Other);
}

QString FakeVolume::fsType() const
{
    return readString(QStringLiteral("fsType"));
}

QString FakeVolume::label() const
{
    return readString(QStringLiteral("label"));
}

QString FakeVolume::uuid() const
{
    return readString(QStringLiteral("uuid"));
}

qulonglong FakeVolume::size() const
{
    return readULongLong(QStringLiteral("size"));
}

QString FakeVolume::encryptedContainerUdi() const
{
    return QString();
}
}
}
}
