// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_FAKE_STRINGTABLE_P_H
#define KALDO_BACKENDS_FAKE_STRINGTABLE_P_H

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QStringList>

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
/**
 * The strings of the machine description that the calling thread is loading.
 * A machine repeats its keys, and many of its values (parent UDIs, types,
 * "true"); while a table is open on a thread, equal strings made there share
 * one copy. QString is implicitly shared, so nobody can tell: a change to a
 * value makes a copy of its own.
 *
 * Open one for the span of a load, on the stack; tables nest, and the
 * strings outlive their table.
 */
class StringTable
{
public:
    StringTable();
    ~StringTable();
    StringTable(const StringTable &) = delete;
    StringTable &operator=(const StringTable &) = delete;

    /** The table's copy of @p text, when a table is open on this thread; else @p text itself. */
    static QString share(const QString &text);

    /**
     * The list that @p split makes of @p text, made once per text while a
     * table is open on this thread (every copy is the same list); without a
     * table, made anew.
     */
    template<class Split>
    static QStringList shareList(const QString &text, Split &&split)
    {
        StringTable *table = current();
        if (!table) {
            return split(text);
        }
        auto it = table->m_lists.find(text);
        if (it == table->m_lists.end()) {
            it = table->m_lists.insert(text, split(text));
        }
        return it.value();
    }

private:
    static StringTable *current();

    StringTable *m_previous;
    QSet<QString> m_strings;
    QHash<QString, QStringList> m_lists;
};
}
}
}

#endif
