/*
 * Checks the calculation stages on hand-built runs: mean Cq values, calibration on the PKO, then
 * the call for each sample and target. The stages build on each other through RunModel, so a test
 * adds its wells first and then runs build_grids_as_loaded, check_ntc_pko, compute_cpcq,
 * do_analyze_pko and do_samples_analyze, as far as it needs. Cq values are chosen around a target
 * O mean that is easy to subtract, so that each dCq (Cq minus that mean) falls on a limit or just
 * beside it. Messages are compared with what panes_after renders for the expected StageResult.
 */
#include <gtest/gtest.h>

#include <QList>
#include <vector>

#include "analysis/control_checks.h"
#include "analysis/genotyping.h"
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

// Two PKO wells of `target` with these Cq values.
void add_pko(RunModel& model, const QString& target, double first, double second) {
    add_wells(model, {{u"PKO"_s, target, first}, {u"PKO"_s, target, second}});
}

using test::kBrafLabel;
using test::kKras117Label;
using test::kKras146Label;
using test::kKras2Label;

// The grids as loaded and the control checks passed, ready for calibration.
void pass_control_checks(RunModel& model) {
    // The runs in these tests have no NTC wells, which check_ntc_pko accepts. Messages go to a
    // throwaway StatusPanes so that they cannot mix with those of the stage under test.
    test::build_grids_as_loaded(model);
    StatusPanes ignored;
    // ASSERT_EQ returns from the enclosing function, which is why this helper is void. A failure
    // ends the helper and marks the test failed, but the caller carries on.
    ASSERT_EQ(check_ntc_pko(model, pane_sink(ignored)).error, SUCCESS);
}

// ---------------------------------------------------------------------------------------
// compute_cpcq

// Verifies: REQ-GENO-001
TEST(ComputeCpcq, StoresTargetOMeansOfEverySampleAndEveryMeanOfThePko) {
    RunModel model;
    // The PKO's 255 enters the mean as an ordinary number: (20 + 255) / 2 = 137.5. A well without
    // a Cq thus pushes the mean far above any limit instead of being skipped.
    add_wells(model, {{u"PKO"_s, TARGET_O, 20},
                      {u"PKO"_s, TARGET_O, 255},
                      {u"PKO"_s, KRASEXON2C1213, 30},
                      {u"PKO"_s, KRASEXON2C1213, 31},
                      {u"S1"_s, TARGET_O, 0.1},
                      {u"S1"_s, TARGET_O, 0.2},
                      {u"S1"_s, TARGET_O, 0.3},
                      {u"S1"_s, KRASEXON2C1213, 28}});

    compute_cpcq(model);

    // Summed in replicate order: (0.1 + 0.2) + 0.3 differs from 0.1 + (0.2 + 0.3) in the last bit.
    const double s1_mean = (0.1 + 0.2 + 0.3) / 3;
    // Whole maps are compared, so an extra entry fails as well as a wrong one. Doubles are matched
    // exactly, which makes the order of summation part of the contract.
    EXPECT_EQ(model.sample_o_cpcq_dict,
              (QMap<QString, double>{{u"PKO"_s, 137.5}, {u"S1"_s, s1_mean}}));
    // S1 also has a KRAS exon 2 well, but its 28 must not show up here: means per target are kept
    // for the PKO alone.
    EXPECT_EQ(model.pko_target_cpcq_dict,
              (QMap<QString, double>{{TARGET_O, 137.5}, {KRASEXON2C1213, 30.5}}));
}

// ---------------------------------------------------------------------------------------
// do_analyze_pko: target O of the PKO

struct PkoOCase {
    const char* name;
    double first;
    double second;
    int code;
};

class PkoTargetO : public testing::TestWithParam<PkoOCase> {};

// Verifies: REQ-QC-005
TEST_P(PkoTargetO, MeanAndSpreadLimits) {
    const PkoOCase& c = GetParam();
    RunModel model;
    add_pko(model, TARGET_O, c.first, c.second);
    // The research targets are placed relative to this mean, so their dCq stays the same while
    // target O moves. With 24.0 and 25.0 the mean is 24.5, and KRAS exon 2 reads 29.5 twice:
    // spread 0, dCq 5.0.
    const double o_mean = (c.first + c.second) / 2;
    add_pko(model, KRASEXON2C1213, o_mean + 5, o_mean + 5);
    // BRAF spreads too far, so a failure on target O comes after a research target failed.
    add_pko(model, BRAFC600, o_mean + 5, o_mean + 8);
    // NRAS exon 2 was dropped at load for a well without a sample name.
    model.fam_targets_set.insert(NRASEXON2C1213);
    model.target_with_epmty_sample_set.insert(NRASEXON2C1213);
    pass_control_checks(model);
    compute_cpcq(model);
    StatusPanes panes;

    const StageResult result = do_analyze_pko(model, pane_sink(panes));

    EXPECT_EQ(result.error, c.code);
    if (c.code == SUCCESS) {
        EXPECT_FALSE(result.targets.has_value());
        // Target O and KRAS exon 2 remain. BRAF has a spread of 3 and is gone, without turning the
        // result into a failure.
        EXPECT_EQ(model.good_targets_list.size(), 2);
        EXPECT_TRUE(model.good_targets_list.contains(KRASEXON2C1213));
        EXPECT_EQ(model.qc_tagert_result_dict[u"PKO"_s][KRASEXON2C1213], QC_DONE);
        // The default of -1 tells a stored 0.0 from a missing entry, which value() would otherwise
        // also return as 0.0.
        EXPECT_EQ(model.pko_target_dmo_dict.value(TARGET_O, -1), 0.0);
        EXPECT_EQ(model.pko_target_dmo_dict.value(KRASEXON2C1213), 5.0);
    } else {
        // A failure on target O names both loaded research targets, including BRAF, which had
        // already failed on its own. NRAS exon 2 is not named because it was dropped at load.
        EXPECT_EQ(result.targets, kKras2Label + u", "_s + kBrafLabel);
    }
    // The good list must be empty when the spread fails. For the failure on the mean this test
    // makes no claim about the list.
    if (c.code == DCQ_O_PKO_GT_1_ERROR) {
        EXPECT_TRUE(model.good_targets_list.isEmpty());
    }
}

// Both limits are inclusive: a mean of 30.0 and a spread of 1.0 pass together. The mean is judged
// before the spread: 29.5 and 30.52 give a mean of 30.01 and a spread of 1.02, and the code is the
// one for the mean. 255.0 and 25.0 average 140, so a missing Cq is reported as a mean too high,
// not as a spread of 230.
INSTANTIATE_TEST_SUITE_P(
    Cases, PkoTargetO,
    testing::Values(PkoOCase{"MeanAtLimitSpreadAtLimit", 29.5, 30.5, SUCCESS},
                    PkoOCase{"MeanJustAboveLimit", 29.5, 30.52, CPCQ_O_PKO_GT_THRESHOLD_ERROR},
                    PkoOCase{"MeanAtLimitSpreadTooWide", 29.0, 31.0, DCQ_O_PKO_GT_1_ERROR},
                    PkoOCase{"OneWellWithoutCq", 255.0, 25.0, CPCQ_O_PKO_GT_THRESHOLD_ERROR},
                    PkoOCase{"EarlySpreadAtLimit", 24.0, 25.0, SUCCESS},
                    PkoOCase{"EarlySpreadJustAboveLimit", 24.0, 25.01, DCQ_O_PKO_GT_1_ERROR}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// do_analyze_pko: research targets of the PKO

struct ResearchCase {
    const char* name;
    QString target;
    double first;  // PKO Cq values of the target; target O of the PKO reads 25.0 twice
    double second;
    bool passes;
    // How the target is written in the warning. It is used when the case fails, and ignored when
    // it passes.
    QString label;
};

class PkoResearchTarget : public testing::TestWithParam<ResearchCase> {};

// Verifies: REQ-QC-006
TEST_P(PkoResearchTarget, SpreadAndRangeTests) {
    const ResearchCase& c = GetParam();
    RunModel model;
    add_pko(model, TARGET_O, 25.0, 25.0);
    add_pko(model, c.target, c.first, c.second);
    // BRAF always passes (spread 0, dCq 5.0), so a research target remains when c.target fails.
    // Without it those cases would return QC_COMMON_ERROR instead of SUCCESS.
    add_pko(model, BRAFC600, 30.0, 30.0);
    // S1's dCq is 26.0 - 25.0 = 1.0, below the PKO's dCq in each passing case (the smallest is
    // 4.0). The sample then gets a definite call, which makes an untouched cell recognisable at
    // the end.
    add_wells(model, {{u"S1"_s, TARGET_O, 25.0}, {u"S1"_s, c.target, 26.0}});
    pass_control_checks(model);
    compute_cpcq(model);
    StatusPanes panes;

    EXPECT_EQ(do_analyze_pko(model, pane_sink(panes)).error, SUCCESS);
    EXPECT_EQ(model.qc_tagert_result_dict[u"PKO"_s][c.target], c.passes ? QC_DONE : QC_FAILURE);
    EXPECT_EQ(model.good_targets_list.contains(c.target), c.passes);
    EXPECT_EQ(model.poor_targets_set.contains(c.target), !c.passes);
    EXPECT_EQ(model.qc_tagert_result_dict[u"PKO"_s][BRAFC600], QC_DONE);
    const StatusPanes expected =
        c.passes ? StatusPanes{}
                 : panes_after({StageResult{.error = BAD_PKO_TARGETS_LIST, .targets = c.label}});
    // Without this check an empty rendering of the warning would make the comparison below pass
    // for a target that failed silently.
    EXPECT_EQ(expected.samples.isEmpty(), c.passes);
    EXPECT_EQ(panes.samples, expected.samples);

    // A failed target keeps the sample's cell as loaded.
    do_samples_analyze(model, pane_sink(panes));
    // QC_FAILURE is what a cell with wells holds after loading, so it shows here that the failed
    // target was never genotyped.
    EXPECT_EQ(model.sample_target_result_dict[u"S1"_s][c.target] == QC_FAILURE, !c.passes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PkoResearchTarget,
    testing::Values(
        ResearchCase{"SpreadAtLimit", KRASEXON2C1213, 30.0, 32.0, true, kKras2Label},
        ResearchCase{"SpreadJustAboveLimit", KRASEXON2C1213, 30.0, 32.01, false, kKras2Label},
        ResearchCase{"SpreadOfMissingCq", KRASEXON2C1213, 30.0, 255.0, false, kKras2Label},
        ResearchCase{"DcqAtUpperBound", KRASEXON4C146, 36.0, 36.0, true, kKras146Label},
        ResearchCase{"DcqJustAboveUpperBound", KRASEXON4C146, 36.02, 36.02, false, kKras146Label},
        ResearchCase{"DcqAtLowerBound", KRASEXON4C117, 29.0, 29.0, true, kKras117Label},
        ResearchCase{"DcqJustBelowLowerBound", KRASEXON4C146, 26.79, 26.79, false, kKras146Label}),
    [](const auto& info) { return std::string(info.param.name); });

// Verifies: REQ-QC-006
TEST(DoAnalyzePko, EveryResearchTargetFailingIsNamedOnceInCanonicalOrderAndFailsTheRun) {
    RunModel model;
    add_pko(model, TARGET_O, 25.0, 25.0);
    add_pko(model, BRAFC600, 30.0, 33.0);        // spread 3; its dCq is out of range too
    // Equal wells, so the spread is fine and only the range test can reject this target; BRAF
    // above breaks both tests and must still be named once.
    add_pko(model, KRASEXON2C1213, 40.0, 40.0);  // dCq 15
    pass_control_checks(model);
    compute_cpcq(model);
    StatusPanes panes;

    const StageResult result = do_analyze_pko(model, pane_sink(panes));

    EXPECT_EQ(result.error, QC_COMMON_ERROR);
    // As with the NTC check, the names are in the warning and the returned result has the code
    // alone.
    EXPECT_FALSE(result.targets.has_value());
    EXPECT_EQ(model.good_targets_list, QStringList{TARGET_O});
    EXPECT_EQ(model.poor_targets_set, (TargetSet{BRAFC600, KRASEXON2C1213}));
    const StatusPanes expected = panes_after({StageResult{
        .error = BAD_PKO_TARGETS_LIST, .targets = kKras2Label + u", "_s + kBrafLabel}});
    EXPECT_FALSE(expected.samples.isEmpty());
    EXPECT_EQ(panes.samples, expected.samples);
}

// ---------------------------------------------------------------------------------------
// do_samples_analyze

// PKO dCq of KRAS exon 2 is 5.0; S1's mean Cq of target O is 25.0.
void add_genotyping_run(RunModel& model) {
    // S1 gets no KRAS exon 2 well here; each test adds the replicates it wants to see judged.
    add_pko(model, TARGET_O, 25.0, 25.0);
    add_pko(model, KRASEXON2C1213, 30.0, 30.0);
    add_wells(model, {{u"S1"_s, TARGET_O, 25.0}, {u"S1"_s, TARGET_O, 25.0}});
}

void calibrate(RunModel& model) {
    // Call this after the last well has been added: the grids and the means are computed from the
    // wells present now, and do_analyze_pko needs both.
    pass_control_checks(model);
    compute_cpcq(model);
    StatusPanes ignored;
    ASSERT_EQ(do_analyze_pko(model, pane_sink(ignored)).error, SUCCESS);
}

struct ReplicateCase {
    const char* name;
    std::vector<double> dcqs;  // replicate dCq values of S1 on KRAS exon 2, in well order
    QString cell;
};

class ReplicateWalk : public testing::TestWithParam<ReplicateCase> {};

// Verifies: REQ-GENO-003
TEST_P(ReplicateWalk, EveryReplicateMustAgree) {
    RunModel model;
    add_genotyping_run(model);
    for (const double dcq : GetParam().dcqs) {
        // Turns a dCq back into a Cq using S1's O mean: 4.0 becomes 29.0 and -1.5 becomes 23.5.
        // 255.0 marks a missing Cq and must pass through unshifted, or it would become 280.
        add_wells(model, {{u"S1"_s, KRASEXON2C1213, dcq == 255.0 ? 255.0 : 25.0 + dcq}});
    }
    calibrate(model);
    StatusPanes panes;

    do_samples_analyze(model, pane_sink(panes));

    EXPECT_EQ(model.sample_target_result_dict[u"S1"_s][KRASEXON2C1213], GetParam().cell);
    // The PKO has wells on KRAS exon 2 but is the reference and not a sample to call, so its cell
    // in the sample grid stays as loaded.
    EXPECT_EQ(model.sample_target_result_dict[u"PKO"_s][KRASEXON2C1213], QC_FAILURE);
    // Replicates that disagree or fall below the limit leave a failed cell but give no warning.
    EXPECT_TRUE(panes.samples.isEmpty());
}

// The PKO's dCq of 5.0 still counts as a mutation; anything above it is the reference. Mixed
// replicates fail in both orders, so neither the first nor the last one decides. The lower limit
// of -1.0 is inclusive, and one replicate at -1.5 spoils the cell even if later ones agree.
// Missing Cq values give 255 - 25 = 230, above 5.0, and so read as the reference.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplicateWalk,
    testing::Values(ReplicateCase{"BothAtOrBelowPko", {4.0, 5.0}, QC_MUT},
                    ReplicateCase{"BothAbovePko", {6.0, 7.0}, QC_REF},
                    ReplicateCase{"MutationThenReference", {4.0, 5.5}, QC_FAILURE},
                    ReplicateCase{"ReferenceThenMutation", {5.5, 4.0}, QC_FAILURE},
                    ReplicateCase{"BelowLowerLimit", {-1.5}, QC_FAILURE},
                    ReplicateCase{"BelowLowerLimitThenAgreeing", {-1.5, 4.0, 4.0}, QC_FAILURE},
                    ReplicateCase{"AtLowerLimit", {-1.0}, QC_MUT},
                    ReplicateCase{"NoCqInAnyReplicate", {255.0, 255.0}, QC_REF}),
    [](const auto& info) { return std::string(info.param.name); });

// Verifies: REQ-GENO-002
TEST(DoSamplesAnalyze, TargetOMeanAboveLimitSetsTheSampleAside) {
    RunModel model;
    add_genotyping_run(model);
    // Gives the grid a BRAF column in which no sample has a well, needed for the "not tested"
    // checks below.
    add_pko(model, BRAFC600, 30.0, 30.0);
    add_wells(model, {{u"S1"_s, KRASEXON2C1213, 29.0},  // dCq 4.0 against O mean 25.0
                      {u"Edge"_s, TARGET_O, 33.5},
                      {u"Edge"_s, TARGET_O, 33.5},
                      {u"Edge"_s, KRASEXON2C1213, 37.5},
                      {u"Late"_s, TARGET_O, 33.51},
                      {u"Late"_s, TARGET_O, 33.51},
                      {u"Late"_s, KRASEXON2C1213, 37.5}});
    calibrate(model);
    StatusPanes panes;

    do_samples_analyze(model, pane_sink(panes));

    EXPECT_EQ(model.sample_target_result_dict[u"S1"_s][KRASEXON2C1213], QC_MUT);
    EXPECT_EQ(model.sample_target_result_dict[u"Edge"_s][KRASEXON2C1213], QC_MUT);
    EXPECT_EQ(model.sample_target_result_dict[u"Late"_s][KRASEXON2C1213], QC_FAILURE);
    // No BRAF well: the cell stays "not tested", analysed or not.
    EXPECT_EQ(model.sample_target_result_dict[u"S1"_s][BRAFC600], QC_NOT_LOADED);
    EXPECT_EQ(model.sample_target_result_dict[u"Late"_s][BRAFC600], QC_NOT_LOADED);
    const StatusPanes expected =
        panes_after({StageResult{.error = PURE_SAMPLE_RESULT_BY_CPCQ_O, .samples = u"\"Late\""_s}});
    EXPECT_FALSE(expected.samples.isEmpty());
    EXPECT_EQ(panes.samples, expected.samples);
    EXPECT_EQ(panes.qc, expected.qc);
}

// Verifies: REQ-GENO-002
TEST(DoSamplesAnalyze, SetAsideSamplesAreNamedInCodePointOrder) {
    RunModel model;
    add_genotyping_run(model);
    // U+1D400 sorts before U+FB00 by UTF-16 unit but after it by code point.
    for (const QString& name :
         {u"\u0411"_s, u"10"_s, u"9"_s, u"a"_s, u"\U0001D400"_s, u"\uFB00"_s}) {
        // An O mean of 40.0 is above 33.5, so each of these samples is set aside. The dCq of 4.0
        // would otherwise be a normal mutation.
        add_wells(model,
                  {{name, TARGET_O, 40.0}, {name, TARGET_O, 40.0}, {name, KRASEXON2C1213, 44.0}});
    }
    // S1 is within the limit and must not appear among the names.
    add_wells(model, {{u"S1"_s, KRASEXON2C1213, 29.0}});
    calibrate(model);
    StatusPanes panes;

    do_samples_analyze(model, pane_sink(panes));

    // Names are ordered as text, not as numbers, so "10" precedes "9". Each is put in quotes and
    // separated by a comma and a space.
    const StatusPanes expected = panes_after({StageResult{
        .error = PURE_SAMPLE_RESULT_BY_CPCQ_O,
        .samples = u"\"10\", \"9\", \"a\", \"\u0411\", \"\uFB00\", \"\U0001D400\""_s}});
    EXPECT_FALSE(expected.samples.isEmpty());
    EXPECT_EQ(panes.samples, expected.samples);
}

}  // namespace
}  // namespace kt
