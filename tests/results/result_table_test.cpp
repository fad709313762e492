/*
 * Checks how a RunModel becomes the table of results: one column per target, one row per sample,
 * and in each row the cells in the order of the columns. One test loads an export through the
 * whole analysis; the other fills the model by hand to reach orders and gaps that a plain run may
 * not show.
 */
#include "results/result_table.h"

#include <gtest/gtest.h>

#include "analysis/pipeline.h"
#include "codes/result_codes.h"
#include "model/target_catalogue.h"
#include "support/test_support.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

// Verifies: REQ-OUT-001, REQ-GENO-004
TEST(ResultTable, ProtocolOrderLabelsAndCellsOfAnAnalysedRun) {
    RunModel model;
    StatusPanes panes;
    load_file(model, panes, test::fixture_path(u"ui/two_samples_abi7500.txt"_s));
    ASSERT_EQ(model.LAST_ERROR, SUCCESS);

    const ResultTable table = result_table(model);
    ASSERT_EQ(table.columns.size(), 1);
    EXPECT_EQ(table.columns[0].key, KRASEXON2C1213);
    EXPECT_EQ(table.columns[0].label, u"KRAS ex2 (c.12, 13)"_s);
    ASSERT_EQ(table.rows.size(), 2);
    EXPECT_EQ(table.rows[0].sample, u"S1"_s);
    EXPECT_EQ(table.rows[0].cells, QStringList{QC_MUT});
    EXPECT_EQ(table.rows[1].sample, u"S2"_s);
    EXPECT_EQ(table.rows[1].cells, QStringList{QC_REF});
}

// Every research sample in code-point order, controls never; a sample that lost its grid row
// reads "—"; targets in canonical order without O whatever order the run met them.
// Verifies: REQ-OUT-001, REQ-GENO-004
TEST(ResultTable, SamplesByCodePointAndDroppedSamplesAsDashes) {
    RunModel model;
    model.LAST_ERROR = SUCCESS;
    // Given out of canonical order and with O among them, so the columns below can be right only
    // if they are sorted and O is dropped.
    model.fam_targets_set = {BRAFC600, TARGET_O, KRASEXON2C1213, NRASEXON4C146};
    model.all_samples_set = {u"s2"_s, u"S9"_s, u"S10"_s, u"PKO"_s, u"NTC"_s, u"Ж1"_s, u"gone"_s};
    // S9 has no NRASEXON4C146 call and "gone" has no calls at all, while the control PKO has one
    // and must still get no row.
    model.sample_target_result_dict = {
        {u"S10"_s, {{KRASEXON2C1213, QC_MUT}, {NRASEXON4C146, QC_FAILURE}, {BRAFC600, QC_REF}}},
        {u"S9"_s, {{KRASEXON2C1213, QC_REF}, {BRAFC600, QC_REF}}},
        {u"s2"_s, {{KRASEXON2C1213, QC_REF}, {NRASEXON4C146, QC_REF}, {BRAFC600, QC_MUT}}},
        {u"Ж1"_s,
         {{KRASEXON2C1213, QC_FAILURE}, {NRASEXON4C146, QC_FAILURE}, {BRAFC600, QC_FAILURE}}},
        {u"PKO"_s, {{KRASEXON2C1213, QC_REF}}},
    };

    const ResultTable table = result_table(model);
    QStringList keys;
    for (const ResultColumn& column : table.columns) {
        keys.append(column.key);
    }
    EXPECT_EQ(keys, (QStringList{KRASEXON2C1213, NRASEXON4C146, BRAFC600}));
    QStringList samples;
    for (const ResultRow& row : table.rows) {
        samples.append(row.sample);
    }
    // S10 comes before S9 because '1' is below '9', and "gone" falls between the capital S
    // (U+0053) and the small s (U+0073); Ж (U+0416) is last.
    EXPECT_EQ(samples, (QStringList{u"S10"_s, u"S9"_s, u"gone"_s, u"s2"_s, u"Ж1"_s}));
    // Row 1 is S9: its missing middle call becomes a dash in place, so BRAFC600 stays under its
    // own column.
    EXPECT_EQ(table.rows[1].cells, (QStringList{QC_REF, QC_NOT_LOADED, QC_REF}));
    EXPECT_EQ(table.rows[2].cells, (QStringList{QC_NOT_LOADED, QC_NOT_LOADED, QC_NOT_LOADED}));
}

}  // namespace
}  // namespace kt
