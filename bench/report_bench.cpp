// Both PDF writers on analysed runs of 1, 22, 96 and 1000 samples with 9 research targets.
// The size of each written PDF is reported as the counter pdf_bytes.

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "model/target_catalogue.h"
#include "report/report_documents.h"
#include "report/report_fonts.h"

namespace {

// A run as the analysis leaves it: every FAM target loaded and good, both warning flags
// set (the header's longest form), and a mix of cell codes.
kt::RunModel analysed_run(int samples) {
    kt::RunModel model;
    const QStringList codes = {kt::QC_MUT, kt::QC_REF, kt::QC_FAILURE, kt::QC_NOT_LOADED};
    for (const QString& key : kt::qc_table_columns_ordered_list) {
        model.fam_targets_set.insert(key);
        model.good_targets_list.append(key);
    }
    model.all_samples_set = {kt::SAMPLE_PKO, kt::SAMPLE_NTC};
    for (int i = 0; i < samples; ++i) {
        const QString name = QStringLiteral("Sample-%1").arg(i, 4, 10, QChar(u'0'));
        model.all_samples_set.insert(name);
        for (int t = 0; t < kt::research_targets_ordered_list.size(); ++t) {
            model.sample_target_result_dict[name][kt::research_targets_ordered_list[t]] =
                codes[(i + t) % codes.size()];
        }
    }
    model.NO_NTC_OCCURRED = true;
    model.NO_REPETITIONS_PKO_OCCURRED = true;
    model.LAST_ERROR = 0;
    return model;
}

template <auto Writer>
void BM_Writer(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("protocol.pdf"));
    kt::RunModel model = analysed_run(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const kt::WriteOutcome outcome =
            Writer(model, path, QStringLiteral("Оператор"), QStringLiteral("2024-01-31"));
        if (!outcome.ok) {
            state.SkipWithError("the protocol was not written");
            break;
        }
    }
    state.counters["pdf_bytes"] = static_cast<double>(QFileInfo(path).size());
}

void BM_AllSamples(benchmark::State& state) {
    BM_Writer<kt::write_result_to_pdf>(state);
}
void BM_BySample(benchmark::State& state) {
    BM_Writer<kt::write_result_by_sample_to_pdf>(state);
}

}  // namespace

BENCHMARK(BM_AllSamples)->Arg(1)->Arg(22)->Arg(96)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BySample)->Arg(1)->Arg(22)->Arg(96)->Arg(1000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    kt::register_report_fonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
