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
    // ASCII digits only: QChar::isDigit() would also take the digits of other scripts, which the
    // comparison by character below could not order by value.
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
        // The runs are compared as text and never turned into integers, so a run of any length
        // cannot overflow.
        int endB = j;
        while (endA < a.size() && isDigit(a.at(endA))) {
            ++endA;
        }
        while (endB < b.size() && isDigit(b.at(endB))) {
            ++endB;
        }
        int startA = i;
        int startB = j;
        // Leading zeros do not count, but the last digit stays, so that 0 and 00 both come down to
        // one 0. For cpu007 and cpu10 this leaves 7 against 10, and the shorter run is the smaller
        // number.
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
        // Equal numbers may have been written with different counts of zeros, so each text goes on
        // from the end of its own run.
        i = endA;
        j = endB;
    }
    // The loop ended because at least one text ran out; the one that is a prefix of the other
    // comes first.
    if (i < a.size() || j < b.size()) {
        return j < b.size();
    }
    // Equal but for leading zeros: cpu01 comes before cpu1. Identical texts give false, as
    // std::stable_sort needs of its comparison.
    return a < b;
}

void sortNaturally(QStringList &udis)
{
    std::stable_sort(udis.begin(), udis.end(), naturalLess);
}

// One line of the tree: the columns of a device, lsblk's way.
struct Row {
    QString name; // the branches drawn before it included
    QString product;
    QString node;
    QString size;
    QString mountPoint;
    QString note; // after the columns: why a tree starts there, how deep it is
};

// Fills the columns of one device. A device that is not valid gets only its name and a note, the
// other columns staying empty.
Row row(const Kaldo::Device &device, const QString &branches, bool wholeUdi)
{
    Row row;
    // Without @p wholeUdi only the part after the last slash is shown: /a/b/cpu2 becomes cpu2.
    row.name = branches + Tool::printable(wholeUdi ? device.udi() : device.udi().section(QLatin1Char('/'), -1));
    if (!device.isValid()) {
        row.note = QLatin1Char('(') + DeviceView::unreachable(device) + QLatin1Char(')');
        return row;
    }
    row.product = Tool::printable(device.product());
    row.node = Tool::printable(DeviceView::deviceNode(device));
    const qulonglong size = DeviceView::size(device);
    // A size of 0 leaves the column empty instead of printing a zero.
    if (size > 0) {
        row.size = DeviceView::sizeText(size);
    }
    row.mountPoint = Tool::printable(DeviceView::mountPoint(device));
    return row;
}

// Goes over the rows twice: first for the width of each column, then to print them padded to it.
// Without rows not even the headings appear.
void printRows(const QList<Row> &rows)
{
    if (rows.isEmpty()) {
        return;
    }
    Row headings{Text::tr("NAME"), Text::tr("PRODUCT"), Text::tr("NODE"), Text::tr("SIZE"), Text::tr("MOUNTPOINT"), QString()};
    // The widths start from the headings, so a column is never narrower than its title.
    int name = headings.name.size();
    int product = headings.product.size();
    int node = headings.node.size();
    int size = headings.size.size();
    for (const Row &row : rows) {
        name = std::max(name, int(row.name.size()));
        product = std::max(product, int(row.product.size()));
        node = std::max(node, int(row.node.size()));
        size = std::max(size, int(row.size.size()));
    }
    QTextStream &out = Tool::out();
    // The headings go through the same formatting as the devices, which keeps them aligned.
    for (const Row &row : QList<Row>{headings} + rows) {
        // Sizes to the right, as numbers are; the last column without blanks after it.
        QString line = row.name.leftJustified(name) + QLatin1Char(' ') + row.product.leftJustified(product) + QLatin1Char(' ')
            + row.node.leftJustified(node) + QLatin1Char(' ') + row.size.rightJustified(size) + QLatin1Char(' ') + row.mountPoint;
        if (!row.note.isEmpty()) {
            line += QStringLiteral("  ") + row.note;
        }
        // An empty mount point leaves the padding of the columns before it at the end of the line;
        // it is cut off here.
        int end = line.size();
        while (end > 0 && line.at(end - 1) == QLatin1Char(' ')) {
            --end;
        }
        out << line.left(end) << '\n';
    }
}

// Past this depth the tree is not indented further, so that a long chain of
// parents cannot make the output grow with the square of its length.
const int deepestIndent = 32;

// Links the devices by parent, chooses the roots so that each device can be reached from one, and
// writes the result as JSON or as drawn rows. @p wholeUdis matters only for the rows; the JSON
// holds whole UDIs either way.
int printTree(const QList<Kaldo::Device> &devices, bool json, bool wholeUdis)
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
        // A device that is its own parent is a cycle of one. It becomes a root and is not entered
        // among its own children.
        if (parent == device.udi()) {
            cycleRoots.insert(device.udi());
        }
        // A parent that is not in the list cannot be drawn, so its child starts a tree of its own;
        // the note added below names that parent.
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
    // No check of reached is needed in this walk: with unique UDIs a device is entered below one
    // parent at most, so no path down from these roots leads into a cycle.
    QStringList pending = roots;
    while (!pending.isEmpty()) {
        const QString udi = pending.takeLast();
        reached.insert(udi);
        pending += children.value(udi);
    }
    // Marks where the roots added for cycles begin, so that they can be sorted apart and stay
    // behind the others.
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
            // Here children do lead back. With A and B as each other's parent, the walk from A
            // takes B and then A again; without this check it would not end.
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
            // The children of a cycle's members point back into the cycle, so whoever follows them
            // has to remember what was visited.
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
    // Pushed in reverse, since takeLast() takes from the end: the first root is drawn first, with
    // all below it, before the next.
    for (int i = roots.size() - 1; i >= 0; --i) {
        stack.append(Entry{roots.at(i), QString(), true, true, 0});
    }
    QSet<QString> shown;
    QList<Row> rows;
    while (!stack.isEmpty()) {
        const Entry entry = stack.takeLast();
        // The UDIs on the stack all come from @p devices, so index has them. For an unknown one
        // value() would silently give position 0.
        const Kaldo::Device &device = devices.at(index.value(entry.udi));
        const QString branches = entry.top ? QString() : entry.indent + (entry.last ? QStringLiteral("\u2514\u2500") : QStringLiteral("\u251c\u2500"));
        Row line = row(device, branches, wholeUdis);
        QStringList notes;
        if (!line.note.isEmpty()) {
            notes.append(line.note);
        }
        if (entry.top && !device.parentUdi().isEmpty()) {
            notes.append(cycleRoots.contains(entry.udi) ? Text::tr("(parents form a cycle)") : Text::tr("(parent %1 is no device)").arg(device.parentUdi()));
        }
        // Depth 32 is drawn behind 31 indents of two characters, and depth 33 behind the same 31.
        // From there on the drawing no longer tells the level, so the note does.
        if (entry.depth > deepestIndent) {
            notes.append(Text::tr("(level %1)").arg(entry.depth));
        }
        line.note = notes.join(QLatin1Char(' '));
        rows.append(line);
        shown.insert(entry.udi);

        QStringList below;
        // Children already drawn are left out before anything is pushed, not when they are taken:
        // this ends cycles and gives the closing branch to the last child really drawn.
        for (const QString &child : children.value(entry.udi)) {
            if (!shown.contains(child)) {
                below.append(child);
            }
        }
        // Below a last sibling the indent is blank; below the others a vertical line leads on to
        // the next sibling. Roots have no branch, so their children start at the left edge.
        const QString indent =
            entry.top || entry.depth >= deepestIndent ? entry.indent : entry.indent + (entry.last ? QStringLiteral("  ") : QStringLiteral("\u2502 "));
        for (int i = below.size() - 1; i >= 0; --i) {
            stack.append(Entry{below.at(i), indent, i == below.size() - 1, false, entry.depth + 1});
        }
    }
    printRows(rows);
    return Tool::Success;
}
}

int runList(const Tool::Arguments &args)
{
    QCommandLineParser parser;
    const int status = Tool::parse(parser, args, QString(),
                                   Text::tr("Lists every device with its UDI, product, vendor, parent, icon and interfaces\n"
                                            "(GenericInterface, which every device offers, is left out of the text). --tree\n"
                                            "shows one line for each device below its parent, with its device node, size\n"
                                            "and mount point."));
    // A negative status means go on; anything else is already the exit code.
    if (status >= 0) {
        return status;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return Tool::usageError(Text::tr("list takes no arguments, not '%1'").arg(parser.positionalArguments().first()), args.command);
    }
    // Has to succeed before the devices are asked for.
    if (!Tool::openMachine()) {
        return Tool::Failure;
    }
    const QList<Kaldo::Device> devices = Kaldo::Device::allDevices();
    const bool json = parser.isSet(Tool::jsonOption());
    // The udi option reaches only the tree; the flat list is printed without regard to it.
    return parser.isSet(QStringLiteral("tree")) ? printTree(devices, json, parser.isSet(QStringLiteral("udi"))) : DeviceView::printAll(devices, json);
}
