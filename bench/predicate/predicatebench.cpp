#include <Kaldo/predicate.h>

#include <benchmark/benchmark.h>

using Kaldo::Predicate;

// "[[[IS Block OR IS Block] OR IS Block] ... OR IS Block]" with depth brackets.
static QString leftNested(int depth)
{
    QString text = QString(depth, QLatin1Char('[')) + QStringLiteral("IS Block");
    for (int i = 0; i < depth; ++i) {
        text += QStringLiteral(" OR IS Block]");
    }
    return text;
}

// "[IS Block AND [IS Block AND ... IS Block]]" with depth brackets.
static QString rightNested(int depth)
{
    QString text;
    for (int i = 0; i < depth; ++i) {
        text += QStringLiteral("[IS Block AND ");
    }
    return text + QStringLiteral("IS Block") + QString(depth, QLatin1Char(']'));
}

// Parsing costs time linear in the nesting depth: compound nodes take over
// their operands instead of copying them.
static void parseLeftNested(benchmark::State &state)
{
    const QString text = leftNested(int(state.range(0)));
    for (auto _ : state) {
        const Predicate predicate = Predicate::fromString(text);
        benchmark::DoNotOptimize(predicate.isValid());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(parseLeftNested)->Arg(100)->Arg(200)->Arg(500)->Arg(1000)->Arg(2000)->Arg(3000)->Complexity(benchmark::oN);

static void parseRightNested(benchmark::State &state)
{
    const QString text = rightNested(int(state.range(0)));
    for (auto _ : state) {
        const Predicate predicate = Predicate::fromString(text);
        benchmark::DoNotOptimize(predicate.isValid());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(parseRightNested)->Arg(100)->Arg(200)->Arg(500)->Arg(1000)->Arg(2000)->Arg(3000)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
