/*
 * Exercises two early control stages on hand-built runs, without reading a file. Wells are put
 * into a RunModel, the stage is called with a sink that collects its messages in StatusPanes, and
 * the return code, the model and the pane texts are then checked together. check_replays needs
 * just the wells, while check_ntc_pko also needs the grids, so test::build_grids_as_loaded runs
 * once the last well is in place. Expected pane texts come from panes_after, which renders the
 * same StageResult, so these tests pin which message appears and not its wording.
 */
#include <gtest/gtest.h>

#include <QList>
#include <vector>

#include "analysis/control_checks.h"
#include "codes/result_codes.h"
#include "model/target_catalogue.h"
#include "support/run_builder.h"
#include "support/target_labels.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

using test::add_wells;
using test::panes_after;
using Well = test::WellSpec;

// Counts wells by the target of their FAM reading. FAM is dereferenced without a check, so each
// well in d_res must have one.
int wells_of(const RunModel& model, const QString& target) {
    int count = 0;
    for (const auto& [id, well] : model.d_res) {
        count += well.FAM->target == target ? 1 : 0;
    }
    return count;
}

using test::kBrafLabel;
using test::kKras2Label;

// ---------------------------------------------------------------------------------------
// check_replays

struct ReplaysCase {
    // Becomes the last part of the test's name, so within a suite it must be unique and use only
    // characters GoogleTest accepts there: ASCII letters, digits and underscores.
    const char* name;
    std::vector<Well> wells;
    // Expected value of NO_REPETITIONS_PKO_OCCURRED; it also decides whether a warning is expected
    // in the panes.
    bool flag;
};

class CheckReplays : public testing::TestWithParam<ReplaysCase> {};

// Verifies: REQ-QC-003
TEST_P(CheckReplays, WarnsOnceWhenThePkoLacksReplicates) {
    RunModel model;
    add_wells(model, GetParam().wells);
    StatusPanes panes;

    const StageResult result = check_replays(model, pane_sink(panes));

    // Missing replicates are a warning and not a stop: the stage returns SUCCESS in the flagged
    // cases too.
    EXPECT_EQ(result.error, SUCCESS);
    EXPECT_EQ(model.NO_REPETITIONS_PKO_OCCURRED, GetParam().flag);
    // The check leaves the wells alone, so the count after it equals the count put in.
    EXPECT_EQ(model.d_res.size(), static_cast<qsizetype>(GetParam().wells.size()));
    const StatusPanes expected =
        GetParam().flag ? panes_after({StageResult{NO_REPETITION_FOR_QC}}) : StatusPanes{};
    // Guards the comparisons below. If panes_after rendered nothing for this code, two empty texts
    // would match and the missing warning would go unnoticed.
    EXPECT_EQ(expected.qc.isEmpty(), !GetParam().flag);
    EXPECT_EQ(panes.qc, expected.qc);
    EXPECT_EQ(panes.samples, expected.samples);
}

// One PKO target with a single well is enough for the flag: the first case has 1 well on O and 2
// on each other target. The second has three single PKO targets and still expects one warning,
// although S1 has replicates. In the third the PKO is doubled on both of its targets, so the
// single wells of S1 and the NTC must not raise the flag.
INSTANTIATE_TEST_SUITE_P(Cases, CheckReplays,
                         testing::Values(ReplaysCase{"PkoSingleOnTargetO",
                                                     {{u"PKO"_s, TARGET_O, 25},
                                                      {u"PKO"_s, KRASEXON2C1213, 30},
                                                      {u"PKO"_s, KRASEXON2C1213, 30},
                                                      {u"PKO"_s, BRAFC600, 30},
                                                      {u"PKO"_s, BRAFC600, 30}},
                                                     true},
                                         ReplaysCase{"PkoSingleOnThreeTargets",
                                                     {{u"PKO"_s, TARGET_O, 25},
                                                      {u"PKO"_s, KRASEXON2C1213, 30},
                                                      {u"PKO"_s, BRAFC600, 30},
                                                      {u"S1"_s, TARGET_O, 25},
                                                      {u"S1"_s, TARGET_O, 25}},
                                                     true},
                                         ReplaysCase{"ResearchSampleWithoutReplicates",
                                                     {{u"PKO"_s, TARGET_O, 25},
                                                      {u"PKO"_s, TARGET_O, 25},
                                                      {u"PKO"_s, KRASEXON2C1213, 30},
                                                      {u"PKO"_s, KRASEXON2C1213, 30},
                                                      {u"S1"_s, TARGET_O, 25},
                                                      {u"S1"_s, KRASEXON2C1213, 30},
                                                      {u"NTC"_s, TARGET_O, 255}},
                                                     false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// check_ntc_pko

// PKO, NTC (O and BRAF clean) and two samples on O, KRAS exon 2 and BRAF; S2 has only
// O and KRAS exon 2, so it cannot be analysed once KRAS exon 2 is lost.
void add_base_run(RunModel& model) {
    // The NTC has no KRAS exon 2 well here, because each NtcCase supplies its own. BRAF stays
    // clean, so one research target survives when KRAS exon 2 is lost and the run does not end in
    // QC_COMMON_ERROR.
    add_wells(model, {{u"PKO"_s, TARGET_O, 25},
                      {u"PKO"_s, TARGET_O, 25},
                      {u"PKO"_s, KRASEXON2C1213, 30},
                      {u"PKO"_s, KRASEXON2C1213, 30},
                      {u"PKO"_s, BRAFC600, 30},
                      {u"PKO"_s, BRAFC600, 30},
                      {u"NTC"_s, TARGET_O, 255},
                      {u"NTC"_s, BRAFC600, 255},
                      {u"S1"_s, TARGET_O, 25},
                      {u"S1"_s, KRASEXON2C1213, 29},
                      {u"S1"_s, BRAFC600, 31},
                      {u"S2"_s, TARGET_O, 25},
                      {u"S2"_s, KRASEXON2C1213, 29}});
}

struct NtcCase {
    const char* name;
    std::vector<double> ntc_cqs;  // NTC wells of KRAS exon 2
    bool contaminated;
    // Expected cell of the QC grid for the NTC on KRAS exon 2. It separates a clean NTC (QC_DONE)
    // from an absent one (QC_NOT_LOADED), though neither makes the target poor.
    QString ntc_cell;
};

class NtcOnResearchTarget : public testing::TestWithParam<NtcCase> {};

// Verifies: REQ-QC-004
TEST_P(NtcOnResearchTarget, DecidesWhetherTheTargetIsGood) {
    const NtcCase& c = GetParam();
    RunModel model;
    add_base_run(model);
    // The extra wells go in before the grids are built, since the grids describe the run as
    // loaded. An empty list leaves KRAS exon 2 without an NTC well.
    for (const double cq : c.ntc_cqs) {
        add_wells(model, {{u"NTC"_s, KRASEXON2C1213, cq}});
    }
    test::build_grids_as_loaded(model);
    StatusPanes panes;

    const StageResult result = check_ntc_pko(model, pane_sink(panes));

    // Losing one research target does not stop the run; the contaminated cases return SUCCESS as
    // well and report through the panes.
    EXPECT_EQ(result.error, SUCCESS);
    EXPECT_EQ(model.qc_tagert_result_dict[u"NTC"_s][KRASEXON2C1213], c.ntc_cell);
    // The PKO cell stays QC_DONE even when the NTC condemns the target, so a target's fate cannot
    // be read from its PKO cell alone.
    EXPECT_EQ(model.qc_tagert_result_dict[u"PKO"_s][KRASEXON2C1213], QC_DONE);
    EXPECT_EQ(model.qc_tagert_result_dict[u"NTC"_s][BRAFC600], QC_DONE);
    EXPECT_EQ(model.good_targets_list.contains(KRASEXON2C1213), !c.contaminated);
    EXPECT_EQ(model.poor_targets_set.contains(KRASEXON2C1213), c.contaminated);
    EXPECT_TRUE(model.good_targets_list.contains(TARGET_O));
    EXPECT_TRUE(model.good_targets_list.contains(BRAFC600));
    // A poor target loses its wells in every sample, the PKO included. A good one keeps at least
    // its two PKO wells, so zero is a clear sign of removal.
    EXPECT_EQ(wells_of(model, KRASEXON2C1213) == 0, c.contaminated);
    EXPECT_EQ(model.good_samples_list.contains(u"S2"_s), !c.contaminated);
    EXPECT_TRUE(model.good_samples_list.contains(u"PKO"_s));

    const StatusPanes expected =
        c.contaminated
            ? panes_after({StageResult{.error = PURE_EGFR_BY_NTC_ERROR, .targets = kKras2Label}})
            : StatusPanes{};
    // Makes sure the expected warning is real text, so that the next comparison cannot succeed on
    // two empty strings.
    EXPECT_EQ(expected.samples.isEmpty(), !c.contaminated);
    EXPECT_EQ(panes.samples, expected.samples);
    EXPECT_EQ(panes.qc, expected.qc);
}

// The limit is inclusive: an NTC Cq of 45.0 counts as amplification, 45.01 does not. 255 stands
// for a well without a Cq and lies above the limit, so it needs no special case in the data. With
// {255.0, 38.0} a single amplified well is enough to lose the target.
INSTANTIATE_TEST_SUITE_P(Cases, NtcOnResearchTarget,
                         testing::Values(NtcCase{"CqExactlyAtThreshold", {45.0}, true, QC_FAILURE},
                                         NtcCase{"CqJustAboveThreshold", {45.01}, false, QC_DONE},
                                         NtcCase{"NoCq", {255.0}, false, QC_DONE},
                                         NtcCase{
                                             "OneOfTwoAmplified", {255.0, 38.0}, true, QC_FAILURE},
                                         NtcCase{"NoNtcWell", {}, false, QC_NOT_LOADED}),
                         [](const auto& info) { return std::string(info.param.name); });

// Verifies: REQ-QC-004
TEST(CheckNtcPko, RunWithoutAnyNtcKeepsEveryTargetThePkoHas) {
    RunModel model;
    // No NTC wells at all: the missing control is recorded in the grid but costs no target and no
    // well, and gives no warning.
    add_wells(model, {{u"PKO"_s, TARGET_O, 25},
                      {u"PKO"_s, KRASEXON2C1213, 30},
                      {u"S1"_s, TARGET_O, 25},
                      {u"S1"_s, KRASEXON2C1213, 29}});
    test::build_grids_as_loaded(model);
    StatusPanes panes;

    EXPECT_EQ(check_ntc_pko(model, pane_sink(panes)).error, SUCCESS);
    EXPECT_EQ(model.qc_tagert_result_dict[u"NTC"_s][TARGET_O], QC_NOT_LOADED);
    EXPECT_EQ(model.qc_tagert_result_dict[u"NTC"_s][KRASEXON2C1213], QC_NOT_LOADED);
    // Compared as sets because the order of the good targets is not what this test is about.
    EXPECT_EQ(TargetSet(model.good_targets_list.cbegin(), model.good_targets_list.cend()),
              (TargetSet{TARGET_O, KRASEXON2C1213}));
    EXPECT_TRUE(model.poor_targets_set.empty());
    EXPECT_EQ(model.d_res.size(), 4);
    EXPECT_TRUE(panes.samples.isEmpty());
    EXPECT_TRUE(panes.qc.isEmpty());
}

// Verifies: REQ-QC-004, REQ-GENO-004
TEST(CheckNtcPko, TargetWhoseControlWellsWereRemovedIsPoorAndLosesItsSampleWells) {
    RunModel model;
    add_base_run(model);
    // KRAS exon 4 c.146 was loaded, but the earlier checks removed its PKO and NTC wells.
    add_wells(model, {{u"S1"_s, KRASEXON4C146, 29}});
    test::build_grids_as_loaded(model);
    StatusPanes panes;

    EXPECT_EQ(check_ntc_pko(model, pane_sink(panes)).error, SUCCESS);
    // Neither control has a well on c.146. The missing PKO is what condemns it: KRAS exon 2 in
    // NoNtcWell also lacks an NTC well, yet stays good.
    EXPECT_EQ(model.qc_tagert_result_dict[u"PKO"_s][KRASEXON4C146], QC_NOT_LOADED);
    EXPECT_EQ(model.qc_tagert_result_dict[u"NTC"_s][KRASEXON4C146], QC_NOT_LOADED);
    EXPECT_TRUE(model.poor_targets_set.contains(KRASEXON4C146));
    EXPECT_FALSE(model.good_targets_list.contains(KRASEXON4C146));
    EXPECT_EQ(wells_of(model, KRASEXON4C146), 0);
    // The target is dropped silently here, since the contamination warning belongs to targets that
    // the NTC amplified.
    EXPECT_TRUE(panes.samples.isEmpty());
}

// Verifies: REQ-QC-004
TEST(CheckNtcPko, NtcAmplifyingTargetOStopsAndNamesTheOtherLoadedTargets) {
    RunModel model;
    add_base_run(model);
    // Both Cq values are within the 45.0 limit, so target O and KRAS exon 2 are contaminated at
    // once. This shows that the failure on O takes precedence over the research target's.
    add_wells(model, {{u"NTC"_s, TARGET_O, 30}, {u"NTC"_s, KRASEXON2C1213, 38}});
    // NRAS exon 2 was dropped at load for a well without a sample name.
    model.fam_targets_set.insert(NRASEXON2C1213);
    model.target_with_epmty_sample_set.insert(NRASEXON2C1213);
    test::build_grids_as_loaded(model);
    // Taken just before the call, to show that a stop on target O removes no wells, unlike the
    // loss of a research target.
    const qsizetype wells_before = model.d_res.size();
    StatusPanes panes;

    const StageResult result = check_ntc_pko(model, pane_sink(panes));

    EXPECT_EQ(result.error, PURE_O_BY_NTC_ERROR);
    // The stop names the loaded research targets whether or not they failed themselves: KRAS exon
    // 2 is contaminated, BRAF is clean, and both are listed. NRAS exon 2 is left out because it is
    // in target_with_epmty_sample_set.
    EXPECT_EQ(result.targets, kKras2Label + u", "_s + kBrafLabel);
    EXPECT_EQ(model.qc_tagert_result_dict[u"NTC"_s][TARGET_O], QC_FAILURE);
    EXPECT_TRUE(model.poor_targets_set.contains(TARGET_O));
    // The dropped target is not visited at all.
    EXPECT_FALSE(model.poor_targets_set.contains(NRASEXON2C1213));
    EXPECT_EQ(model.d_res.size(), wells_before);
    // No warning about the research targets: the stop says it all.
    EXPECT_TRUE(panes.samples.isEmpty());
    EXPECT_TRUE(panes.qc.isEmpty());
}

// Verifies: REQ-QC-004
TEST(CheckNtcPko, NtcAmplifyingEveryResearchTargetWarnsAndFailsTheRun) {
    RunModel model;
    add_base_run(model);
    // BRAF now has one NTC well at 255 and one at 20, KRAS exon 2 a single one at 20. BRAF is
    // added first, yet the expected warning names KRAS exon 2 first, so the order of the names
    // does not follow the order of the wells.
    add_wells(model, {{u"NTC"_s, BRAFC600, 20}, {u"NTC"_s, KRASEXON2C1213, 20}});
    test::build_grids_as_loaded(model);
    StatusPanes panes;

    const StageResult result = check_ntc_pko(model, pane_sink(panes));

    EXPECT_EQ(result.error, QC_COMMON_ERROR);
    // The names travel in the warning sent to the panes; the returned result carries just the
    // code.
    EXPECT_FALSE(result.targets.has_value());
    // Target O is still good, but with no research target beside it there is nothing to genotype,
    // hence QC_COMMON_ERROR.
    EXPECT_EQ(model.good_targets_list, QStringList{TARGET_O});
    EXPECT_EQ(model.poor_targets_set, (TargetSet{KRASEXON2C1213, BRAFC600}));
    const StatusPanes expected = panes_after({StageResult{
        .error = PURE_EGFR_BY_NTC_ERROR, .targets = kKras2Label + u", "_s + kBrafLabel}});
    EXPECT_FALSE(expected.samples.isEmpty());
    EXPECT_EQ(panes.samples, expected.samples);
}

}  // namespace
}  // namespace kt
