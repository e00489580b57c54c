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
}

#endif
