// SPDX-License-Identifier: MIT
// kaldo-benchreport: the table, the targets and the plot data of a run of the
// benchmark suite, from the JSON that the benchmark programs write.
//
// Each figure is the least CPU time of its repetitions: on a shared machine
// the other programs only ever add to a round's time.

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QTextStream>
#include <QtCore/QThread>

#include <algorithm>

namespace
{
// The sizes must stay in this order, ten times apart, and three in number: table headers name
// them, steps index sizes[step + 1] for steps 0 and 1, and several ratios and targets spell out
// 1000, 10000 and 100000 as literals. A new size therefore needs changes in the headers and those
// literals too.
const int sizes[] = {1000, 10000, 100000};

// The best repetition of one benchmark. A default-constructed Figure stands for a benchmark that
// was not measured: its time is 0, and the formatting functions and guards below treat 0 as
// missing.
struct Figure {
    double cpuNs = 0; // least CPU time of a round, in nanoseconds
    // The whole JSON object of the run is kept, so real_time, time_unit and the user counters can
    // be looked up later and belong to the same repetition as cpuNs.
    QJsonObject counters; // of the round with the least time
    // Used by the parse table, where it is printed as the query text of the row.
    QString label;
};

// Every benchmark of the inputs by its run name ("BM_Load/1000"), of this
// build and of the reference build.
QMap<QString, Figure> figures;
// Stays empty when no --reference file is given, which drops the comparison table and makes every
// speed-up target read "not measured".
QMap<QString, Figure> referenceFigures;
// Counted for this build's files alone; main() prints the largest count in the heading.
QMap<QString, int> rounds; // repetitions of each benchmark
// The context object of the first file that has a non-empty one. main() reads this build's files
// before the reference's, so the heading describes this build's run.
QJsonObject context;
// Printed by writeComparison(), so main() has to set it before the tables are written.
QString referenceName;
// Instructions per round of each benchmark run measured under callgrind.
QMap<QString, double> instructions;

// Brings a time to nanoseconds, the unit of every stored time: 2.5 with "ms" gives 2,500,000.
double toNs(double time, const QString &unit)
{
    if (unit == QLatin1String("ms")) {
        return time * 1e6;
    }
    if (unit == QLatin1String("us")) {
        return time * 1e3;
    }
    if (unit == QLatin1String("s")) {
        return time * 1e9;
    }
    // A time in "ns", or with any other unit text, is taken as nanoseconds already.
    return time;
}

// The name without the settings that a benchmark may add to it
// ("BM_Load/1000/min_time:1.000" is "BM_Load/1000").
QString plainName(const QString &name)
{
    // The parts that name the benchmark and its arguments keep their order, so
    // "BM_ListFromQuery/InterfaceCheck/1000/repeats:5" becomes
    // "BM_ListFromQuery/InterfaceCheck/1000". The lookups through sized() build exactly this form
    // and would find nothing under the longer name.
    QStringList parts = name.split(QLatin1Char('/'));
    parts.erase(std::remove_if(parts.begin(), parts.end(),
                               [](const QString &part) {
                                   // Settings with a value are matched by prefix, because the
                                   // value after the colon varies from run to run.
                                   for (const char *setting : {"min_time:", "iterations:", "repeats:", "threads:"}) {
                                       if (part.startsWith(QLatin1String(setting))) {
                                           return true;
                                       }
                                   }
                                   // The settings without a value are matched whole.
                                   return part == QLatin1String("real_time") || part == QLatin1String("manual_time");
                               }),
                parts.end());
    // remove_if() moved the kept parts to the front and erase() cut off the rest, so joining
    // cannot leave an empty part behind for a removed setting.
    return parts.join(QLatin1Char('/'));
}

// Merges one JSON file into a map, this build's by default. Several files, or several repetitions
// in one file, may hold the same benchmark: the fastest one wins. Only a file that cannot be
// opened returns false; one without a "benchmarks" array adds no figures.
bool read(const QString &path, QTextStream &err, QMap<QString, Figure> &into = figures)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err << "kaldo-benchreport: cannot read " << path << '\n';
        return false;
    }
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    // Later files do not replace the context, so the order of the reading decides which one is
    // kept.
    if (context.isEmpty()) {
        context = root.value(QLatin1String("context")).toObject();
    }
    for (const QJsonValue &value : root.value(QLatin1String("benchmarks")).toArray()) {
        const QJsonObject run = value.toObject();
        // Google Benchmark also writes aggregate entries (mean, median, standard deviation) under
        // the same run name. Taken as repetitions they would spoil the minimum: a standard
        // deviation is usually far below any real time. A run that failed has no valid time
        // either.
        if (run.value(QLatin1String("run_type")).toString() != QLatin1String("iteration") || run.contains(QLatin1String("error_occurred"))) {
            continue;
        }
        const QString name = plainName(run.value(QLatin1String("run_name")).toString());
        // Compares addresses, not contents, to tell whether the caller is filling this build's
        // map. Reference runs must not raise the repetition count in the heading.
        if (&into == &figures) {
            ++rounds[name];
        }
        // Converted before the comparison, since two files may give the same benchmark in
        // different units.
        const double ns = toNs(run.value(QLatin1String("cpu_time")).toDouble(), run.value(QLatin1String("time_unit")).toString());
        auto it = into.find(name);
        // The strict comparison keeps the earlier run when two times are equal. With repetitions
        // of 5.2, 4.9 and 5.0 ms, the second replaces the first and the third changes nothing.
        if (it == into.end() || ns < it->cpuNs) {
            Figure figure;
            figure.cpuNs = ns;
            figure.counters = run;
            figure.label = run.value(QLatin1String("label")).toString();
            into.insert(name, figure);
        }
    }
    return true;
}

// A dump of callgrind that InstructionCount (benchmachine.h) asked for: its
// description names the benchmark run and its rounds, its summary the
// instructions.
bool readInstructions(const QString &path, QTextStream &err)
{
    // Scans the dump line by line until it has met the description and then the summary. A dump
    // lacking either one adds no entry and still returns true.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        err << "kaldo-benchreport: cannot read " << path << '\n';
        return false;
    }
    QString name;
    // Hides the map of the same name inside this function; here it is the number of rounds in the
    // dump.
    int rounds = 0;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const QLatin1String trigger("desc: Trigger: Client Request: ");
        if (line.startsWith(trigger)) {
            // For "BM_AllDevices_Fresh/1000 rounds=5" the words are the name and "rounds=5", and
            // the section after '=' gives 5. The name itself must hold no space. It does not pass
            // through plainName(), so it has to be in the form that sized() builds. A missing
            // second word gives 0 rounds, which the summary branch rejects.
            const QStringList words = line.mid(trigger.size()).split(QLatin1Char(' '));
            name = words.value(0);
            rounds = words.value(1).section(QLatin1Char('='), 1).toInt();
        } else if (line.startsWith(QLatin1String("summary: ")) && !name.isEmpty() && rounds > 0) {
            instructions.insert(name, line.mid(9).toDouble() / rounds);
            break;
        }
    }
    return true;
}

// Asks about this build's figures only. Callers use it to tell a missing benchmark from a measured
// one before they divide or give a verdict.
bool has(const QString &name)
{
    return figures.contains(name);
}

// Gives 0 for a benchmark that was not measured, since value() then returns a default Figure.
// Unlike operator[], value() does not insert the name, so a lookup cannot make has() true later.
double ns(const QString &name)
{
    return figures.value(name).cpuNs;
}

// Gives 0 both for a missing benchmark and for a missing counter, so callers that must tell a real
// figure apart test for a value above 0.
double counter(const QString &name, const char *key)
{
    return figures.value(name).counters.value(QLatin1String(key)).toDouble();
}

// The wall time of a benchmark that times itself (UseManualTime), of the
// repetition whose CPU time is the least.
double wallNs(const QString &name)
{
    // real_time and time_unit come from the same run object, so the conversion uses the unit that
    // the time was written in.
    const QJsonObject run = figures.value(name).counters;
    return toNs(run.value(QLatin1String("real_time")).toDouble(), run.value(QLatin1String("time_unit")).toString());
}

// Formats nanoseconds with the largest fitting unit, to three significant digits below a second
// and two decimals from a second on: 12,345 gives "12.3 µs", 2,500,000,000 gives "2.50 s".
QString time(double value)
{
    // Zero is how ns() and counter() report a missing figure, so it prints as a dash and not as a
    // time.
    if (value <= 0) {
        return QStringLiteral("-");
    }
    if (value >= 1e9) {
        return QString::number(value / 1e9, 'f', 2) + QStringLiteral(" s");
    }
    if (value >= 1e6) {
        return QString::number(value / 1e6, 'g', 3) + QStringLiteral(" ms");
    }
    if (value >= 1e3) {
        return QString::number(value / 1e3, 'g', 3) + QStringLiteral(" µs");
    }
    return QString::number(value, 'g', 3) + QStringLiteral(" ns");
}

// Formats a ratio with one decimal, so 25 over 10 gives "×2.5". A ratio of 0, from a missing
// numerator, and the NaN of 0 over 0 both fail the comparison with 0 and print as a dash.
QString factor(double value)
{
    return value > 0 ? QStringLiteral("×") + QString::number(value, 'f', 1) : QStringLiteral("-");
}

// Builds the key under which a figure is stored, so "BM_Load" and 1000 give "BM_Load/1000". A
// family may hold a slash itself, as "BM_ListFromQuery/Compound" does; the size comes last.
QString sized(const QString &family, int size)
{
    return family + QLatin1Char('/') + QString::number(size);
}

// An operation measured at the three sizes, beside its floor.
struct Row {
    // The text of the first table column, also quoted in the list of steps that miss the growth
    // target.
    const char *what;
    // The run name without its size, which sized() appends; it must match the name in the JSON
    // exactly.
    const char *family;
    // The benchmark printed beside the operation as its lower bound. Rows may share a floor, and a
    // family may appear twice with different floors, as BM_Load does.
    const char *floor;
    // Picks the rows for the instruction table and for the eleven-times growth target; the others
    // appear in the main table and the plot data alone.
    bool listing; // must grow linearly
};

// The order here is the order of the table's rows and of the plot file's columns: row i, counted
// from 0, fills columns 2i + 2 and 2i + 3. Inserting a row anywhere but at the end shifts the
// columns that a plot script addresses by number.
const Row rows[] = {
    {"load a machine description (file to manager)", "BM_Load", "BM_Load_Floor_DomParse", false},
    {"load a machine description, beside reading the file and cutting it into tags", "BM_Load", "BM_Load_Floor_Tokenizer", false},
    {"allDevices(), no handle held", "BM_AllDevices_Fresh", "BM_AllDevices_Floor_Backend", true},
    {"allDevices(), every handle held", "BM_AllDevices_Held", "BM_AllDevices_Floor_Backend", true},
    {"listFromType(StorageAccess), none held", "BM_ListFromType_Fresh", "BM_ListFromType_Floor_Backend", true},
    {"listFromType(StorageAccess), all held", "BM_ListFromType_Held", "BM_ListFromType_Floor_Backend", true},
    {"listFromType(StorageAccess, a drive)", "BM_ListFromType_Children", "BM_ListFromType_Children_Floor_Backend", true},
    {"listFromType(Battery), none held", "BM_ListFromType_Batteries", "BM_ListFromType_Batteries_Floor_Backend", true},
    {"listFromQuery(\"IS Battery\")", "BM_ListFromQuery/InterfaceCheck", "BM_ListFromQuery_Floor_Backend/InterfaceCheck", true},
    {"listFromQuery(\"IS Battery\"), right after allDevices()", "BM_ListFromQuery_AfterAllDevices", "BM_ListFromQuery_Floor_Backend/InterfaceCheck",
     true},
    {"listFromQuery(\"StorageVolume.usage == 'FileSystem'\")", "BM_ListFromQuery/PropertyCheck", "BM_ListFromQuery_Floor_Backend/PropertyCheck", true},
    {"listFromQuery(\"[IS StorageAccess AND StorageVolume.usage == 'FileSystem']\")", "BM_ListFromQuery/Compound",
     "BM_ListFromQuery_Floor_Backend/Compound", true},
    {"asDeviceInterface + accessor on every device, first use", "BM_Interfaces_FirstUse", "BM_Interfaces_Floor_Backend", true},
    {"asDeviceInterface + accessor on every device, cached", "BM_Interfaces_Cached", "BM_Interfaces_Floor_Backend", true},
    {"one hot-plug (unplug + plug), 1,000 Devices sharing \"IS Battery\"", "BM_HotPlug_SharedQuery", "BM_HotPlug_Floor_NoDevicesObject", false},
    {"1,000 QML Devices with distinct property queries, made and released", "BM_DevicesObjects_DistinctQueries",
     "BM_DevicesObjects_Floor_OneEmptyQuery", true},
};

// Writes the main table, then the parse, memory and thread tables. Rows without a figure are left
// out or show dashes, so a partial run still gives a well-formed table.
void writeTable(QTextStream &out)
{
    // The text goes through QStringLiteral because it holds "×": Qt 5's QTextStream reads a plain
    // char pointer as Latin-1, which would garble the character. Plain literals are used where the
    // text is ASCII.
    out << QStringLiteral("| Operation | 1,000 | 10,000 | 100,000 | 10× devices | 10× again | floor: 1,000 | 10,000 | 100,000 | 10× | 10× again |\n");
    out << "|---|--:|--:|--:|--:|--:|--:|--:|--:|--:|--:|\n";
    for (const Row &row : rows) {
        const QString family = QLatin1String(row.family);
        const QString floor = QLatin1String(row.floor);
        // The smallest size decides whether the row appears. A row measured there but not at a
        // larger size stays, with a dash for the missing time.
        if (!has(sized(family, sizes[0]))) {
            continue;
        }
        out << "| " << row.what;
        for (int size : sizes) {
            out << " | " << time(ns(sized(family, size)));
        }
        // Growth over one step of ten times the devices: 2 ms at 1,000 and 22 ms at 10,000 print
        // as ×11.0, while about ×10 means linear growth.
        out << " | " << factor(ns(sized(family, 10000)) / ns(sized(family, 1000)));
        out << " | " << factor(ns(sized(family, 100000)) / ns(sized(family, 10000)));
        for (int size : sizes) {
            out << " | " << time(ns(sized(floor, size)));
        }
        out << " | " << factor(ns(sized(floor, 10000)) / ns(sized(floor, 1000)));
        out << " | " << factor(ns(sized(floor, 100000)) / ns(sized(floor, 10000)));
        out << " |\n";
    }
    out << '\n';

    out << "| Parse (`Predicate::fromString`) | time | floor | floor is |\n|---|--:|--:|---|\n";
    // Walks the numbered cases from 0 and stops at the first gap, so the benchmark's arguments
    // must be consecutive for all of them to be listed.
    for (int i = 0; has(QStringLiteral("BM_FromString_Typical/%1").arg(i)); ++i) {
        const QString name = QStringLiteral("BM_FromString_Typical/%1").arg(i);
        out << "| `" << figures.value(name).label << "` | " << time(ns(name)) << " | "
            << time(ns(QStringLiteral("BM_FromString_Typical_Floor_BuiltInCode/%1").arg(i))) << " | the same tree built in code |\n";
    }
    // The depths are taken from the names found in the input, not from a fixed list. QMap sorts
    // its keys as text, so depth 1000 would come before depth 200.
    for (const QString &name : figures.keys()) {
        // The slash belongs to the prefix: without it the floor's own entries,
        // "BM_FromString_LeftNested_Floor_CopyTree/...", would match too and be listed as parses.
        if (name.startsWith(QLatin1String("BM_FromString_LeftNested/"))) {
            const QString depth = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
            out << "| left-nested, depth " << depth << " | " << time(ns(name)) << " | "
                << time(ns(QStringLiteral("BM_FromString_LeftNested_Floor_CopyTree/") + depth)) << " | a copy of the parsed tree |\n";
        }
    }
    if (has(QStringLiteral("BM_FromString_BeyondTheLimit"))) {
        out << "| left-nested, one level beyond the limit (refused) | " << time(ns(QStringLiteral("BM_FromString_BeyondTheLimit"))) << " | - | |\n";
    }
    out << '\n';

    // One counter of the benchmark @p family at each size; "-" where it is missing or 0.
    const auto counterRow = [&out](const char *family, const char *what, const char *key, double scale, const char *unit, int precision) {
        out << "| " << what;
        for (int size : sizes) {
            const QString found = sized(QLatin1String(family), size);
            const double value = counter(found, key);
            // The scale turns the raw counter into the printed unit: a peak_rss of 209715200 bytes
            // with scale 1048576 and precision 1 prints as "200.0 MiB". A scale of 1 leaves
            // per-device bytes and ratios as they are.
            out << " | " << (has(found) && value > 0 ? QString::number(value / scale, 'f', precision) + QLatin1String(unit) : QStringLiteral("-"));
        }
        out << " |\n";
    };
    out << "| Memory after loading | 1,000 | 10,000 | 100,000 |\n|---|--:|--:|--:|\n";
    // Fixes the family to BM_Memory. These rows are written even when that benchmark did not run,
    // and then hold dashes.
    const auto memoryRow = [&counterRow](const char *what, const char *key, double scale, const char *unit, int precision) {
        counterRow("BM_Memory", what, key, scale, unit, precision);
    };
    memoryRow("file's share per device", "file_per_device", 1, " B", 0);
    memoryRow("heap held per device", "held_per_device", 1, " B", 0);
    memoryRow("... per byte of the file's share (target: at most 4)", "held_per_file_byte", 1, "", 2);
    memoryRow("resident memory per device, after loading", "rss_per_device", 1, " B", 0);
    memoryRow("peak resident size of the loading process", "peak_rss", 1048576, " MiB", 1);
    memoryRow("peak resident size of a bare DOM parse", "peak_rss_floor_dom", 1048576, " MiB", 1);
    memoryRow("heap per handle, once every device has one", "handles_per_device", 1, " B", 0);
    out << '\n';

    // The whole thread table depends on the smallest size having run, unlike the memory table
    // above.
    if (has(QStringLiteral("BM_Threads/1000"))) {
        out << "| Threads loading the machine (each with its manager) | 1,000 | 10,000 | 100,000 |\n|---|--:|--:|--:|\n";
        // The time counters are in nanoseconds, so their scale of 1e6 gives milliseconds:
        // 45,000,000 prints as "45.0 ms". The heap and resident sizes are in bytes and use 1048576
        // for MiB.
        const auto threadRow = [&counterRow](const char *what, const char *key, double scale, const char *unit, int precision) {
            counterRow("BM_Threads", what, key, scale, unit, precision);
        };
        threadRow("the first thread's load, CPU time", "first_cpu_ns", 1e6, " ms", 1);
        threadRow("a second thread's load while the first holds its manager", "second_cpu_ns", 1e6, " ms", 1);
        threadRow("... per the first's", "second_per_first_time", 1, "", 2);
        threadRow("heap the first thread holds", "first_heap", 1048576, " MiB", 1);
        threadRow("heap the second thread holds", "second_heap", 1048576, " MiB", 1);
        threadRow("... per the first's", "second_per_first_heap", 1, "", 2);
        threadRow("16 threads loading at once: peak resident size of the process", "threads_at_once_peak_rss", 1048576, " MiB", 1);
        out << '\n';
    }
}

// An operation measured on this build and on the reference.
struct Comparison {
    const char *what;
    // Looked up with the same size in both maps, so the two builds must use the same benchmark
    // name for a row to appear.
    const char *family;
};

// Printed in this order, one line for each size that both builds measured. The bare DOM parse does
// the same work in both, so a factor away from ×1.0 there shows how much the measuring itself
// differs between the builds.
const Comparison comparisons[] = {
    {"load a machine description (file to manager)", "BM_Load"},
    {"bare DOM parse of the same bytes (the same work in both builds)", "BM_Load_Floor_DomParse"},
    {"allDevices(), no handle held (first use)", "BM_AllDevices_Fresh"},
    {"listFromType(Battery), none held", "BM_ListFromType_Batteries"},
    {"listFromQuery(\"IS Battery\")", "BM_ListFromQuery/InterfaceCheck"},
    {"listFromQuery(\"IS Battery\"), right after allDevices()", "BM_ListFromQuery_AfterAllDevices"},
    {"listFromQuery(\"StorageVolume.usage == 'FileSystem'\")", "BM_ListFromQuery/PropertyCheck"},
    {"listFromQuery(\"[IS StorageAccess AND StorageVolume.usage == 'FileSystem']\")", "BM_ListFromQuery/Compound"},
    {"asDeviceInterface + accessor on every device, first use", "BM_Interfaces_FirstUse"},
    {"1,000 QML Devices with distinct property queries, made and released", "BM_DevicesObjects_DistinctQueries"},
    {"one hot-plug (unplug + plug), 1,000 Devices sharing \"IS Battery\"", "BM_HotPlug_SharedQuery"},
};

// The listings that walk only the devices of one type.
const Comparison listingsByType[] = {
    {"listFromType(Battery), none held", "BM_ListFromType_Batteries"},
    {"listFromQuery(\"IS Battery\")", "BM_ListFromQuery/InterfaceCheck"},
};

// The speed-up over the reference that an operation must reach at one size.
struct SpeedUp {
    const char *what;
    const char *family;
    // Must be a size that the family was run with; any other leaves the target "not measured" and
    // so not held.
    int size;
    // The least factor accepted, as reference time over present time.
    double target;
};

// Each entry gives one line in the targets, whether or not it was measured.
const SpeedUp speedUps[] = {
    {"listFromType(Battery), none held", "BM_ListFromType_Batteries", 100000, 10},
    {"listFromQuery(\"IS Battery\")", "BM_ListFromQuery/InterfaceCheck", 100000, 10},
    {"allDevices(), no handle held (first use)", "BM_AllDevices_Fresh", 100000, 3},
};

// Gives 0 when the reference has no such benchmark. Callers test for that before they use it, as
// an operation can exist in this build alone.
double referenceNs(const QString &name)
{
    return referenceFigures.value(name).cpuNs;
}

// The counterpart of counter() for the reference build, with the same 0 for a missing benchmark or
// counter.
double referenceCounter(const QString &name, const char *key)
{
    return referenceFigures.value(name).counters.value(QLatin1String(key)).toDouble();
}

// Writes one table from three sources: CPU times of the listed operations, then the thread
// counters, then the peak resident size of a load. In each, a line needs a figure from both
// builds.
void writeComparison(QTextStream &out)
{
    if (referenceFigures.isEmpty()) {
        return;
    }
    out << "Against the build before this work (" << referenceName << "), measured in the same run, one repetition of each in turn:\n\n";
    out << "| Operation | devices | before | now | now faster by |\n|---|--:|--:|--:|--:|\n";
    for (const Comparison &row : comparisons) {
        for (int size : sizes) {
            const QString name = sized(QLatin1String(row.family), size);
            if (!has(name) || referenceNs(name) <= 0) {
                continue;
            }
            // The earlier time is divided by the present one, so above ×1.0 means this build is
            // faster: 30 ms before and 2.5 ms now give ×12.0.
            out << "| " << row.what << " | " << size << " | " << time(referenceNs(name)) << " | " << time(ns(name)) << " | "
                << factor(referenceNs(name) / ns(name)) << " |\n";
        }
    }
    for (int size : sizes) {
        const QString name = QStringLiteral("BM_Threads/%1").arg(size);
        // These two figures are counters of one benchmark, not its own time. Each is tested
        // separately because the reference may have written one of them and not the other.
        const double before = referenceCounter(name, "second_cpu_ns");
        if (has(name) && before > 0) {
            out << "| a second thread's load, while the first holds its manager (CPU) | " << size << " | " << time(before) << " | "
                << time(counter(name, "second_cpu_ns")) << " | " << factor(before / counter(name, "second_cpu_ns")) << " |\n";
        }
        const double peakBefore = referenceCounter(name, "threads_at_once_peak_rss");
        if (has(name) && peakBefore > 0) {
            // Sizes are shown in MiB, but the factor is taken from the raw byte counts, so
            // rounding in the two columns does not affect it.
            out << "| 16 threads loading at once: peak resident size | " << size << " | " << QString::number(peakBefore / 1048576, 'f', 1) << " MiB | "
                << QString::number(counter(name, "threads_at_once_peak_rss") / 1048576, 'f', 1) << " MiB | "
                << factor(peakBefore / counter(name, "threads_at_once_peak_rss")) << " less |\n";
        }
    }
    for (int size : sizes) {
        const QString name = QStringLiteral("BM_Memory/%1").arg(size);
        const double before = referenceCounter(name, "peak_rss");
        if (has(name) && before > 0) {
            out << "| peak resident size of a load | " << size << " | " << QString::number(before / 1048576, 'f', 1) << " MiB | "
                << QString::number(counter(name, "peak_rss") / 1048576, 'f', 1) << " MiB | "
                << factor(before / counter(name, "peak_rss")) << " less |\n";
        }
    }
    out << '\n';
}

// A Kaldo operation beside its counterpart in libudev on a umockdev test bed
// of the same machine (bench_linux).
struct Peer {
    const char *what;
    const char *kaldo;
    const char *udev;
};

// Both names of a pair are needed at a given size for a line to appear; the first is the Kaldo
// side, the second libudev's.
const Peer peers[] = {
    {"every device, a handle for each (allDevices(), no handle held; udev: enumerate, a udev_device for each)", "BM_AllDevices_Fresh",
     "BM_EveryDevice_Libudev"},
    {"the batteries (listFromQuery(\"IS Battery\"); udev: power supplies of type Battery, a udev_device for each)",
     "BM_ListFromQuery/InterfaceCheck", "BM_Batteries_Libudev"},
    {"the volumes holding a file system (listFromQuery(\"StorageVolume.usage == 'FileSystem'\"); udev: block devices with ID_FS_USAGE "
     "filesystem, enumerated)",
     "BM_ListFromQuery/PropertyCheck", "BM_Query_Floor_Libudev"},
};

void writePeers(QTextStream &out)
{
    // The heading is held back until the first pair with both sides is found, so a run without
    // these benchmarks prints neither a heading nor an empty table.
    bool header = false;
    for (const Peer &row : peers) {
        for (int size : sizes) {
            const QString kaldo = sized(QLatin1String(row.kaldo), size);
            const QString udev = sized(QLatin1String(row.udev), size);
            if (!has(kaldo) || !has(udev)) {
                continue;
            }
            if (!header) {
                out << "Against libudev on a umockdev test bed of the same machine (kaldo-testbedgen's: one udev device for each device, the same "
                       "mix; bench_linux):\n\n";
                out << "| Operation | devices | libudev | Kaldo | Kaldo faster by |\n|---|--:|--:|--:|--:|\n";
                header = true;
            }
            // libudev's time is the numerator, so a factor below ×1.0 means that Kaldo is the
            // slower one.
            out << "| " << row.what << " | " << size << " | " << time(ns(udev)) << " | " << time(ns(kaldo)) << " | " << factor(ns(udev) / ns(kaldo))
                << " |\n";
        }
    }
    if (header) {
        out << '\n';
    }
}

// The instructions per device of each listing and query at each size, and
// their growth with ten times the devices.
void writeInstructions(QTextStream &out)
{
    // Without any --instructions file the section is left out altogether, and so is the growth
    // target that uses the same map.
    if (instructions.isEmpty()) {
        return;
    }
    out << "Instructions per device (callgrind, the timed rounds only):\n\n";
    out << QStringLiteral("| Operation | 1,000 | 10,000 | 100,000 | 10× devices: work | 10× again |\n|---|--:|--:|--:|--:|--:|\n");
    for (const Row &row : rows) {
        // Uses the instruction map, not has(): a row can have times in the JSON and no callgrind
        // dump, or the other way round.
        if (!row.listing || !instructions.contains(sized(QLatin1String(row.family), sizes[0]))) {
            continue;
        }
        out << "| " << row.what;
        for (int size : sizes) {
            const QString name = sized(QLatin1String(row.family), size);
            // The stored count covers one whole round, so it is divided by the devices: 12000000
            // at 1,000 devices prints as 12000. A listing that grows linearly shows about the same
            // number in all three columns.
            out << " | " << (instructions.contains(name) ? QString::number(instructions.value(name) / size, 'f', 0) : QStringLiteral("-"));
        }
        // Step 0 goes from 1,000 to 10,000 devices, step 1 from 10,000 to 100,000. The factor
        // compares whole rounds, not the per-device numbers, so linear growth shows as about ×10.
        for (int step = 0; step < 2; ++step) {
            const QString from = sized(QLatin1String(row.family), sizes[step]);
            const QString to = sized(QLatin1String(row.family), sizes[step + 1]);
            out << " | " << (instructions.contains(from) && instructions.contains(to) ? factor(instructions.value(to) / instructions.value(from)) : QStringLiteral("-"));
        }
        out << " |\n";
    }
    out << '\n';
}

// Writes one line for each target with its figure and a verdict. Some targets are passed over when
// their benchmarks did not run, while others say "not measured in this run: does not hold", so
// their absence stays visible in the report.
void writeTargets(QTextStream &out)
{
    out << "Targets:\n\n";
    for (int size : {10000, 100000}) {
        // When neither benchmark ran this is 0 over 0, a NaN, and the comparison with 0.8 is then
        // false, giving "does not hold".
        const double ratio = ns(sized(QStringLiteral("BM_Load"), size)) / ns(sized(QStringLiteral("BM_Load_Floor_DomParse"), size));
        out << "- loading " << size << " devices costs " << QString::number(ratio, 'f', 2) << " times the bare DOM parse (target: at most 0.8): "
            << (ratio <= 0.8 ? "holds" : "does not hold") << '\n';
    }
    double peakRatio = 0;
    for (int size : {10000, 100000}) {
        const QString name = QStringLiteral("BM_Memory/%1").arg(size);
        // Keeps the worse of the two sizes. With no counters the quotient is NaN, and qMax() with
        // peakRatio as its first argument then keeps the old value, so the ratio stays 0.
        peakRatio = qMax(peakRatio, counter(name, "peak_rss") / counter(name, "peak_rss_floor_dom"));
    }
    // The test for more than 0 keeps a run without memory figures from passing.
    out << "- the peak resident size of a load is at most " << QString::number(peakRatio, 'f', 2)
        << " times that of the bare DOM parse (10,000 and 100,000 devices; target: at most 0.3): " << (peakRatio > 0 && peakRatio <= 0.3 ? "holds" : "does not hold")
        << '\n';
    // Counts steps, not rows: a listing with dumps at all three sizes adds two to listings, and
    // each step is judged on its own.
    int linear = 0;
    int listings = 0;
    QStringList superlinear;
    for (const Row &row : rows) {
        if (!row.listing) {
            continue;
        }
        for (int step = 0; step < 2; ++step) {
            const QString from = sized(QLatin1String(row.family), sizes[step]);
            const QString to = sized(QLatin1String(row.family), sizes[step + 1]);
            // A step with one end missing is neither held nor missed; it does not enter the count.
            if (!instructions.contains(from) || !instructions.contains(to)) {
                continue;
            }
            const double grown = instructions.value(to) / instructions.value(from);
            ++listings;
            // Ten times the devices may cost a tenth more than ten times the work. From 12000000
            // to 126000000 instructions is 10.5 and holds; to 150000000 is 12.5 and goes to the
            // list of steps beyond the target.
            if (grown <= 11) {
                ++linear;
            } else {
                superlinear << QStringLiteral("%1 (%2 → %3: %4)").arg(QLatin1String(row.what)).arg(sizes[step]).arg(sizes[step + 1]).arg(factor(grown));
            }
        }
    }
    // With no step to judge the line is dropped, so "0 of 0" is never printed.
    if (listings > 0) {
        out << "- listings and queries, ten times the devices at most eleven times the work (instructions): " << linear << " of " << listings << " steps hold\n";
        for (const QString &step : superlinear) {
            out << "  - beyond: " << step << '\n';
        }
    }
    double slowest = 0;
    // The same walk as in the parse table, ending at the first missing number, so both cover the
    // same query texts.
    for (int i = 0; has(QStringLiteral("BM_FromString_Typical/%1").arg(i)); ++i) {
        slowest = qMax(slowest, ns(QStringLiteral("BM_FromString_Typical/%1").arg(i)));
    }
    // The limit of 5000 is in nanoseconds, that is 5 µs. A slowest time of 0 means that no text
    // was measured and does not hold.
    out << "- a typical query text parses in at most " << time(slowest) << " (target: a few microseconds): " << (slowest > 0 && slowest <= 5000 ? "holds" : "does not hold")
        << '\n';
    double worst = 0;
    for (int size : sizes) {
        // Takes the largest ratio over the sizes, so one bad size is enough to miss the target.
        // Sizes without the counter add 0 and leave the maximum alone.
        worst = qMax(worst, counter(QStringLiteral("BM_Memory/%1").arg(size), "held_per_file_byte"));
    }
    out << "- memory held per device is at most " << QString::number(worst, 'f', 2) << " times its share of the file (target: at most 4): "
        << (worst > 0 && worst <= 4 ? "holds" : "does not hold") << '\n';
    for (int size : sizes) {
        const QString name = QStringLiteral("BM_Threads/%1").arg(size);
        if (!has(name)) {
            continue;
        }
        // Hides the function time() in this block, which is why the ratios below are formatted
        // with QString::number().
        const double time = counter(name, "second_per_first_time");
        const double heap = counter(name, "second_per_first_heap");
        out << "- a thread loading " << size << " devices after another pays " << QString::number(time, 'f', 2) << " of the first's time and "
            << QString::number(heap, 'f', 2) << " of its heap (target: at most 0.2 each): " << (time <= 0.2 && heap <= 0.2 ? "holds" : "does not hold")
            << '\n';
    }
    const auto verdict = [](bool holds) { return holds ? "holds" : "does not hold"; };
    // Listings that cost what they list: ten times the devices, at most twelve times the time.
    for (const Comparison &row : listingsByType) {
        const QString from = sized(QLatin1String(row.family), 10000);
        const QString to = sized(QLatin1String(row.family), 100000);
        if (has(from) && has(to)) {
            // Judged by CPU time here, not instructions, with a wider bound than the eleven above:
            // 2 ms growing to 23 ms is 11.5 times and holds.
            const double grown = ns(to) / ns(from);
            out << "- " << row.what << ": " << time(ns(to)) << " at 100000 devices, " << QString::number(grown, 'f', 1) << " times its " << time(ns(from))
                << " at 10000 (target: at most 12): " << verdict(grown <= 12) << '\n';
        }
    }
    for (const SpeedUp &row : speedUps) {
        const QString name = sized(QLatin1String(row.family), row.size);
        // Needs both this build's figure and the reference's. A report made without --reference
        // therefore lists each speed-up as not held.
        if (!has(name) || referenceNs(name) <= 0) {
            out << "- " << row.what << " at " << row.size << " devices beside the build before: not measured in this run: does not hold\n";
            continue;
        }
        // Reference time over present time: 30 ms against 2.5 ms is 12, which meets a target of
        // 10. The exact quotient is compared, not the two decimals printed.
        const double speedUp = referenceNs(name) / ns(name);
        out << "- " << row.what << " at " << row.size << " devices is " << QString::number(speedUp, 'f', 2) << " times as fast as before ("
            << time(ns(name)) << " against " << time(referenceNs(name)) << "; target: at least " << row.target << "): " << verdict(speedUp >= row.target)
            << '\n';
    }
    {
        const QString alone = QStringLiteral("BM_ListFromQuery/InterfaceCheck/100000");
        const QString after = QStringLiteral("BM_ListFromQuery_AfterAllDevices/100000");
        if (has(alone) && has(after)) {
            // Compares the same query in two settings, so about 1 means that a preceding
            // allDevices() adds nothing to it.
            const double ratio = ns(after) / ns(alone);
            out << "- listFromQuery(\"IS Battery\") right after allDevices() at 100000 devices takes " << QString::number(ratio, 'f', 2)
                << " times its time alone (" << time(ns(after)) << " against " << time(ns(alone)) << "; target: at most 1.2): " << verdict(ratio <= 1.2)
                << '\n';
        }
    }
    {
        const QString name = QStringLiteral("BM_SecondThread/10000");
        if (has(name)) {
            // Hides the function time() as in the loop above; both values are ratios to the first
            // thread's cost, and both must be within 0.2.
            const double time = counter(name, "second_per_first_time");
            const double heap = counter(name, "second_per_first_heap");
            out << "- the Linux backend on a test bed of 10000 devices: a second thread's first listing pays " << QString::number(time, 'f', 3)
                << " of the first's CPU time and " << QString::number(heap, 'f', 3) << " of its heap (target: at most 0.2 each): "
                << verdict(time <= 0.2 && heap <= 0.2) << '\n';
        } else {
            out << "- the Linux backend, a second thread beside the first: not measured in this run: does not hold\n";
        }
    }
    {
        const QString tool = QStringLiteral("BM_ToolStart/kaldo-hardware-list");
        const QString peer = QStringLiteral("BM_ToolStart/lsblk");
        // Only the tool and lsblk decide the verdict. The two qt-start figures are there for
        // comparison, and each prints as a dash when it was not measured.
        if (has(tool) && has(peer)) {
            const double ratio = ns(tool) / ns(peer);
            out << "- `kaldo-hardware --backend linux list` on a test bed of 20 devices takes " << time(ns(tool)) << ", " << QString::number(ratio, 'f', 2)
                << " times lsblk's " << time(ns(peer)) << " (whole processes, wall time, medians; a bare Qt program takes "
                << time(ns(QStringLiteral("BM_ToolStart/qt-start"))) << ", and "
                << time(ns(QStringLiteral("BM_ToolStart/qt-start-backend-loaded"))) << " when it loads the Linux backend's plug-in; target: at most 1.5): "
                << verdict(ratio <= 1.5) << '\n';
        } else {
            out << "- `kaldo-hardware --backend linux list` beside lsblk: not measured in this run: does not hold\n";
        }
        const QString details = QStringLiteral("BM_ToolStart/kaldo-hardware-details");
        const QString upower = QStringLiteral("BM_ToolStart/upower-i");
        if (has(details) && has(upower)) {
            const double ratio = ns(details) / ns(upower);
            out << "- `kaldo-hardware --backend linux details` of a battery takes " << time(ns(details)) << ", " << QString::number(ratio, 'f', 2)
                << " times `upower -i`'s " << time(ns(upower))
                << " of the same battery (a test bed of 20 devices, a bus with UPower's mock; whole processes, wall time, medians; target: at most 1.5): "
                << verdict(ratio <= 1.5) << '\n';
        } else {
            out << "- `kaldo-hardware details` of a battery beside `upower -i`: not measured in this run: does not hold\n";
        }
    }
    {
        const QString added = QStringLiteral("BM_Uevent_DeviceAdded");
        const QString floor = QStringLiteral("BM_Uevent_Floor_Libudev");
        if (has(added) && has(floor)) {
            // Uses wallNs() because most of this time may pass in waiting for the event, which CPU
            // time leaves out. 600 µs against a floor of 250 µs gives 2.4 and holds.
            const double ratio = wallNs(added) / wallNs(floor);
            out << "- a uevent reaches `deviceAdded` in " << time(wallNs(added)) << ", " << QString::number(ratio, 'f', 2) << " times libudev's monitor's "
                << time(wallNs(floor)) << " (from the sending on a umockdev test bed, wall time; target: at most 3): " << verdict(ratio <= 3) << '\n';
        } else {
            out << "- a uevent to `deviceAdded` beside libudev's own receive: not measured in this run: does not hold\n";
        }
    }
    for (int size : {10000, 100000}) {
        const QString load = sized(QStringLiteral("BM_Load"), size);
        const QString floor = sized(QStringLiteral("BM_Load_Floor_Tokenizer"), size);
        if (has(load) && has(floor)) {
            // The tokenizer floor reads and cuts the same file without building anything, so this
            // bound is a multiple of it, unlike the DOM parse target, where loading must cost less
            // than its floor.
            const double ratio = ns(load) / ns(floor);
            out << "- loading " << size << " devices costs " << QString::number(ratio, 'f', 1) << " times reading the file and cutting it into tags ("
                << time(ns(load)) << " against " << time(ns(floor)) << "; target: at most 6): " << verdict(ratio <= 6) << '\n';
        }
        const QString memory = QStringLiteral("BM_Memory/%1").arg(size);
        const double before = referenceCounter(memory, "peak_rss");
        // Needs a reference with the counter; without one the line is left out, not reported as
        // missed.
        if (has(memory) && before > 0) {
            const double now = counter(memory, "peak_rss");
            // The verdict compares bytes, so two sizes that print alike in MiB can still fail by a
            // few pages.
            out << "- the peak resident size of loading " << size << " devices is " << QString::number(now / 1048576, 'f', 1) << " MiB, before "
                << QString::number(before / 1048576, 'f', 1) << " MiB (target: no higher): " << verdict(now <= before) << '\n';
        }
    }
}

// Columns: devices, then the time per call in milliseconds of each plotted
// operation and of its floor.
void writePlotData(QTextStream &out)
{
    // gnuplot skips a line that starts with '#', so the names serve the reader and the data begins
    // on the next line. They are written in the same order as the columns below.
    out << "# devices";
    for (const Row &row : rows) {
        out << " \"" << row.family << "\" \"" << row.floor << '"';
    }
    out << '\n';
    for (int size : sizes) {
        out << size;
        for (const Row &row : rows) {
            const double value = ns(sized(QLatin1String(row.family), size));
            const double floor = ns(sized(QLatin1String(row.floor), size));
            // Nanoseconds over 1e6 give milliseconds, so 2,500,000 is written as 2.5. A missing
            // figure is written as NaN, which gnuplot does not draw, and not left blank: a blank
            // would shift the later columns of the line.
            out << ' ' << (value > 0 ? QString::number(value / 1e6, 'g', 6) : QStringLiteral("NaN")) << ' '
                << (floor > 0 ? QString::number(floor / 1e6, 'g', 6) : QStringLiteral("NaN"));
        }
        out << '\n';
    }
}
}

// Reads all inputs into the maps first, then builds the report text once and sends the same text
// to the console and, if asked, to a file. The plot data is computed from the maps separately. Any
// file that cannot be opened ends the program with 1.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes the table, the targets and the plot data of a benchmark run."));
    parser.addHelpOption();
    const QCommandLineOption tableOption(QStringLiteral("table"), QStringLiteral("Write the Markdown table and the targets to FILE."), QStringLiteral("FILE"));
    const QCommandLineOption plotOption(QStringLiteral("plot-data"), QStringLiteral("Write the data for gnuplot to FILE."), QStringLiteral("FILE"));
    const QCommandLineOption referenceOption(QStringLiteral("reference"), QStringLiteral("The JSON output of a reference build's run (repeatable)."),
                                             QStringLiteral("json"));
    const QCommandLineOption referenceNameOption(QStringLiteral("reference-name"), QStringLiteral("What the reference build is."),
                                                 QStringLiteral("text"));
    const QCommandLineOption instructionsOption(QStringLiteral("instructions"),
                                                QStringLiteral("A callgrind dump of a benchmark's rounds (repeatable)."), QStringLiteral("file"));
    parser.addOptions({tableOption, plotOption, referenceOption, referenceNameOption, instructionsOption});
    parser.addPositionalArgument(QStringLiteral("json"), QStringLiteral("The JSON output of the benchmark programs."), QStringLiteral("json..."));
    parser.process(app);

    QTextStream err(stderr);
    // This build's files go first so that their context, not the reference's, ends up in the
    // heading.
    for (const QString &path : parser.positionalArguments()) {
        if (!read(path, err)) {
            return 1;
        }
    }
    for (const QString &path : parser.values(referenceOption)) {
        // The explicit third argument sends the figures to the reference map; the default would
        // mix both builds and keep the faster of them under each name.
        if (!read(path, err, referenceFigures)) {
            return 1;
        }
    }
    referenceName = parser.value(referenceNameOption);
    for (const QString &path : parser.values(instructionsOption)) {
        if (!readInstructions(path, err)) {
            return 1;
        }
    }

    QString table;
    QTextStream tableOut(&table);
    int repetitions = 0;
    // Benchmarks may have been repeated a different number of times, and a name found in two input
    // files adds up, so the heading gives the largest count.
    for (int count : qAsConst(rounds)) {
        repetitions = qMax(repetitions, count);
    }
    // The core count, clock and date come from the JSON, while idealThreadCount() is asked of the
    // machine that runs this report. The two agree in meaning only when the report is made where
    // the benchmarks ran.
    tableOut << "Measured on " << context.value(QLatin1String("num_cpus")).toInt() << " cores (nproc: " << QThread::idealThreadCount() << ") at "
             << context.value(QLatin1String("mhz_per_cpu")).toInt() << " MHz, " << context.value(QLatin1String("date")).toString()
             << "; each figure is the least CPU time of " << repetitions << " repetitions.\n\n";
    writeTable(tableOut);
    writeInstructions(tableOut);
    writeComparison(tableOut);
    writePeers(tableOut);
    writeTargets(tableOut);
    // Everything written so far must be in the string before it is read for the console and the
    // file.
    tableOut.flush();
    QTextStream console(stdout);
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0) // Qt 6 writes UTF-8 by default
    // The report holds "×", "µ" and "→", which Qt 5 would otherwise encode in the locale's
    // character set and could lose.
    console.setCodec("UTF-8");
#endif
    // Printed before any file is written, so the report still reaches the console when an output
    // file cannot be opened.
    console << table;

    // Opens a file for a callable that takes a QTextStream: the lambda that copies the table, or
    // writePlotData() itself. The parameter is a template so that both fit.
    const auto writeFile = [&err](const QString &path, const auto &write) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
            err << "kaldo-benchreport: cannot write " << path << '\n';
            return false;
        }
        // Declared after the file, so it is destroyed first and flushes its buffer while the file
        // is still open.
        QTextStream out(&file);
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
        out.setCodec("UTF-8");
#endif
        write(out);
        return true;
    };
    // The right-hand side runs only when the option was given. A failure here returns before the
    // plot data is tried.
    if (parser.isSet(tableOption) && !writeFile(parser.value(tableOption), [&table](QTextStream &out) { out << table; })) {
        return 1;
    }
    if (parser.isSet(plotOption) && !writeFile(parser.value(plotOption), writePlotData)) {
        return 1;
    }
    return 0;
}
