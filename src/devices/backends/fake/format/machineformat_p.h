// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_FAKE_MACHINEFORMAT_P_H
#define KALDO_BACKENDS_FAKE_MACHINEFORMAT_P_H

// The rules of the machine description that are no key: where its UDIs
// begin, how large it may be and how deeply it may nest, and the elements of
// a device beside its properties. Part of the machine-description module,
// which the library and the tool both link; not installed.

#include <QtCore/QString>

#include <limits>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
/** The beginning of every UDI that the frontend hands to the fake manager. */
inline QString fakeUdiPrefix()
{
    return QStringLiteral("/org/zorv/kaldo/fakehw");
}

/**
 * The deepest element nesting of a machine description that is loaded. The
 * DOM parser and the DOM itself recurse once per level; on a thread with a
 * small stack (1 MiB is the default of secondary threads on Android) some
 * 3000 levels overflow it. A machine description needs three levels plus
 * whatever markup a property text holds, so anything deeper is refused as a
 * document that cannot be built.
 */
constexpr int fakeMaximumElementDepth = 1024;

/**
 * The largest machine description that is loaded, in bytes: the file is read
 * whole into one byte array, which counts its bytes in an int and keeps room
 * for its header. A larger file loads no device.
 */
constexpr qint64 fakeMaximumFileSize = std::numeric_limits<int>::max() - 64;

/**
 * @p text without the characters that XML 1.0 cannot hold, not even
 * escaped (most control characters): what a writer of a machine
 * description or a timeline writes of a text.
 */
inline QString fakeXmlText(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            result += c;
        }
    }
    return result;
}

/**
 * @name The state of a device's test surface
 * Elements of a device element beside its properties, each optional: what
 * the test surface of the fake device (lock(), setBroken(),
 * raiseCondition(), the outcomes of its actions) would otherwise set at run
 * time, so that a machine description written while applications watch it
 * drives them as the test surface does.
 *
 * - "lock": the device is locked; the element's text is the reason.
 * - "broken": the device is broken.
 * - "condition": the device raised the condition named by the attribute
 *   "name"; the text is the reason.
 * - "done": an action of the device ended: the attribute "action" names it
 *   ("setup", "teardown", "eject"), "error" its outcome (an enumerator name
 *   of Kaldo::ErrorType; none: NoError); the text is its errorData.
 *
 * Conditions and outcomes are events: each has the attribute "serial", a
 * number from 1 that grows with every event of its device, and a manager
 * that watches the file tells those of the device that are new by it. A
 * file that is loaded raises none of them.
 */
///@{
constexpr const char fakeLockElement[] = "lock";
constexpr const char fakeBrokenElement[] = "broken";
constexpr const char fakeConditionElement[] = "condition";
constexpr const char fakeDoneElement[] = "done";
constexpr const char fakeSerialAttribute[] = "serial";
constexpr const char fakeNameAttribute[] = "name";
constexpr const char fakeActionAttribute[] = "action";
constexpr const char fakeErrorAttribute[] = "error";

/** Whether @p name is one of the elements above. */
inline bool isFakeSurfaceElement(const QString &name)
{
    for (const char *element : {fakeLockElement, fakeBrokenElement, fakeConditionElement, fakeDoneElement}) {
        if (name == QLatin1String(element)) {
            return true;
        }
    }
    return false;
}
///@}
}
}
}

#endif
