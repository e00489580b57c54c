// SPDX-License-Identifier: MIT
#ifndef KALDO_COMMON_QTCOMPAT_P_H
#define KALDO_COMMON_QTCOMPAT_P_H

// The few calls whose form differs between Qt 5 and Qt 6 and that more than
// one place makes. Header only; not installed.

#include <QtCore/QMetaType>
#include <QtCore/QVariant>

namespace Kaldo
{
namespace Compat
{
/** A value of the type @p type: a copy of @p copy, or the type's default value when it is null. */
inline QVariant variantOfType(int type, const void *copy)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    return QVariant(type, copy);
#else
    return QVariant(QMetaType(type), copy);
#endif
}

/** The id of the type registered under the name @p name; QMetaType::UnknownType when none is. */
inline int registeredTypeId(const char *name)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    return QMetaType::type(name);
#else
    return QMetaType::fromName(name).id();
#endif
}
}
}

#endif
