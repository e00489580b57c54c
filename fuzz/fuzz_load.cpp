// SPDX-License-Identifier: MIT
// Any bytes as a machine description, through today's loader and through the
// DOM reference of the tests (tests/support/domreference.h): both must accept
// and refuse the same documents, with the parser's message and position, walk
// them with the same calls, and give the same devices with the same values,
// null and empty texts told apart.

#include "domreference.h"
#include "fuzzsupport.h"

#include <QtCore/QDir>
#include <QtCore/QStringList>

#include <cstdio>

#include <unistd.h>

static QString machineFile;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(KaldoFuzz::messageHandler);
    machineFile = QDir::tempPath() + QStringLiteral("/kaldo-fuzz-load-%1.xml").arg(getpid());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList differences = KaldoTest::loadDifferences(QByteArray(reinterpret_cast<const char *>(data), int(size)), machineFile);
    for (const QString &difference : differences) {
        std::fprintf(stderr, "%s\n", qPrintable(difference));
    }
    KALDO_FUZZ_CHECK(differences.isEmpty());
    return 0;
}
