// SPDX-License-Identifier: MIT
// query: the devices that match a predicate, with what the parser said.

#include "commands.h"
#include "deviceview.h"

#include <Kaldo/battery.h>
#include <Kaldo/block.h>
#include <Kaldo/camera.h>
#include <Kaldo/genericinterface.h>
#include <Kaldo/networkshare.h>
#include <Kaldo/opticaldisc.h>
#include <Kaldo/opticaldrive.h>
#include <Kaldo/portablemediaplayer.h>
#include <Kaldo/predicate.h>
#include <Kaldo/processor.h>
#include <Kaldo/storageaccess.h>
#include <Kaldo/storagedrive.h>
#include <Kaldo/storagevolume.h>

#include <QtCore/QMetaEnum>
#include <QtCore/QRegularExpression>
#include <QtCore/QVector>

using Kaldo::DeviceInterface;
using Kaldo::Predicate;

namespace
{
// The parser reports in its logging category; while it runs its messages are kept.
Predicate parse(const QString &text, int *errorOffset, QStringList *messages)
{
    // Has to exist before fromString runs, so that it catches what the parser logs; the messages
    // are copied out while it is still alive.
    const Tool::LibraryMessages capture("kaldo.predicate");
    const Predicate predicate = Predicate::fromString(text, errorOffset);
    *messages = capture.messages();
    return predicate;
}

// Where the parser stopped: the query on a line of its own, a caret under
// the token it stopped at.
void showWhere(const QString &text, int offset)
{
    using Tool::Text;
    // An offset at or past the end has no token to point at, so it gets a message of its own.
    Tool::error(offset >= text.size() ? Text::tr("the query does not parse: it ends where more is needed")
                                      : Text::tr("the query does not parse: the parser stopped at offset %1").arg(offset));
    // The caret is placed by the width of the printable form of the text before it, not by the
    // offset, so it stays aligned where printable changes the length. With unchanged text, offset
    // 4 puts four blanks before the caret.
    Tool::err() << "  " << Tool::printable(text) << '\n'
                << "  " << QString(Tool::printable(text.left(offset)).size(), QLatin1Char(' ')) << "^\n";
    Tool::err().flush();
}

// Gives the meta-object without needing a device, so names can be checked even when no device has
// the interface. The null pointer for Unknown and Last is how both warning functions recognize a
// name that is no type.
const QMetaObject *publicClass(DeviceInterface::Type type)
{
    switch (type) {
// Makes one case for each type in the interface list; the variadic part drops the other arguments
// that the list may pass.
#define KALDO_PUBLIC_CLASS_CASE(Name, ...)                                                                                                          \
    case DeviceInterface::Name:                                                                                                                     \
        return &Kaldo::Name::staticMetaObject;
        KALDO_FOR_EACH_INTERFACE_TYPE(KALDO_PUBLIC_CLASS_CASE)
#undef KALDO_PUBLIC_CLASS_CASE
    case DeviceInterface::Unknown:
    case DeviceInterface::Last:
        break;
    }
    return nullptr;
}

// Interface names that resolve to no type make a leaf that matches nothing,
// silently. The tree does not keep the name, so it is found in the text,
// string literals left out.
void warnAboutInterfaceNames(const QString &text)
{
    QString code = text;
    static const QRegularExpression literal(QStringLiteral("'[^']*'"));
    // The blank keeps the words around a literal apart. Were literals left in, 'disk.img' would be
    // taken for an interface named disk.
    code.replace(literal, QStringLiteral(" "));
    // The first group takes the name after IS, the second the name before a dot: "IS Foo AND
    // Bar.baz == 1" yields Foo, then Bar. The lookbehind stops a match from starting inside a
    // word, such as at the end of THIS.
    static const QRegularExpression names(QStringLiteral("(?<![A-Za-z0-9-])(?:[Ii][Ss]\\s+([A-Za-z][A-Za-z0-9-]*)|([A-Za-z][A-Za-z0-9-]*)\\s*\\.\\s*[A-Za-z])"));
    QStringList warned;
    for (auto it = names.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString name = match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
        // A name is reported once, however often the query uses it.
        if (name.isEmpty() || warned.contains(name) || publicClass(DeviceInterface::stringToType(name))) {
            continue;
        }
        warned.append(name);
        Tool::warning(Tool::Text::tr("'%1' names no interface type: that part of the query matches no device").arg(name) + Tool::didYouMean(name, Tool::typeNames()));
    }
}

// Property names and enumeration keys are looked up when a device is
// matched; one that does not exist never matches.
void warnAboutProperties(const Predicate &predicate)
{
    // A stack of nodes still to visit replaces recursion. The last one is taken first, so the
    // second operand of a conjunction or disjunction is checked before the first.
    QVector<Predicate> pending{predicate};
    QStringList warned;
    while (!pending.isEmpty()) {
        const Predicate node = pending.takeLast();
        if (node.type() == Predicate::Conjunction || node.type() == Predicate::Disjunction) {
            pending.append(node.firstOperand());
            pending.append(node.secondOperand());
            continue;
        }
        const QMetaObject *meta = publicClass(node.interfaceType());
        // Only property checks on a known type go further; names of unknown types are left to
        // warnAboutInterfaceNames.
        if (node.type() != Predicate::PropertyCheck || !meta) {
            continue;
        }
        const QString typeName = DeviceInterface::typeToString(node.interfaceType());
        const QString property = node.propertyName();
        const int index = meta->indexOfProperty(property.toLatin1().constData());
        if (index < 0) {
            QStringList properties;
            // Starting at QObject's property count leaves objectName out of the suggestions.
            for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
                properties.append(QLatin1String(meta->property(i).name()));
            }
            const QString message = Tool::Text::tr("%1 has no property '%2': that comparison matches no device").arg(typeName, property)
                + Tool::didYouMean(property, properties);
            // The whole message serves as the key, so the same mistake in two comparisons is
            // reported once.
            if (!warned.contains(message)) {
                warned.append(message);
                Tool::warning(message);
            }
            continue;
        }
        const QMetaProperty metaProperty = meta->property(index);
        // Only keys written as strings can be misspelled; a value of another type is not checked.
        if (!metaProperty.isEnumType() || node.matchingValue().userType() != QMetaType::QString) {
            continue;
        }
        const QMetaEnum enumerator = metaProperty.enumerator();
        QStringList keys;
        for (int i = 0; i < enumerator.keyCount(); ++i) {
            keys.append(QLatin1String(enumerator.key(i)));
        }
        // With the mask operator 'A|B' is two keys, each checked by itself; with another operator
        // it is a single key, "A|B". Blanks around the bar stay part of the key.
        const QStringList written = node.comparisonOperator() == Predicate::Mask ? node.matchingValue().toString().split(QLatin1Char('|'))
                                                                                 : QStringList(node.matchingValue().toString());
        for (const QString &key : written) {
            if (keys.contains(key)) {
                continue;
            }
            const QString message = Tool::Text::tr("'%1' is no key of %2.%3 (%4): that comparison matches no device")
                                        .arg(key, typeName, property, QLatin1String(enumerator.enumName()))
                + Tool::didYouMean(key, keys);
            if (!warned.contains(message)) {
                warned.append(message);
                Tool::warning(message);
            }
        }
    }
}
}

int runQuery(const Tool::Arguments &args)
{
    using Tool::Text;
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("PREDICATE"), Text::tr("The query, for example \"[IS StorageVolume AND StorageVolume.usage == 'FileSystem']\"."));
    const int status = Tool::parse(parser, args, QStringLiteral("PREDICATE"),
                                   Text::tr("Lists the devices that match PREDICATE (words after the first are joined to it\n"
                                            "with spaces); the exit status is 1 when none does. A PREDICATE that does not\n"
                                            "parse is an error: the parser's message and where it stopped go to standard\n"
                                            "error, and the exit status is 2."));
    // A status of zero or more ends the command with that status; a negative one means that the
    // query is still to be run.
    if (status >= 0) {
        return status;
    }
    const QString text = parser.positionalArguments().join(QLatin1Char(' '));
    // The arguments are tested, not the joined text: one empty argument counts as a PREDICATE and
    // goes on to the parser.
    if (parser.positionalArguments().isEmpty()) {
        return Tool::usageError(Text::tr("query needs a PREDICATE"), args.command);
    }

    // Stays at -1 unless the parser reports an error; the test below relies on that.
    int errorOffset = -1;
    QStringList parserMessages;
    const Predicate predicate = parse(text, &errorOffset, &parserMessages);
    for (const QString &message : qAsConst(parserMessages)) {
        // Flushing standard output first keeps the two streams in order when they share a
        // terminal.
        Tool::out().flush();
        Tool::err() << message.trimmed() << '\n';
        Tool::err().flush();
    }
    // This comes before openMachine, so a query that does not parse ends with a usage error
    // without a machine being opened.
    if (errorOffset >= 0) {
        showWhere(text, errorOffset);
        return Tool::UsageError;
    }
    if (!Tool::openMachine()) {
        return Tool::Failure;
    }
    // Both checks only warn: the query still runs, and the exit status depends on the devices
    // found.
    warnAboutInterfaceNames(text);
    warnAboutProperties(predicate);

    const QString parent = parser.value(QStringLiteral("parent"));
    // Tested only when --parent was given, since its value is empty otherwise. The UDIs are
    // gathered just for the suggestion, and an unknown parent does not stop the query.
    if (parser.isSet(QStringLiteral("parent")) && !Kaldo::Device(parent).isValid()) {
        QStringList udis;
        for (const Kaldo::Device &device : Kaldo::Device::allDevices()) {
            if (device.isValid()) {
                udis.append(device.udi());
            }
        }
        Tool::warning(Text::tr("no device has the UDI '%1', so no device is its child").arg(parent) + Tool::didYouMean(parent, udis));
    }
    // An invalid predicate object would list every device; the text it came
    // from matches none.
    const QList<Kaldo::Device> devices = predicate.isValid() ? Kaldo::Device::listFromQuery(predicate, parent) : QList<Kaldo::Device>();
    DeviceView::printAll(devices, parser.isSet(Tool::jsonOption()));
    // As findmnt does: a script asks whether something is there by the status.
    return devices.isEmpty() ? Tool::Failure : Tool::Success;
}
