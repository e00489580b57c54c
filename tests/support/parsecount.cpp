// SPDX-License-Identifier: MIT
// Preloaded into a program by the tests of kaldo-hardware: counts the XML
// documents that the program has Qt's parser read, and writes the count at
// exit to the file that KALDO_PARSE_COUNT names.
//
// The machine-description reader parses a document either with the parser
// that Qt's DOM uses or with QDomDocument::setContent (see
// machinereader.cpp). Each is counted by a call into Qt, which a library
// loaded first answers instead: in Qt 5, the constructor of QXmlInputSource
// over the bytes, and setContent; in Qt 6, where the DOM parses with
// QXmlStreamReader, the setting of its namespace processing, which both the
// reader and the DOM make once per document (and nothing else does). The
// reader of the program and that of libkaldocore are both counted.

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
