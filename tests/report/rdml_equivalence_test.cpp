// An RDML file and the text export of the same plate give the same analysis: the same
// panes apart from the file named in the first text, the same QC table, result grid and
// JSON, and the same two protocols; also when the channels come as separate runs in an
// archive after a spanning marker, and in RDML 1.0's shapes.

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "analysis/pipeline.h"
#include "cli/run_summary.h"
#include "report/pdf_probe.h"
#include "report/report_documents.h"
#include "support/rdml_fixture.h"
#include "support/test_support.h"

using namespace kt;
using namespace Qt::StringLiterals;

namespace {

struct Loaded {
    RunModel model;
    StatusPanes panes;
    QJsonObject json;
};

// The load of `path`, its panes without the announcement of the file, and its JSON without
// the file's name.
std::unique_ptr<Loaded> load(const QString& path) {
    auto out = std::make_unique<Loaded>();
    load_file(out->model, out->panes, path);
    StatusPanes announced;
    output_error_message(announced, {.error = DATA_FILE_NAME_LOADED_INFO, .value = path});
    EXPECT_TRUE(out->panes.samples.startsWith(announced.samples));
    out->panes.samples.remove(0, announced.samples.size());
    out->json = QJsonDocument::fromJson(run_summary_json(out->model, out->panes, {})).object();
    out->json.remove(u"file"_s);
    out->json.remove(u"sha256"_s);  // the digest of each file's own bytes
    return out;
}

QString protocol_text(RunModel& model, ReportKind kind, const QString& path) {
    const WriteOutcome written = write_report(model, kind, path, u"Иванова"_s, u"2026-12-16"_s);
    EXPECT_TRUE(written.ok) << path.toStdString();
    return test::pdf_flat_text(path);
}

}  // namespace

class RdmlEquivalence : public ::testing::TestWithParam<const char*> {};

// Verifies: REQ-IMP-007, REQ-GENO-005
TEST_P(RdmlEquivalence, SameResultsAsTheTextExport) {
    const QString text_path = QString::fromUtf8(GetParam()).startsWith(u"examples/"_s)
                                  ? test::example_path(QString::fromUtf8(GetParam()).mid(9))
                                  : test::fixture_path(QString::fromUtf8(GetParam()));
    QTemporaryDir dir;
    const auto text = load(text_path);
    test::FixtureRun plate;
    plate.rows = test::export_rows(text_path);
    test::FixtureRun rdml10 = plate;
    rdml10.rdml10 = true;
    const struct {
        const char* what;
        QByteArray bytes;
    } variants[] = {
        {"archive", test::rdml_zip(test::rdml_xml({plate}))},
        {"plain XML", test::rdml_xml({plate})},
        {"channels as runs, archive with a spanning marker",
         test::cfx_archive(test::rdml_xml(test::channel_runs(plate)), plate.experiment)},
        {"RDML 1.0", test::rdml_zip(test::rdml_xml({rdml10}, u"1.0"_s))},
    };
    for (const auto& variant : variants) {
        SCOPED_TRACE(variant.what);
        const auto rdml = load(test::write_file(dir, u"plate.rdml"_s, variant.bytes));
        EXPECT_EQ(rdml->model.LAST_ERROR, text->model.LAST_ERROR);
        EXPECT_EQ(rdml->panes.samples, text->panes.samples);
        EXPECT_EQ(rdml->panes.qc, text->panes.qc);
        EXPECT_EQ(rdml->model.qc_tagert_result_dict, text->model.qc_tagert_result_dict);
        EXPECT_EQ(rdml->model.sample_target_result_dict, text->model.sample_target_result_dict);
        EXPECT_EQ(rdml->json, text->json);
        if (text->model.LAST_ERROR != SUCCESS) {
            continue;
        }
        for (const ReportKind kind : {ReportKind::all_samples, ReportKind::by_sample}) {
            const QString expected = protocol_text(text->model, kind, dir.filePath(u"text.pdf"_s));
            EXPECT_FALSE(expected.isEmpty());
            EXPECT_EQ(protocol_text(rdml->model, kind, dir.filePath(u"rdml.pdf"_s)), expected);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RdmlEquivalence,
                         ::testing::Values("import/abi7500_plate.txt", "import/cfx96_plate.csv",
                                           "import/cfx96_rus_plate.csv",
                                           "ui/two_samples_abi7500.txt",
                                           "examples/abi7500_full_plate.txt",
                                           "examples/cfx96_run.csv", "examples/cfx96_rus_run.csv",
                                           "examples/qc_failure_ntc_contaminated.txt"));
