// SPDX-License-Identifier: MIT
#include "connectbytext_p.h"

#include <QtCore/QHash>
#include <QtCore/QMetaMethod>

namespace Kaldo
{
namespace
{
// A call site (its texts are literals, so their addresses name them) used
// with one pair of classes.
struct Site {
    const QMetaObject *senderClass;
    const char *signal;
    const QMetaObject *receiverClass;
    const char *method;

    bool operator==(const Site &other) const
    {
        return senderClass == other.senderClass && signal == other.signal && receiverClass == other.receiverClass && method == other.method;
    }
};

// uint in Qt 5, size_t in Qt 6.
using HashValue = decltype(qHash(0u));

HashValue qHash(const Site &site, HashValue seed)
{
    using ::qHash; // Qt's, for the pairs
    return qHash(qMakePair(qMakePair(quintptr(site.senderClass), quintptr(site.signal)), qMakePair(quintptr(site.receiverClass), quintptr(site.method))),
                 seed);
}

// Absolute method indexes, as QMetaObject::connect takes them.
struct Methods {
    int signal;
    int method;
};

// Found the way QObject::connect finds it: signals among signals, slots among
// slots, from the most derived class up.
int findMethod(const QMetaObject *meta, const char *text)
{
    const QByteArray signature = QMetaObject::normalizedSignature(text + 1);
    int index = -1;
    switch (text[0] - '0') {
    case QSIGNAL_CODE:
        index = meta->indexOfSignal(signature.constData());
        break;
    case QSLOT_CODE:
        index = meta->indexOfSlot(signature.constData());
        break;
    default:
        break;
    }
    return index;
}
}

QMetaObject::Connection connectByText(const QObject *sender, const char *signal, const QObject *receiver, const char *method)
{
    if (!sender || !receiver || !signal || !method || signal[0] - '0' != QSIGNAL_CODE) {
        return QObject::connect(sender, signal, receiver, method);
    }
    // Per thread, as the library takes no locks. Classes never change, so an
    // entry stays right for the life of the thread.
    static thread_local QHash<Site, Methods> resolved;

    const Site site{sender->metaObject(), signal, receiver->metaObject(), method};
    auto it = resolved.find(site);
    if (it == resolved.end()) {
        const Methods found{findMethod(site.senderClass, signal), findMethod(site.receiverClass, method)};
        if (found.signal < 0 || found.method < 0
            || !QMetaObject::checkConnectArgs(site.senderClass->method(found.signal), site.receiverClass->method(found.method))) {
            return QObject::connect(sender, signal, receiver, method);
        }
        it = resolved.insert(site, found);
    }
    // The connection QObject::connect makes from the texts, and the same
    // notice to the sender (connectNotify), without looking anything up.
    return QMetaObject::connect(sender, it->signal, receiver, it->method);
}
}
