// A protocol far longer than any run: every page is written, in order.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "model/target_catalogue.h"
#include "pdf_probe.h"
#include "report/report_documents.h"
#include "report_runs.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

// Verifies: REQ-PROT-002
TEST(ProtocolLength, PerSampleDocumentOf2500SamplesHasEveryPage) {
    QStringList samples;
    for (int i = 1; i <= 2500; ++i) {
        // Zero padding gives each name four digits, from L0001 to L2500, so no name is the
        // beginning of another.
        samples.append(u"L%1"_s.arg(i, 4, 10, QLatin1Char('0')));
    }
    // The two flags mark the NTC and the PKO as missing, so the run carries both warnings.
    RunModel model = test::analysed_run(research_targets_ordered_list, samples, true, true);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"long.pdf"_s);
    const WriteOutcome outcome =
        write_report(model, ReportKind::by_sample, path, u"Петров"_s, u"2024-03-15"_s);
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    // One page per sample makes the page number equal the sample number, which the lookups of
    // pages 2500 and 1250 rely on.
    ASSERT_EQ(test::pdf_page_count(path), 2500);
    const QString last = test::pdf_flat_text(path, 2500);
    EXPECT_TRUE(last.startsWith(u"Протокол"_s));
    // One code for each of the nine research targets.
    EXPECT_TRUE(last.contains(u"L2500 P P P P P P P P P"_s)) << last.toStdString();
    EXPECT_TRUE(last.contains(u"Расшифровка обозначений"_s));
    EXPECT_TRUE(test::pdf_flat_text(path, 1250).contains(u"L1250 P"_s));
}

}  // namespace
}  // namespace kt
