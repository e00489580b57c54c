// SPDX-License-Identifier: MIT
// kaldo-testbedgen: writes the Linux machine a machine description stands
// for as a umockdev test bed (a .umockdev file and the files of /proc it
// needs): of a generated machine of any size, the same mix as
// kaldo-machinegen's, or of a machine description file.

#include "machinegenerator.h"
#include "testbedgenerator.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTextStream>

namespace
{
// Replaces the file at path with content and returns true only when every byte was accepted and
// flushed. It prints its own message on failure, so the caller only has to turn the result into an
// exit code.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // The order matters: the || chain stops at the first step that fails, so nothing is written to
    // a file that did not open, and errorString() still describes that step. flush() is part of
    // the test because buffered data may fail only when it reaches the disk.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size() || !file.flush()) {
        QTextStream(stderr) << "kaldo-testbedgen: cannot write " << path << ": " << file.errorString() << '\n';
        return false;
    }
    return true;
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kaldo-testbedgen"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes into DIR a umockdev test bed of the Linux machine that a machine description stands for: machine.umockdev (the\n"
        "devices, for umockdev-run --device or umockdev_testbed_add_from_file), mountinfo (for /proc/self/mountinfo) and\n"
        "cpuinfo (for /proc/cpuinfo). The machine is kaldo-machinegen's of COUNT devices, or the file given with --machine."));
    parser.addHelpOption();
    const QCommandLineOption devicesOption(QStringLiteral("devices"), QStringLiteral("Number of devices (default 1000)."), QStringLiteral("COUNT"),
                                           QStringLiteral("1000"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Seed of the generator (default 1)."), QStringLiteral("SEED"),
                                        QStringLiteral("1"));
    const QCommandLineOption machineOption(QStringLiteral("machine"), QStringLiteral("Convert the machine description FILE instead."),
                                           QStringLiteral("FILE"));
    const QCommandLineOption outputOption({QStringLiteral("o"), QStringLiteral("output-dir")}, QStringLiteral("Write into DIR (default: .)."),
                                          QStringLiteral("DIR"), QStringLiteral("."));
    parser.addOptions({devicesOption, seedOption, machineOption, outputOption});
    parser.process(app);

    QByteArray machine;
    // A given file wins over the generator: --devices and --seed are then neither parsed nor
    // checked.
    if (parser.isSet(machineOption)) {
        QFile file(parser.value(machineOption));
        if (!file.open(QIODevice::ReadOnly)) {
            QTextStream(stderr) << "kaldo-testbedgen: cannot read " << file.fileName() << ": " << file.errorString() << '\n';
            return 1;
        }
        machine = file.readAll();
    } else {
        bool countOk = false;
        bool seedOk = false;
        const int devices = parser.value(devicesOption).toInt(&countOk);
        const quint64 seed = parser.value(seedOption).toULongLong(&seedOk);
        // The same limits and exit code as in kaldo-machinegen, so a count and seed that one
        // program takes are taken by the other.
        if (!countOk || devices < 0 || !seedOk) {
            QTextStream(stderr) << "kaldo-testbedgen: COUNT must be a number from 0 up, SEED a number from 0 up\n";
            return 2;
        }
        // The same call as in kaldo-machinegen, so equal counts and seeds give a test bed and a
        // description of the same machine.
        machine = KaldoBench::generateMachine(devices, seed);
    }

    const QDir dir(parser.value(outputOption));
    // mkpath() also makes missing parents and succeeds when the directory is already there. It
    // runs after the input was read, so an unreadable file or a bad count leaves no new directory
    // behind.
    if (!QDir().mkpath(dir.path())) {
        QTextStream(stderr) << "kaldo-testbedgen: cannot make " << dir.path() << '\n';
        return 1;
    }
    const KaldoBench::Testbed testbed = KaldoBench::testbedFromMachine(machine);
    // The && chain stops at the first failure and removes nothing: if mountinfo cannot be written,
    // machine.umockdev stays and cpuinfo is not attempted.
    const bool written = writeFile(dir.filePath(QStringLiteral("machine.umockdev")), testbed.devices) &&
        writeFile(dir.filePath(QStringLiteral("mountinfo")), testbed.mountinfo) && writeFile(dir.filePath(QStringLiteral("cpuinfo")), testbed.cpuinfo);
    return written ? 0 : 1;
}
