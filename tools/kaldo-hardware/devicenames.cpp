// SPDX-License-Identifier: MIT
#include "devicenames.h"

#include "deviceview.h"
#include "tool.h"

#include <Kaldo/block.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMultiMap>

#include <algorithm>

// Turns a name given by a user into the devices it stands for, or into one message saying why
// there are none. resolve() tries the meanings of the name in a fixed order and returns at the
// first that fits. One pass over the list fills the indexes by node and by last UDI part, which
// the later attempts and the suggestions in the messages draw on. The list is held by reference,
// so it must stay alive and unchanged while resolve() runs.
DeviceNames::DeviceNames(const QList<Kaldo::Device> &devices)
    : m_devices(devices)
{
}

DeviceNames::Named DeviceNames::resolve(const QString &name) const
{
    using Tool::Text;
    const QStringList prefixes = Tool::udiPrefixes();
    // A valid handle settles the name at once, without asking whether the list holds that UDI.
    Kaldo::Device device(name);
    if (device.isValid()) {
        return {{device}, QString()};
    }
    QStringList udis;
    QStringList nodes;
    QMultiMap<QString, Kaldo::Device> byNode;
    QMultiMap<QString, Kaldo::Device> byLastPart;
    for (const Kaldo::Device &candidate : m_devices) {
        // Reached only when no valid handle exists for the name, so a match here is a listed
        // device that cannot be used. Saying that tells the user more than "no device has the
        // UDI".
        if (candidate.udi() == name) {
            return {{}, Text::tr("'%1' is listed, but %2").arg(name, DeviceView::unreachable(candidate))};
        }
        if (!candidate.isValid()) {
            continue;
        }
        udis.append(candidate.udi());
        byLastPart.insert(candidate.udi().section(QLatin1Char('/'), -1), candidate);
        if (const auto *block = candidate.asInterface<Kaldo::Block>()) {
            if (!block->device().isEmpty()) {
                nodes.append(block->device());
                byNode.insert(block->device(), candidate);
            }
        }
    }

    // Every device of a node: a drive and the partition table or disc
    // in it share theirs. A link below /dev (udev's by-label, by-uuid, ...)
    // names the node it leads to.
    const QString target = name.startsWith(QLatin1String("/dev/")) ? QFileInfo(name).canonicalFilePath() : QString();
    // canonicalFilePath() is empty for a path that does not exist here. The name itself is then
    // looked up, so a node that only a machine description knows is still found.
    QList<Kaldo::Device> found = byNode.values(target.isEmpty() ? name : target);
    if (!found.isEmpty()) {
        // QMultiMap::values() gives the latest insertion first; reversing restores the order of
        // the list. The prepend() further down does the same for the candidates.
        std::reverse(found.begin(), found.end());
        return {found, QString()};
    }
    if (!name.contains(QLatin1Char('/'))) {
        found = byLastPart.values(name);
        if (found.size() == 1) {
            return {found, QString()};
        }
        if (found.size() > 1) {
            QStringList candidates;
            for (const Kaldo::Device &candidate : qAsConst(found)) {
                candidates.prepend(candidate.udi());
            }
            return {{}, Text::tr("'%1' names %n devices; give one of their UDIs: %2", nullptr, int(candidates.size())).arg(name, candidates.join(QLatin1String(", ")))};
        }
    }
    if (QFileInfo::exists(name)) {
        // The library compares mount paths as text: give it the path
        // from the root, as the mount points are written.
        const QString path = QDir::cleanPath(QFileInfo(name).absoluteFilePath());
        device = Kaldo::Device::storageAccessFromPath(path);
        if (device.isValid()) {
            return {{device}, QString()};
        }
        return {{}, Text::tr("no storage access of the machine holds the path '%1': none is mounted at it or above it").arg(path)};
    }

    if (!name.contains(QLatin1Char('/'))) {
        const QString node = QStringLiteral("/dev/") + name;
        // With a device at /dev/sda1, the name "sda1" gets the suggestion "/dev/sda1", unless it
        // already matched a last part or an existing file.
        const QString suggestion = byNode.contains(node) ? Text::tr("; did you mean '%1'?").arg(node) : Tool::didYouMean(name, byLastPart.uniqueKeys());
        return {{}, Text::tr("no device has the name '%1' (the last part of a UDI)").arg(name) + suggestion};
    }
    if (std::any_of(prefixes.begin(), prefixes.end(), [&name](const QString &prefix) {
            return name.startsWith(prefix);
        })) {
        return {{}, Text::tr("no device has the UDI '%1'").arg(name) + Tool::didYouMean(name, udis)};
    }
    const QString suggestion = Tool::didYouMean(name, udis + nodes);
    return {{},
            Text::tr("'%1' is no UDI, no device node of the machine and no path that exists").arg(name)
                + (suggestion.isEmpty() && !prefixes.isEmpty() ? Text::tr(" (UDIs begin with %1)").arg(prefixes.join(Text::tr(" or "))) : suggestion)};
}
