// SPDX-License-Identifier: MIT
#ifndef KALDO_BENCH_BENCHMACHINE_H
#define KALDO_BENCH_BENCHMACHINE_H

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

namespace KaldoBench
{
/** The seed of every benchmark machine. */
constexpr quint64 benchSeed = 1;

/**
 * A generated machine of one size, written to a temporary file, with a
 * thread of its own whose device manager has loaded it. Each thread has its
 * own manager, so several sizes live side by side; they stay loaded until
 * the program ends.
 */
class BenchMachine
{
public:
    /** The machine of @p devices devices, generated and loaded on first use. */
    static BenchMachine &of(int devices);
    /** Stops every machine's thread, releasing its manager. */
    static void releaseAll();

    int devices() const;
    QString path() const;
    const QByteArray &bytes() const;

    /** Runs @p fn on the machine's thread, where its manager lives, and waits for it. */
    void run(const std::function<void()> &fn);

    /** The machine's fake manager; use it on the machine's thread only. */
    QObject *fakeManager() const;

    ~BenchMachine();

private:
    explicit BenchMachine(int devices);
    class Private;
    Private *d;
};

/** The bytes of a machine description of @p devices devices. */
QByteArray machineBytes(int devices);

/**
 * The instructions of a benchmark's timed rounds, counted when the program
 * runs under callgrind with collection off at the start (scripts/bench.sh
 * runs the listings and queries so): collection is on during each round
 * only, and once the benchmark ends the count goes to a dump of its own,
 * described as "<name> rounds=<rounds>", which kaldo-benchreport reads.
 * Elsewhere the calls cost a few instructions each.
 */
class InstructionCount
{
public:
    /** Counts for the benchmark run @p name, such as "BM_AllDevices_Fresh/1000". */
    explicit InstructionCount(const QString &name);
    ~InstructionCount();
    InstructionCount(const InstructionCount &) = delete;
    InstructionCount &operator=(const InstructionCount &) = delete;

    /** Runs @p fn with collection on, as one counted round. */
    void round(const std::function<void()> &fn);

private:
    QByteArray m_name;
    int m_rounds = 0;
};
}

#endif
