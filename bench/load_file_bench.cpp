// load_file on full plates, next to the cost of just reading and splitting the same lines.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include "analysis/pipeline.h"
#include "codes/result_codes.h"
#include "plate_exports.h"

namespace {

// The returned path is empty when the file cannot be opened. The local QFile closes on return,
// which flushes the plate to disk before the caller reads it. The directory belongs to the caller
// and must outlive every use of the path.
QString write_plate(const QTemporaryDir& dir, int wells) {
    const QString path = dir.filePath(QStringLiteral("plate%1.txt").arg(wells));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return {};
    }
    file.write(kt::bench::plate_export(wells));
    return path;
}

void BM_LoadFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = write_plate(dir, static_cast<int>(state.range(0)));
    // One model and one set of panes serve all iterations, so each load after the first meets
    // whatever state the previous one left behind.
    kt::RunModel model;
    kt::StatusPanes panes;
    for (auto _ : state) {
        kt::load_file(model, panes, path);
        benchmark::DoNotOptimize(model.LAST_ERROR);
    }
    // Checked once, after the timed loop, so it judges the last load. A load that stops early on
    // an error would otherwise be reported as a fast one.
    if (model.LAST_ERROR != kt::SUCCESS) {
        state.SkipWithError("the synthetic plate did not pass the analysis");
    }
}

// The floor: open the file, decode it as UTF-8 and split every line into its fields.
void BM_ReadAndSplitLines(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = write_plate(dir, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot open");
            break;
        }
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString text = decoder(file.readAll());
        qsizetype fields = 0;
        // An export ending in a newline yields a last empty line, which still counts as one field.
        for (const QStringView line : QStringView(text).split(u'\n')) {
            fields += line.split(u'\t').size();
        }
        benchmark::DoNotOptimize(fields);
    }
}

}  // namespace

BENCHMARK(BM_LoadFile)->Arg(96)->Arg(384)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadAndSplitLines)->Arg(96)->Arg(384)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
