// SPDX-License-Identifier: MIT
#ifndef KALDO_BACKENDS_FAKE_PLAINMACHINEREADER_P_H
#define KALDO_BACKENDS_FAKE_PLAINMACHINEREADER_P_H

// The fast way of reading a machine description: for the plain documents
// that machine descriptions are, a parser made for speed builds the devices;
// anything else, and anything that parser refuses, goes to MachineReader,
// whose parser decides every refusal and its message. Part of the
// machine-description module; not installed.

#include "machinedescription_p.h"

namespace Kaldo
{
namespace Backends
{
namespace Fake
{
/**
 * Reads the devices of @p content, when it is a plain machine description,
 * into @p devices: in document order, exactly as MachineReader's walk tells
 * the store of them (the same UDIs, keys and texts, null and empty told
 * apart, repeated texts kept once).
 *
 * Plain is what MachineReader reads the same way whichever XML parser reads
 * it: UTF-8 without byte order mark or with one, an XML declaration of
 * version 1.0 in UTF-8 or none, elements whose tag and attribute names are
 * ASCII letters, digits, '_', '.' and '-', text and attribute values with
 * references to the five predefined entities only, comments, and nothing
 * else (no document type, CDATA section, processing instruction or
 * character reference), elements nested no deeper than
 * fakeMaximumElementDepth; in a Qt 6 build, whose parser is stricter, also
 * no control character but tab and line ends, and no tag that gives one
 * attribute twice. Whether a document is plain is told by its bytes
 * alone; whether it is well formed, by pugixml, which builds the tree of a
 * few hundred kilobytes of it at a time.
 *
 * False, and @p devices untouched, for any other document, and for a plain
 * one that pugixml refuses: the caller reads it with MachineReader.
 */
bool readPlainMachineDescription(const QByteArray &content, QVector<MachineDescription::Device> *devices);
}
}
}

#endif
