// SPDX-License-Identifier: MIT
#include <Kaldo/predicate.h>

#include <benchmark/benchmark.h>

#include <iterator>

using Kaldo::DeviceInterface;
using Kaldo::Predicate;

// "[[[IS Block OR IS Block] OR IS Block] ... OR IS Block]" with depth brackets.
static QString leftNested(int depth)
{
    // All opening brackets come first, since each level closes after its right operand. Depth 2
    // gives "[[IS Block OR IS Block] OR IS Block]", depth 0 a plain "IS Block".
    QString text = QString(depth, QLatin1Char('[')) + QStringLiteral("IS Block");
    for (int i = 0; i < depth; ++i) {
        text += QStringLiteral(" OR IS Block]");
    }
    return text;
}

// "[IS Block AND [IS Block AND ... IS Block]]" with depth brackets.
static QString rightNested(int depth)
{
    // Here the brackets close together at the end: depth 2 gives "[IS Block AND [IS Block AND IS
    // Block]]".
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
    // Hands the depth to the library as N, which the oN fit registered below needs.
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

// Typical query texts, each beside the same tree built in code (the floor:
// what the parse produces, without reading any text).
struct TypicalQuery {
    const char *text;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    Predicate (*build)();
};

// Both typical benchmarks index this table by their argument and take their range from its size,
// so a new row is measured by both without further changes.
static const TypicalQuery typicalQueries[] = {
    {"IS Battery", [] { return Predicate(DeviceInterface::Battery); }},
    {"StorageVolume.usage == 'FileSystem'",
     [] { return Predicate(DeviceInterface::StorageVolume, QStringLiteral("usage"), QStringLiteral("FileSystem"), Predicate::Equals); }},
    {"[IS StorageAccess AND StorageVolume.ignored == false]",
     [] { return Predicate(DeviceInterface::StorageAccess) & Predicate(DeviceInterface::StorageVolume, QStringLiteral("ignored"), false, Predicate::Equals); }},
    {"[[IS Processor AND Processor.maxSpeed == 2400] OR Block.major  & 8]",
     [] {
         return (Predicate(DeviceInterface::Processor) & Predicate(DeviceInterface::Processor, QStringLiteral("maxSpeed"), 2400, Predicate::Equals))
             | Predicate(DeviceInterface::Block, QStringLiteral("major"), 8, Predicate::Mask);
     }},
    {"Camera.supportedDrivers == {'gphoto', 'usb'}",
     [] {
         // The list runs opposite to the text. BM_FromString_Typical compares the toString() forms
         // of both trees, so the order here has to be one that gives the same string.
         return Predicate(DeviceInterface::Camera, QStringLiteral("supportedDrivers"), QStringList{QStringLiteral("usb"), QStringLiteral("gphoto")},
                          Predicate::Equals);
     }},
};

static void BM_FromString_Typical(benchmark::State &state)
{
    const TypicalQuery &query = typicalQueries[state.range(0)];
    const QString text = QLatin1String(query.text);
    // The floor means something only if both ways yield the same tree, so a row whose two sides
    // drift apart is reported and not timed.
    if (Predicate::fromString(text).toString() != query.build().toString()) {
        state.SkipWithError("the text and the built tree differ");
        return;
    }
    state.SetLabel(query.text);
    for (auto _ : state) {
        const Predicate predicate = Predicate::fromString(text);
        benchmark::DoNotOptimize(predicate.isValid());
    }
}
// DenseRange includes both ends, hence the - 1: five rows give the arguments 0 to 4.
BENCHMARK(BM_FromString_Typical)->DenseRange(0, int(std::size(typicalQueries)) - 1);

static void BM_FromString_Typical_Floor_BuiltInCode(benchmark::State &state)
{
    const TypicalQuery &query = typicalQueries[state.range(0)];
    state.SetLabel(query.text);
    for (auto _ : state) {
        const Predicate predicate = query.build();
        benchmark::DoNotOptimize(predicate.isValid());
    }
}
BENCHMARK(BM_FromString_Typical_Floor_BuiltInCode)->DenseRange(0, int(std::size(typicalQueries)) - 1);

// Left-nested texts up to the deepest the parser accepts: its stack holds
// 10,000 entries, and a left-nested text of depth d needs d + 6 of them.
static const int deepestLeftNested = 9994;

static void BM_FromString_LeftNested(benchmark::State &state)
{
    const QString text = leftNested(int(state.range(0)));
    if (!Predicate::fromString(text).isValid()) {
        state.SkipWithError("the text does not parse");
        return;
    }
    for (auto _ : state) {
        const Predicate predicate = Predicate::fromString(text);
        benchmark::DoNotOptimize(predicate.isValid());
    }
    // Rate times levels, inverted, is the time per level: a parse of depth 1000 that takes 50
    // microseconds shows 50 nanoseconds.
    state.counters["per_level"] = benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FromString_LeftNested)->Arg(10)->Arg(100)->Arg(1000)->Arg(deepestLeftNested)->Unit(benchmark::kMicrosecond);

// The floor of a deep parse: a copy of the tree it builds.
static void BM_FromString_LeftNested_Floor_CopyTree(benchmark::State &state)
{
    // Parsed once outside the loop, so that only the copy and its destruction are timed.
    const Predicate parsed = Predicate::fromString(leftNested(int(state.range(0))));
    for (auto _ : state) {
        const Predicate copy(parsed);
        benchmark::DoNotOptimize(copy.isValid());
    }
    state.counters["per_level"] = benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FromString_LeftNested_Floor_CopyTree)->Arg(10)->Arg(100)->Arg(1000)->Arg(deepestLeftNested)->Unit(benchmark::kMicrosecond);

// One level deeper than the deepest accepted: refused with "memory exhausted".
static void BM_FromString_BeyondTheLimit(benchmark::State &state)
{
    // Depth 9995 needs 10,001 stack entries, one more than there are.
    const QString text = leftNested(deepestLeftNested + 1);
    // Silences Qt's messages before the first refused parse, so that writing them out is not part
    // of the timing. The handler applies to the whole process, so both ways out of this function
    // put the default one back.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    const bool refused = !Predicate::fromString(text).isValid();
    if (!refused) {
        qInstallMessageHandler(nullptr);
        state.SkipWithError("the text parses: the limit has moved");
        return;
    }
    for (auto _ : state) {
        const Predicate predicate = Predicate::fromString(text);
        benchmark::DoNotOptimize(predicate.isValid());
    }
    qInstallMessageHandler(nullptr);
}
BENCHMARK(BM_FromString_BeyondTheLimit)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
