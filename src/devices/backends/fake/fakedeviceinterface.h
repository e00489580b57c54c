#ifndef KALDO_BACKENDS_FAKE_FAKEDEVICEINTERFACE_H
#define KALDO_BACKENDS_FAKE_FAKEDEVICEINTERFACE_H

#include <Kaldo/ifaces/deviceinterface.h>

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <cstddef>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
class FakeDevice;

/**
 * Base of the fake interface classes. An object belongs to the fake device it
 * was created for (its QObject parent) and reads every answer from that
 * device's properties at the time of the call.
 */
class KALDOCORE_EXPORT FakeDeviceInterface : public QObject, public virtual Kaldo::Ifaces::DeviceInterface
{
    Q_OBJECT
    Q_INTERFACES(Kaldo::Ifaces::DeviceInterface)

public:
    explicit FakeDeviceInterface(FakeDevice *device);
    ~FakeDeviceInterface() override;

    /** The fake device whose properties this object reads; also its QObject parent. */
    FakeDevice *owningDevice() const;

protected:
    /**
     * @name Property readers
     * The readers of the machine description's value typing, shared by every
     * fake class. A value that does not convert, and a number that does not
     * fit the reader's type, reads as 0 (false, an empty text); nothing wraps.
     */
    ///@{
    QVariant deviceProperty(const QString &key) const;
    QString readString(const QString &key) const;
    bool readBool(const QString &key) const;
    int readInt(const QString &key) const;
    qlonglong readLongLong(const QString &key) const;
    qulonglong readULongLong(const QString &key) const;
    double readDouble(const QString &key) const;
    ///@}

    /** How readList() cuts a text into parts. */
    enum ListForm {
        SplitAsWritten, ///< Split at every comma, nothing trimmed.
        SimplifyThenSplit, ///< White space simplified first, parts not trimmed.
    };
    /** The text of @p key split at every comma, empty parts kept. */
    QStringList readList(const QString &key, ListForm form) const;

    /** One row of a word table: a text of the machine description and the value it stands for. */
    template<class T>
    struct Word {
        const char *text;
        T value;
    };

    /** The value of the first word equal (case-sensitively) to the text of @p key, else @p fallback. */
    template<class T, std::size_t N>
    T readWord(const QString &key, const Word<T> (&table)[N], T fallback) const
    {
        return lookupWord(readString(key), table, fallback);
    }

    /** The flags of every part of the list in @p key that is a word of @p table. */
    template<class Flags, class T, std::size_t N>
    Flags readWordFlags(const QString &key, ListForm form, const Word<T> (&table)[N]) const
    {
        Flags flags;
        for (const QString &part : readList(key, form)) {
            for (const Word<T> &word : table) {
                if (part == QLatin1String(word.text)) {
                    flags |= word.value;
                    break;
                }
            }
        }
        return flags;
    }

    /** The value of the first word equal (case-sensitively) to @p text, else @p fallback. */
    template<class T, std::size_t N>
    static T lookupWord(const QString &text, const Word<T> (&table)[N], T fallback)
    {
        for (const Word<T> &word : table) {
            if (text == QLatin1String(word.text)) {
                return word.value;
            }
        }
        return fallback;
    }

private:
    FakeDevice *m_device;
};
}
}
}

#endif
