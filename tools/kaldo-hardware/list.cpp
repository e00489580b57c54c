// SPDX-License-Identifier: MIT
// list: every device, as a flat list or as the tree of its parents.

#include "commands.h"
#include "deviceview.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QVector>

#include <algorithm>
#include <utility>

namespace
{
using Tool::Text;

// Whether @p a comes before @p b when runs of digits compare as the numbers
// they write: cpu2 before cpu10. Ties (cpu01 and cpu1) go by the texts.
bool naturalLess(const QString &a, const QString &b)
{
    const auto isDigit = [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    };
    int i = 0;
    int j = 0;
    while (i < a.size() && j < b.size()) {
        if (!isDigit(a.at(i)) || !isDigit(b.at(j))) {
            if (a.at(i) != b.at(j)) {
                return a.at(i) < b.at(j);
            }
            ++i;
            ++j;
            continue;
        }
        // Two runs of digits: the one with more significant digits is
        // larger, else the first digit that differs decides.
        int endA = i;
        int endB = j;
        while (endA < a.size() && isDigit(a.at(endA))) {
            ++endA;
        }
        while (endB < b.size() && isDigit(b.at(endB))) {
            ++endB;
        }
        int startA = i;
        int startB = j;
        while (startA < endA - 1 && a.at(startA) == QLatin1Char('0')) {
            ++startA;
        }
        while (startB < endB - 1 && b.at(startB) == QLatin1Char('0')) {
            ++startB;
        }
        if (endA - startA != endB - startB) {
            return endA - startA < endB - startB;
        }
        for (; startA < endA; ++startA, ++startB) {
            if (a.at(startA) != b.at(startB)) {
                return a.at(startA) < b.at(startB);
            }
        }
        i = endA;
        j = endB;
    }
    if (i < a.size() || j < b.size()) {
        return j < b.size();
    }
    return a < b;
}

void sortNaturally(QStringList &udis)
{
    std::stable_sort(udis.begin(), udis.end(), naturalLess);
}

QString headline(const Kaldo::Device &device)
{
    if (!device.isValid()) {
        return device.udi() + QStringLiteral(" -- (") + DeviceView::unreachable(device) + QLatin1Char(')');
    }
    QString line = device.udi() + QStringLiteral(" -- ") + (device.product().isEmpty() ? Text::tr("(no product)") : Tool::printable(device.product()));
    if (!device.vendor().isEmpty()) {
        line += QStringLiteral(" (") + Tool::printable(device.vendor()) + QLatin1Char(')');
    }
    line += QStringLiteral(" [") + (QStringList(device.icon()) + device.emblems()).join(QLatin1String(", ")) + QLatin1Char(']');
    const QStringList capabilities = DeviceView::capabilityNames(device);
    if (!capabilities.isEmpty()) {
        line += QLatin1Char(' ') + capabilities.join(QLatin1String(", "));
    }
    return line;
}

// Past this depth the tree is not indented further, so that a long chain of
// parents cannot make the output grow with the square of its length.
const int deepestIndent = 32;

int printTree(const QList<Kaldo::Device> &devices, bool json)
{
    QHash<QString, int> index;
    for (int i = 0; i < devices.size(); ++i) {
        index.insert(devices.at(i).udi(), i);
    }
    QHash<QString, QStringList> children;
    QStringList roots;
    QSet<QString> cycleRoots;
    for (const Kaldo::Device &device : devices) {
        const QString parent = device.parentUdi();
        if (parent == device.udi()) {
            cycleRoots.insert(device.udi());
        }
        if (parent.isEmpty() || !index.contains(parent) || parent == device.udi()) {
            roots.append(device.udi());
        } else {
            children[parent].append(device.udi());
        }
    }

    // Siblings in natural order; roots too, those of cycles after the others.
    for (QStringList &siblings : children) {
        sortNaturally(siblings);
    }
    sortNaturally(roots);

    // Devices in a cycle of parents hang below no root; each cycle is shown
    // from the first of its members in UDI order.
    QSet<QString> reached;
    QStringList pending = roots;
    while (!pending.isEmpty()) {
        const QString udi = pending.takeLast();
        reached.insert(udi);
        pending += children.value(udi);
    }
    const int ordinaryRoots = roots.size();
    for (const Kaldo::Device &device : devices) {
        if (reached.contains(device.udi())) {
            continue;
        }
        roots.append(device.udi());
        cycleRoots.insert(device.udi());
        pending = QStringList(device.udi());
        while (!pending.isEmpty()) {
            const QString udi = pending.takeLast();
            if (reached.contains(udi)) {
                continue;
            }
            reached.insert(udi);
            pending += children.value(udi);
        }
    }

    QStringList cycles = roots.mid(ordinaryRoots);
    sortNaturally(cycles);
    roots = roots.mid(0, ordinaryRoots) + cycles;

    if (json) {
        QJsonArray array;
        for (const Kaldo::Device &device : devices) {
            QJsonObject object = DeviceView::toJson(device);
            object.insert(QStringLiteral("children"), QJsonArray::fromStringList(children.value(device.udi())));
            array.append(object);
        }
        Tool::writeJson(QJsonObject{{QStringLiteral("roots"), QJsonArray::fromStringList(roots)}, {QStringLiteral("devices"), array}});
        return Tool::Success;
    }

    struct Entry {
        QString udi;
        QString indent; // drawn before the device's own branch
        bool last;
        bool top;
        int depth;
    };
    QVector<Entry> stack;
    for (int i = roots.size() - 1; i >= 0; --i) {
        stack.append(Entry{roots.at(i), QString(), true, true, 0});
    }
    QSet<QString> shown;
    QTextStream &out = Tool::out();
    while (!stack.isEmpty()) {
        const Entry entry = stack.takeLast();
        const Kaldo::Device &device = devices.at(index.value(entry.udi));
        QString line = entry.top ? QString() : entry.indent + (entry.last ? QStringLiteral("`-- ") : QStringLiteral("|-- "));
        line += headline(device);
        if (entry.top && !device.parentUdi().isEmpty()) {
            line += QStringLiteral("  ")
                + (cycleRoots.contains(entry.udi) ? Text::tr("(parents form a cycle)") : Text::tr("(parent %1 is no device)").arg(device.parentUdi()));
        }
        if (entry.depth > deepestIndent) {
            line += QStringLiteral("  ") + Text::tr("(level %1)").arg(entry.depth);
        }
        out << line << '\n';
        shown.insert(entry.udi);

        QStringList below;
        for (const QString &child : children.value(entry.udi)) {
            if (!shown.contains(child)) {
                below.append(child);
            }
        }
        const QString indent = entry.top || entry.depth >= deepestIndent ? entry.indent : entry.indent + (entry.last ? QStringLiteral("    ") : QStringLiteral("|   "));
        for (int i = below.size() - 1; i >= 0; --i) {
            stack.append(Entry{below.at(i), indent, i == below.size() - 1, false, entry.depth + 1});
        }
    }
    return Tool::Success;
}
}

int runList(const Tool::Arguments &args)
{
    QCommandLineParser parser;
    const QCommandLineOption treeOption(QStringLiteral("tree"), Text::tr("Show the devices as the tree of their parents."));
    parser.addOption(treeOption);
    const int status = Tool::parse(parser, args, QStringLiteral("[--tree] [--json]"),
                                   Text::tr("Lists every device with its UDI, product, vendor, parent, icon and interfaces\n"
                                            "(GenericInterface, which every device offers, is left out of the text)."));
    if (status >= 0) {
        return status;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return Tool::usageError(Text::tr("list takes no arguments, not '%1'").arg(parser.positionalArguments().first()), args.command);
    }
    if (!Tool::openMachine()) {
        return Tool::Failure;
    }
    const QList<Kaldo::Device> devices = Kaldo::Device::allDevices();
    const bool json = parser.isSet(Tool::jsonOption());
    return parser.isSet(treeOption) ? printTree(devices, json) : DeviceView::printAll(devices, json);
}
