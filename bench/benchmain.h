// SPDX-License-Identifier: MIT
#ifndef KALDO_BENCH_BENCHMAIN_H
#define KALDO_BENCH_BENCHMAIN_H

#include "benchmachine.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>

#include <benchmark/benchmark.h>

namespace KaldoBench
{
/**
 * The main() of a benchmark program over generated machines: runs the
 * benchmarks that the command line selects, then stops the machines'
 * threads before the application object goes.
 */
inline int runBenchmarks(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The fake manager's note on every load is not a figure.
    QLoggingCategory::setFilterRules(QStringLiteral("kaldo.*.debug=false"));
    benchmark::Initialize(&argc, argv);
    // The Qt a figure was measured with, for the comparisons of the two.
    benchmark::AddCustomContext("qt_version", qVersion());
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BenchMachine::releaseAll();
    return 0;
}
}

#endif
