// SPDX-License-Identifier: MIT
#include "stringtable_p.h"

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
static thread_local StringTable *openTable = nullptr;

StringTable::StringTable()
    : m_previous(openTable)
{
    openTable = this;
}

StringTable::~StringTable()
{
    openTable = m_previous;
}

StringTable *StringTable::current()
{
    return openTable;
}

QString StringTable::share(const QString &text)
{
    StringTable *table = openTable;
    // An empty text keeps its own (null or empty) form: they compare equal,
    // but a null string in a variant reads as a null variant.
    if (!table || text.isEmpty()) {
        return text;
    }
    auto it = table->m_strings.constFind(text);
    if (it == table->m_strings.constEnd()) {
        // A copy of the text's own size: texts from the DOM carry the slack of
        // their growth, and holding the DOM's own strings would keep the pages
        // of the freed DOM around them.
        it = table->m_strings.insert(QString(text.constData(), text.size()));
    }
    return *it;
}
}
}
}
