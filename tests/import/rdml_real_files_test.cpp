// RDML files as instruments wrote them (tests/data/rdml): each is read and reaches the
// analysis, which stops with the code its targets call for, never with a read failure.

#include <gtest/gtest.h>

#include <QFile>

#include "analysis/pipeline.h"
#include "codes/result_codes.h"
#include "import/rdml_container.h"
#include "import/rdml_document.h"
#include "import/rdml_reader.h"
#include "support/load_outcome.h"
#include "support/test_support.h"

using namespace kt;
using namespace Qt::StringLiterals;

namespace {

QByteArray xml_of(const QString& name) {
    QFile file(test::fixture_path(u"rdml/"_s + name));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return rdml_xml_of(file.readAll()).value_or(QByteArray());
}

}  // namespace

// Verifies: REQ-IMP-007
TEST(RdmlRealFiles, EachReachesTheAnalysis) {
    const struct {
        QString file;
        int code;
        QString choice;
    } cases[] = {
        // Targets such as "EvaGreen" or "RNase P" are not the kit's.
        {u"cfx96_qpcr_melt.rdml"_s, WRONG_TARGET_FOUND_ERROR,
         u"All Wells/Amp Step 3_FAM + All Wells/Amp Step 3_Cy5"_s},
        {u"stepone_std.rdml"_s, WRONG_TARGET_FOUND_ERROR, u"Standard Curve Example/Run001"_s},
        {u"steponeplus_comparative_ct.rdml"_s, WRONG_TARGET_FOUND_ERROR,
         u"96-Well Comparative CT Example/Run001"_s},
        // Reaction 13 of a 384-well plate is A13, no well of the kit's 96-well plate.
        {u"cfx384.rdml"_s, WRONG_WELL_ID_READ_ERROR, u"All Wells/Amp Step 3_SYBR"_s},
        // Also 384-well plates (with wells beyond column 12), written as RDML 1.4.
        {u"lc480_fstl1_volumes.rdml"_s, WRONG_WELL_ID_READ_ERROR,
         u"AMC Amsterdam NL - 384 Wells/Run 1"_s},
        {u"quantstudio6flex_fstl1_volumes.rdml"_s, WRONG_WELL_ID_READ_ERROR,
         u"EMBL Heidelberg DE - 384 Wells/Run 1"_s},
    };
    for (const auto& c : cases) {
        const QString path = test::fixture_path(u"rdml/"_s + c.file);
        RunModel model;
        StatusPanes panes;
        RunCurves curves;
        load_file(model, panes, path, {}, {.rdml = std::nullopt, .curves = &curves});
        EXPECT_EQ(model.LAST_ERROR, c.code) << c.file.toStdString() << panes.samples.toStdString();
        EXPECT_TRUE(test::load_ended_consistently(model, panes, path)) << c.file.toStdString();
        EXPECT_EQ(model.rdml_choice, c.choice) << c.file.toStdString();
    }
}

// Verifies: REQ-IMP-007
TEST(RdmlRealFiles, ChannelRunsOfTheCfx96AreOnePlate) {
    const QByteArray xml = xml_of(u"cfx96_qpcr_melt.rdml"_s);
    const std::optional<QList<RdmlRunId>> runs = list_rdml_runs(xml);
    ASSERT_TRUE(runs);
    ASSERT_EQ(runs->size(), 2);
    EXPECT_EQ((*runs)[0].dyes, QStringList{u"FAM"_s});
    EXPECT_EQ((*runs)[1].dyes, QStringList{u"Cy5"_s});
    const std::optional<RdmlChoice> choice = rdml_default_choice(*runs);
    ASSERT_TRUE(choice);
    const RdmlContent content = read_rdml_document(xml, *choice, *runs);
    ASSERT_EQ(content.status, RdmlStatus::ok);
    // 30 reactions in each channel; a well's FAM and Cy5 data meet under one well id.
    ASSERT_EQ(content.rows.size(), 60);
    EXPECT_EQ(content.rows[0].well, u"A1"_s);
    EXPECT_EQ(content.rows[0].sample, u"Alm12"_s);
    EXPECT_EQ(content.rows[0].cq, u"27.7514537682101"_s);
    EXPECT_EQ(content.rows[30].well, u"A1"_s);
    EXPECT_EQ(content.rows[30].dye, u"Cy5"_s);
    EXPECT_TRUE(content.rows[30].cq.isEmpty());  // no cq element: no amplification
}

// Verifies: REQ-IMP-007
TEST(RdmlRealFiles, StepOneRdml10PositionsAndUndetermined) {
    const QByteArray xml = xml_of(u"stepone_std.rdml"_s);
    const std::optional<QList<RdmlRunId>> runs = list_rdml_runs(xml);
    ASSERT_TRUE(runs);
    const RdmlContent content = read_rdml_document(xml, {.runs = {0}, .channels = false}, *runs);
    ASSERT_EQ(content.status, RdmlStatus::ok);
    ASSERT_EQ(content.rows.size(), 24);
    EXPECT_EQ(content.rows[0].well, u"A1"_s);
    EXPECT_EQ(content.rows[0].sample, u"NTC_RNase P"_s);
    EXPECT_EQ(content.rows[0].dye, u"FAM"_s);
    // The NTC's "40.0" is the last of its 40 cycles: undetermined, no Cq.
    EXPECT_EQ(content.rows[0].points.size(), 40);
    EXPECT_TRUE(content.rows[0].cq.isEmpty());
    EXPECT_EQ(content.rows[3].well, u"A4"_s);
    EXPECT_EQ(content.rows[3].cq, u"28.96287"_s);
}

// The curves as the reader keeps them, for looking at them alone: every run of every file,
// the 384-well plate that the kit's checks refuse included, each curve with what its run says
// of the background.
// Verifies: REQ-IMP-007
TEST(RdmlRealFiles, CurvesOfEveryRunWithTheirBackground) {
    const struct {
        QString file;
        int curves;  // data elements with amplification points, over all runs
        QString background;
    } cases[] = {
        {u"cfx96_qpcr_melt.rdml"_s, 60, u"Baseline Subtracted Curve Fit"_s},
        {u"cfx384.rdml"_s, 48, u"Baseline Subtracted Curve Fit"_s},
        {u"stepone_std.rdml"_s, 24, u"Background Subtraction"_s},
        {u"steponeplus_comparative_ct.rdml"_s, 48, u"Background Subtraction"_s},
        {u"lc96_bACTXY.rdml"_s, 384, QString()},
        // What the RDML consortium's tools wrote when they took the curves in: the raw
        // fluorescence, baseline included.
        {u"lc480_fstl1_volumes.rdml"_s, 57, u"LinRegPCR, constant"_s},
        {u"quantstudio6flex_fstl1_volumes.rdml"_s, 58, u"LinRegPCR, constant"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const QByteArray xml = xml_of(c.file);
        const std::optional<QList<RdmlRunId>> runs = list_rdml_runs(xml);
        ASSERT_TRUE(runs);
        int curves = 0;
        for (qsizetype i = 0; i < runs->size(); ++i) {
            const RdmlContent content = read_rdml_curves(xml, RdmlChoice{.runs = {i}}, *runs);
            ASSERT_EQ(content.status, RdmlStatus::ok);
            for (const RdmlRow& row : content.rows) {
                if (!row.points.isEmpty()) {
                    ++curves;
                    EXPECT_EQ(row.background, c.background);
                    EXPECT_EQ(rdml_row_curve(row).background, c.background);
                }
            }
        }
        EXPECT_EQ(curves, c.curves);
    }
    // The 384-well plate's lower rows, which the row checks never see.
    const QByteArray xml = xml_of(u"cfx384.rdml"_s);
    const QList<RdmlRunId> runs = list_rdml_runs(xml).value_or(QList<RdmlRunId>{});
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(read_rdml_document(xml, RdmlChoice{.runs = {0}}, runs).status, RdmlStatus::stopped);
    QStringList wells;
    for (const RdmlRow& row : read_rdml_curves(xml, RdmlChoice{.runs = {0}}, runs).rows) {
        wells.append(row.well);
    }
    EXPECT_TRUE(wells.contains(u"I1"_s));  // reaction 193: row 9 of 16
}
