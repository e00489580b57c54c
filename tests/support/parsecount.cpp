// SPDX-License-Identifier: MIT
// Preloaded into a program by the tests of kaldo-hardware: counts the XML
// documents that the program has a parser read, and writes the count at exit
// to the file that KALDO_PARSE_COUNT names.
//
// The machine-description reader parses a document either with the parser
// that Qt's DOM uses or with QDomDocument::setContent (see
// machinereader.cpp), and a plain one with pugixml, in pieces, beginning with
// the root's start tag as a document of its own (see plainmachinereader.cpp).
// Each is counted by a call into a shared library, which a library loaded
// first answers instead: in Qt 5, the constructor of QXmlInputSource over
// the bytes, and setContent; in Qt 6, where the DOM parses with
// QXmlStreamReader, the setting of its namespace processing, which both the
// reader and the DOM make once per document (and nothing else does); in
// pugixml, the parse of a whole document. The reader of the program and that
// of libkaldocore are both counted.

#include <pugixml.hpp>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include <dlfcn.h>

namespace
{
std::atomic<int> parses{0};

// The definition that the preloaded one stands in front of.
template<class Function>
Function next(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

struct Report {
    ~Report()
    {
        const char *path = std::getenv("KALDO_PARSE_COUNT");
        if (!path || !*path) {
            return;
        }
        if (std::FILE *file = std::fopen(path, "w")) {
            std::fprintf(file, "%d\n", parses.load());
            std::fclose(file);
        }
    }
} report;
}

#if KALDO_QT_MAJOR_VERSION == 5
// QXmlInputSource::QXmlInputSource(QIODevice *)
extern "C" void kaldoCountInputSource(void *self, void *device) __asm__("_ZN15QXmlInputSourceC1EP9QIODevice");
void kaldoCountInputSource(void *self, void *device)
{
    static const auto real = next<void (*)(void *, void *)>("_ZN15QXmlInputSourceC1EP9QIODevice");
    ++parses;
    real(self, device);
}

// bool QDomDocument::setContent(const QByteArray &, QString *, int *, int *)
extern "C" bool kaldoCountSetContent(void *self, const void *text, void *errorMessage, int *line, int *column) __asm__(
    "_ZN12QDomDocument10setContentERK10QByteArrayP7QStringPiS5_");
bool kaldoCountSetContent(void *self, const void *text, void *errorMessage, int *line, int *column)
{
    static const auto real = next<bool (*)(void *, const void *, void *, int *, int *)>("_ZN12QDomDocument10setContentERK10QByteArrayP7QStringPiS5_");
    ++parses;
    return real(self, text, errorMessage, line, column);
}
#else
// void QXmlStreamReader::setNamespaceProcessing(bool)
extern "C" void kaldoCountNamespaceProcessing(void *self, bool enabled) __asm__("_ZN16QXmlStreamReader22setNamespaceProcessingEb");
void kaldoCountNamespaceProcessing(void *self, bool enabled)
{
    static const auto real = next<void (*)(void *, bool)>("_ZN16QXmlStreamReader22setNamespaceProcessingEb");
    ++parses;
    real(self, enabled);
}
#endif

// pugi::xml_document::load_buffer_inplace(void *, size_t, unsigned, xml_encoding):
// a member function, whose object comes first as for this function. Only
// the parse of a whole document is counted, not those of its fragments.
extern "C" pugi::xml_parse_result kaldoCountPugixml(pugi::xml_document *self, void *contents, size_t size, unsigned options,
                                                    pugi::xml_encoding encoding) __asm__("_ZN4pugi12xml_document19load_buffer_inplaceEPvmjNS_12xml_encodingE");
pugi::xml_parse_result kaldoCountPugixml(pugi::xml_document *self, void *contents, size_t size, unsigned options, pugi::xml_encoding encoding)
{
    using Real = pugi::xml_parse_result (*)(pugi::xml_document *, void *, size_t, unsigned, pugi::xml_encoding);
    static const auto real = next<Real>("_ZN4pugi12xml_document19load_buffer_inplaceEPvmjNS_12xml_encodingE");
    if (!(options & pugi::parse_fragment)) {
        ++parses;
    }
    return real(self, contents, size, options, encoding);
}
