// SPDX-License-Identifier: MIT
// kaldo-machinegen: writes a generated machine description of any size.

#include "machinegenerator.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kaldo-machinegen"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes a machine description of COUNT devices, the same for the same count and seed."));
    parser.addHelpOption();
    const QCommandLineOption devicesOption(QStringLiteral("devices"), QStringLiteral("Number of devices (default 1000)."), QStringLiteral("COUNT"),
                                           QStringLiteral("1000"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Seed of the generator (default 1)."), QStringLiteral("SEED"),
                                        QStringLiteral("1"));
    const QCommandLineOption outputOption({QStringLiteral("o"), QStringLiteral("output")}, QStringLiteral("Write to FILE instead of the standard output."),
                                          QStringLiteral("FILE"));
    parser.addOptions({devicesOption, seedOption, outputOption});
    // Ends the process by itself on --help or an unknown option, so the lines below see only
    // arguments that parsed.
    parser.process(app);

    bool countOk = false;
    bool seedOk = false;
    const int devices = parser.value(devicesOption).toInt(&countOk);
    const quint64 seed = parser.value(seedOption).toULongLong(&seedOk);
    // 0 is a valid count and gives a machine without devices. Bad arguments exit with 2, failures
    // to open or write with 1, so a script can tell them apart.
    if (!countOk || devices < 0 || !seedOk) {
        QTextStream(stderr) << "kaldo-machinegen: COUNT must be a number from 0 up, SEED a number from 0 up\n";
        return 2;
    }

    QFile out;
    // The comma operator sets the file name first and then yields the result of open(). Opening
    // before generating reports an unwritable path at once, but it also empties an existing file
    // before there is anything to put in it.
    const bool opened = parser.isSet(outputOption) ? (out.setFileName(parser.value(outputOption)), out.open(QIODevice::WriteOnly))
                                                   : out.open(stdout, QIODevice::WriteOnly);
    if (!opened) {
        QTextStream(stderr) << "kaldo-machinegen: cannot write " << out.fileName() << ": " << out.errorString() << '\n';
        return 1;
    }
    const QByteArray machine = KaldoBench::generateMachine(devices, seed);
    // QFile buffers, so write() can accept every byte before the disk has taken them. Without
    // flush() a full disk could go unnoticed and the program would still return 0.
    if (out.write(machine) != machine.size() || !out.flush()) {
        QTextStream(stderr) << "kaldo-machinegen: writing failed: " << out.errorString() << '\n';
        return 1;
    }
    return 0;
}
