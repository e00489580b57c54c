// SPDX-License-Identifier: MIT
#include "benchmachine.h"
#include "machinegenerator.h"

#include <Kaldo/devicenotifier.h>
#include <Kaldo/private/managerbase_p.h>

#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <malloc.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>

namespace KaldoBench
{
namespace
{
QTemporaryDir &machineDir()
{
    static QTemporaryDir dir;
    return dir;
}

QMap<int, BenchMachine *> &machines()
{
    static QMap<int, BenchMachine *> all;
    return all;
}
}

class BenchMachine::Private
{
public:
    int devices = 0;
    QString path;
    QByteArray bytes;
    QThread thread;
    QObject *context = nullptr; // lives in thread
    QObject *fakeManager = nullptr;
};

QByteArray machineBytes(int devices)
{
    return generateMachine(devices, benchSeed);
}

BenchMachine &BenchMachine::of(int devices)
{
    BenchMachine *&machine = machines()[devices];
    if (!machine) {
        machine = new BenchMachine(devices);
    }
    // Freed chunks wait in the allocator's bins until a large request merges
    // them all; merge them now, untimed, or the first round of the next
    // benchmark pays for the releases of the one before (a load frees a whole
    // DOM: the first query after it took 17 times as long as the next).
    malloc_trim(0);
    return *machine;
}

void BenchMachine::releaseAll()
{
    qDeleteAll(machines());
    machines().clear();
}

BenchMachine::BenchMachine(int devices)
    : d(new Private)
{
    d->devices = devices;
    d->bytes = machineBytes(devices);
    d->path = machineDir().filePath(QStringLiteral("machine-%1.xml").arg(devices));
    QFile file(d->path);
    if (!file.open(QIODevice::WriteOnly) || file.write(d->bytes) != d->bytes.size() || !file.flush()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(d->path));
        std::exit(1);
    }
    file.close();

    d->context = new QObject;
    d->context->moveToThread(&d->thread);
    d->thread.start();
    run([this] {
        // Read once, when this thread's manager is made.
        qputenv("KALDO_FAKEHW", QFile::encodeName(d->path));
        auto *base = static_cast<Kaldo::ManagerBasePrivate *>(Kaldo::DeviceNotifier::instance()->qt_metacast("ManagerBasePrivate"));
        d->fakeManager = base->backends().value(0);
        qputenv("KALDO_FAKEHW", QByteArray());
    });
    if (!d->fakeManager) {
        std::fprintf(stderr, "the machine of %d devices did not load\n", devices);
        std::exit(1);
    }
}

BenchMachine::~BenchMachine()
{
    // The context goes on its own thread; the manager goes when the thread ends.
    d->context->deleteLater();
    d->thread.quit();
    d->thread.wait();
    delete d;
}

int BenchMachine::devices() const
{
    return d->devices;
}

QString BenchMachine::path() const
{
    return d->path;
}

const QByteArray &BenchMachine::bytes() const
{
    return d->bytes;
}

QObject *BenchMachine::fakeManager() const
{
    return d->fakeManager;
}

void BenchMachine::run(const std::function<void()> &fn)
{
    QMetaObject::invokeMethod(d->context, fn, Qt::BlockingQueuedConnection);
}

InstructionCount::InstructionCount(const QString &name)
    : m_name(name.toUtf8())
{
}

InstructionCount::~InstructionCount()
{
    if (RUNNING_ON_VALGRIND && m_rounds > 0) {
        const QByteArray description = m_name + " rounds=" + QByteArray::number(m_rounds);
        CALLGRIND_DUMP_STATS_AT(description.constData());
    }
}

void InstructionCount::round(const std::function<void()> &fn)
{
    CALLGRIND_TOGGLE_COLLECT;
    fn();
    CALLGRIND_TOGGLE_COLLECT;
    ++m_rounds;
}
}
