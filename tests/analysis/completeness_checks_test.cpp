/*
 * Runs check_loaded_data and check_wells_ipc on small runs built in memory, and compares the code
 * returned, the panes, the wells left in the store and the good samples. complete_run gives the
 * base plate, without and with_vic spoil chosen wells of it, and loaded_run turns the list into a
 * model. Table cases go through run_case; the tests that need another set-up or look at other
 * results call the stage themselves. Expected panes come from panes_after, so a case names codes
 * and their arguments instead of message texts.
 */
#include <gtest/gtest.h>

#include <QList>
#include <QStringList>
#include <algorithm>
#include <functional>

#include "analysis/completeness_checks.h"
#include "codes/result_codes.h"
#include "model/target_catalogue.h"
#include "support/run_builder.h"
#include "support/target_labels.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

using test::panes_after;

struct Well {
    QString id;
    QString sample;
    QString target;
    // The default lies within the range the IPC check passes (above 0, up to 30), so a well fails
    // that check only where a test changes this value.
    double vic = 25.0;
};

const QString O = TARGET_O;
const QString K2 = KRASEXON2C1213;
const QString N2 = NRASEXON2C1213;
const QString BR = BRAFC600;
using test::kBrafLabel;
using test::kKras2Label;
using test::kNras2Label;
using test::kOLabel;

// A run as load consolidation leaves it. The replicate lists are filled with a target that
// no well carries, so a stage that reads them without rebuilding them shows it.
RunModel loaded_run(const QList<Well>& wells, const QStringList& extra_samples = {}) {
    RunModel model;
    for (const Well& w : wells) {
        test::add_well(model, w.id, w.sample, w.target, 20.0, w.vic);
    }
    for (const QString& sample : extra_samples) {
        // Such a sample is known by name but has no well, like "S0" in the first table below.
        model.all_samples_set.insert(sample);
    }
    test::build_grids_as_loaded(model);
    for (const QString& sample : model.all_samples_set) {
        // Samples without a well get this list too. A stage that trusted it would credit "S0" with
        // a research target, although the case expects the warning that it has none.
        model.sample_target_cqs_dict[sample][NRASEXON4C146] = {1.0};
    }
    return model;
}

// An empty argument leaves its field as StageResult{code} made it, so a field not named here
// differs from one set to an empty text.
StageResult result(int code, const QString& targets = {}, const QString& samples = {},
                   const QString& sample = {}) {
    StageResult r{code};
    if (!targets.isEmpty()) {
        r.targets = targets;
    }
    if (!samples.isEmpty()) {
        r.samples = samples;
    }
    if (!sample.isEmpty()) {
        r.sample = sample;
    }
    return r;
}

QStringList ids_left(const RunModel& model) {
    // The ids come in the store's order, which is the order of adding: a case below expects A5
    // after D1. The lists of wells left are compared unsorted, so they must be written in that
    // order.
    return model.d_res.keys();
}

QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

// PKO, NTC and two research samples on O, KRAS ex2 and BRAF; S2 has no BRAF well.
QList<Well> complete_run() {
    // The order matters to later tests: the PKO wells come first and B1 stands at index 4, from
    // where one test moves it to the front.
    return {{u"A1"_s, u"PKO"_s, O},  {u"A2"_s, u"PKO"_s, O}, {u"A3"_s, u"PKO"_s, K2},
            {u"A4"_s, u"PKO"_s, BR}, {u"B1"_s, u"NTC"_s, O}, {u"B2"_s, u"NTC"_s, K2},
            {u"B3"_s, u"NTC"_s, BR}, {u"C1"_s, u"S1"_s, O},  {u"C2"_s, u"S1"_s, K2},
            {u"C3"_s, u"S1"_s, BR},  {u"D1"_s, u"S2"_s, O},  {u"D2"_s, u"S2"_s, K2}};
}

QList<Well> without(QList<Well> wells, const QStringList& ids) {
    // The list is taken by value, so the caller's run stays whole; the wells that remain keep
    // their order.
    wells.removeIf([&](const Well& w) { return ids.contains(w.id); });
    return wells;
}

struct StageCase {
    const char* name;
    QList<Well> wells;
    QStringList extra_samples;  // samples named in the file without a well left in the store
    int code;
    QList<StageResult> messages;  // the warnings given, in order
    QStringList wells_left;
    // Compared only when the code is SUCCESS or QC_COMMON_ERROR; for another code the empty list
    // in a case claims nothing.
    QStringList good_samples;
};

void run_case(const StageCase& c,
              const std::function<StageResult(RunModel&, const WarningSink&)>& stage) {
    SCOPED_TRACE(c.name);
    RunModel model = loaded_run(c.wells, c.extra_samples);
    StatusPanes panes;

    // The sink receives the warnings given on the way. The code that ends the stage is returned
    // and not written to the panes here, so a case lists it under `code` and not among its
    // messages.
    const StageResult r = stage(model, pane_sink(panes));

    EXPECT_EQ(r.error, c.code);
    const StatusPanes expected = panes_after(c.messages);
    EXPECT_EQ(panes.samples, expected.samples);
    EXPECT_EQ(panes.qc, expected.qc);
    EXPECT_EQ(ids_left(model), c.wells_left);
    if (c.code == SUCCESS || c.code == QC_COMMON_ERROR) {
        EXPECT_EQ(sorted(model.good_samples_list), sorted(c.good_samples));
    }
}

QStringList all_ids(const QList<Well>& wells) {
    QStringList ids;
    for (const Well& w : wells) {
        ids.append(w.id);
    }
    return ids;
}

// ---------------------------------------------------------------------------------------
// check_loaded_data

// Verifies: REQ-QC-001
TEST(CheckLoadedData, ReportsAndRemovesWhatCannotBeAnalysed) {
    const QList<Well> complete = complete_run();
    // BRAF without a PKO well; S3 has O and BRAF only; S4 lacks O; S5 has O alone.
    QList<Well> no_pko_braf = without(complete, {u"A4"_s});
    // With A4 gone BRAF has no PKO well, so its wells B3, C3, E2 and F2 go. S3 is then left with O
    // alone and is dropped too, but no warning names it, because the warning about missing
    // research targets is expected for S0 and S5 only. S4 goes with F1, since it has no O to
    // compare with.
    no_pko_braf += {{u"E1"_s, u"S3"_s, O},
                    {u"E2"_s, u"S3"_s, BR},
                    {u"F1"_s, u"S4"_s, K2},
                    {u"F2"_s, u"S4"_s, BR},
                    {u"G1"_s, u"S5"_s, O}};
    // Only O has a PKO well.
    const QList<Well> pko_on_o_only = without(complete, {u"A3"_s, u"A4"_s});
    // The PKO has research targets but no O; BRAF has no PKO either.
    const QList<Well> no_pko_on_o = without(complete, {u"A1"_s, u"A2"_s, u"A4"_s});

    // In the third case both research targets go. The PKO, S1 and S2 would keep O alone and are
    // dropped, while the NTC stays with its O well B1, which leaves one well and QC_COMMON_ERROR.
    // In the last case the missing PKO on O stops the stage: the BRAF warning has already been
    // given, yet the store keeps its wells, those of BRAF included.
    const StageCase cases[] = {
        {"complete run",
         complete,
         {},
         SUCCESS,
         {},
         all_ids(complete),
         {u"NTC"_s, u"PKO"_s, u"S1"_s, u"S2"_s}},
        {"target without PKO, samples without O or research target",
         no_pko_braf,
         {u"S0"_s},
         SUCCESS,
         {result(NO_NTC_PKO_FOR_EGFR_TARGET_LOADED_ERROR, u"BRAF \u0441.600"_s, u"\"PKO\""_s),
          result(NO_O_FOR_SAMPLE_FOUND, {}, u"\"S0\", \"S4\""_s),
          result(NO_EGFR_FOR_SAMPLE_FOUND, {}, u"\"S0\", \"S5\""_s)},
         {u"A1"_s, u"A2"_s, u"A3"_s, u"B1"_s, u"B2"_s, u"C1"_s, u"C2"_s, u"D1"_s, u"D2"_s},
         {u"NTC"_s, u"PKO"_s, u"S1"_s, u"S2"_s}},
        {"every research target without PKO",
         pko_on_o_only,
         {},
         QC_COMMON_ERROR,
         {result(NO_NTC_PKO_FOR_EGFR_TARGET_LOADED_ERROR, u"KRAS ex2 (c.12, 13), BRAF \u0441.600"_s,
                 u"\"PKO\""_s)},
         {u"B1"_s},
         {u"NTC"_s}},
        {"no PKO on O, research target without PKO first",
         no_pko_on_o,
         {},
         NO_PKO_FOR_TARGET_O_ERROR,
         {result(NO_NTC_PKO_FOR_EGFR_TARGET_LOADED_ERROR, u"BRAF \u0441.600"_s, u"\"PKO\""_s)},
         all_ids(no_pko_on_o),
         {}},
    };
    for (const StageCase& c : cases) {
        run_case(c, check_loaded_data);
    }
}

// Verifies: REQ-QC-001, REQ-MSG-001
TEST(CheckLoadedData, StoppingCodeFollowsTheWarningsInThePane) {
    RunModel model = loaded_run(without(complete_run(), {u"A1"_s, u"A2"_s, u"A4"_s}));
    StatusPanes panes;
    // The stage runs while the arguments are evaluated, so its warnings are in the pane before
    // output_error_message adds the stopping code. The expected list has the same order.
    output_error_message(panes, check_loaded_data(model, pane_sink(panes)));
    EXPECT_EQ(panes.samples, panes_after({result(NO_NTC_PKO_FOR_EGFR_TARGET_LOADED_ERROR,
                                                 u"BRAF \u0441.600"_s, u"\"PKO\""_s),
                                          result(NO_PKO_FOR_TARGET_O_ERROR)})
                                 .samples);
}

// Verifies: REQ-QC-001
TEST(CheckLoadedData, TargetWithUnnamedWellsIsNotBlamedOnThePko) {
    // BRAF lost its wells to an unnamed well during the read: no PKO cell, yet no warning.
    RunModel model = loaded_run(without(complete_run(), {u"A4"_s}));
    model.target_with_epmty_sample_set.insert(BR);
    StatusPanes panes;
    EXPECT_EQ(check_loaded_data(model, pane_sink(panes)).error, SUCCESS);
    EXPECT_TRUE(panes.samples.isEmpty());
    // The run has 12 wells less A4. The 11 left include B3 and C3, so BRAF is kept as well as not
    // reported.
    EXPECT_EQ(model.d_res.size(), 11);
}

// ---------------------------------------------------------------------------------------
// check_wells_ipc

QList<Well> with_vic(QList<Well> wells, const QList<std::pair<QString, double>>& vics) {
    // Works on a copy and finds wells by id; an id that the run does not hold changes nothing, so
    // a mistyped one would leave the well passing.
    for (const auto& [id, vic] : vics) {
        for (Well& w : wells) {
            if (w.id == id) {
                w.vic = vic;
            }
        }
    }
    return wells;
}

// Verifies: REQ-QC-002
TEST(CheckWellsIpc, ThresholdIsInclusiveAtThirtyAndExclusiveAtZero) {
    const struct {
        double vic;
        bool fails;
    } cases[] = {{30.0, false}, {29.99, false}, {0.01, false}, {30.01, true},
                 {0.0, true},   {-1.5, true},   {255.0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vic);
        // C2 is S1's well on KRAS ex2. S1 still has BRAF in C3, so a failure costs it this one
        // target and the expected warning names just that pair.
        RunModel model = loaded_run(with_vic(complete_run(), {{u"C2"_s, c.vic}}));
        StatusPanes panes;

        EXPECT_EQ(check_wells_ipc(model, pane_sink(panes)).error, SUCCESS);
        const StatusPanes expected =
            c.fails
                ? panes_after({result(PURE_SAMPLE_TARGET_PAIR_BY_IPC, kKras2Label, u"\"S1\""_s)})
                : StatusPanes{};
        EXPECT_EQ(panes.samples, expected.samples);
        EXPECT_EQ(model.d_res.contains(u"C2"_s), !c.fails);
    }
}

// Verifies: REQ-QC-002
TEST(CheckWellsIpc, ReportsAndRemovesWellsFailingTheInternalControl) {
    const QList<Well> complete = complete_run();
    // Adds NRAS ex2 for every sample so that a run can lose a research target and go on.
    QList<Well> three_targets = complete;
    // These wells are appended after the first twelve, which is why A5, B4, C4 and D3 close the
    // expected list of wells left.
    three_targets += {{u"A5"_s, u"PKO"_s, N2},
                      {u"B4"_s, u"NTC"_s, N2},
                      {u"C4"_s, u"S1"_s, N2},
                      {u"D3"_s, u"S2"_s, N2}};
    const QStringList all = all_ids(complete);
    const auto except = [](QStringList ids, const QStringList& gone) {
        ids.removeIf([&](const QString& id) { return gone.contains(id); });
        return ids;
    };

    // A control failing on O stops the stage before anything is reported or removed, so the first
    // case expects no message about A4. A control failing on a research target costs the whole run
    // that target: B3 takes BRAF and A3 takes KRAS ex2, leaving O and NRAS ex2. A sample failing
    // on O loses its other wells too, so S1 is reported with KRAS ex2 although C2 itself passed.
    // S2 has one research target; when D2 fails, D1 goes with it.
    const StageCase cases[] = {
        {"NTC fails on O after a PKO failure on a research target",
         with_vic(complete, {{u"A4"_s, 255.0}, {u"B1"_s, 31.0}}),
         {},
         PURE_O_BY_IPC_ERROR,
         {},
         all,
         {}},
        {"controls fail on research targets, samples too",
         with_vic(three_targets, {{u"B3"_s, 40.0}, {u"A3"_s, 0.0}, {u"C2"_s, 255.0}}),
         {},
         SUCCESS,
         {result(PURE_EGFR_BY_IPC_ERROR, kBrafLabel, {}, u"\"NTC\""_s),
          result(PURE_EGFR_BY_IPC_ERROR, kKras2Label, {}, u"\"PKO\""_s),
          result(PURE_SAMPLE_TARGET_PAIR_BY_IPC, kKras2Label, u"\"S1\""_s)},
         {u"A1"_s, u"A2"_s, u"B1"_s, u"C1"_s, u"D1"_s, u"A5"_s, u"B4"_s, u"C4"_s, u"D3"_s},
         {u"NTC"_s, u"PKO"_s, u"S1"_s, u"S2"_s}},
        {"sample failing on O and a research target is named once with all its targets",
         with_vic(complete, {{u"C3"_s, 255.0}, {u"C1"_s, 255.0}, {u"D2"_s, 35.0}}),
         {},
         SUCCESS,
         {result(PURE_SAMPLE_TARGET_PAIR_BY_IPC,
                 kOLabel + u", "_s + kKras2Label + u", "_s + kBrafLabel, u"\"S1\""_s),
          result(PURE_SAMPLE_TARGET_PAIR_BY_IPC, kKras2Label, u"\"S2\""_s)},
         except(all, {u"C1"_s, u"C2"_s, u"C3"_s, u"D1"_s, u"D2"_s}),
         {u"NTC"_s, u"PKO"_s}},
        {"sample whose only research target fails is dropped without another warning",
         with_vic(complete, {{u"D2"_s, 255.0}}),
         {},
         SUCCESS,
         {result(PURE_SAMPLE_TARGET_PAIR_BY_IPC, kKras2Label, u"\"S2\""_s)},
         except(all, {u"D1"_s, u"D2"_s}),
         {u"NTC"_s, u"PKO"_s, u"S1"_s}},
        {"PKO loses the only research target",
         with_vic(without(complete, {u"A4"_s, u"B3"_s, u"C3"_s}), {{u"A3"_s, 255.0}}),
         {},
         QC_COMMON_ERROR,
         {result(PURE_EGFR_BY_IPC_ERROR, kKras2Label, {}, u"\"PKO\""_s)},
         {u"B1"_s},
         {u"NTC"_s}},
    };
    for (const StageCase& c : cases) {
        run_case(c, check_wells_ipc);
    }
}

// Verifies: REQ-QC-002
TEST(CheckWellsIpc, FirstControlFailingOnONamesTheControlAndTheTargetsLeft) {
    // KRAS ex2 lost wells to unnamed rows, so it is left out of the targets named.
    const QList<Well> both_fail = with_vic(complete_run(), {{u"A2"_s, 255.0}, {u"B1"_s, 255.0}});
    const struct {
        const char* name;
        QList<Well> wells;
        QString control;
    } cases[] = {
        {"PKO first in the store", both_fail, u"\"PKO\""_s},
        {"NTC first in the store",
         [&] {
             // Both controls fail on O in either case, so the order in the store alone decides
             // which one is named.
             QList<Well> w = both_fail;
             w.move(4, 0);  // B1 ahead of the PKO wells
             return w;
         }(),
         u"\"NTC\""_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RunModel model = loaded_run(c.wells);
        // Without this entry KRAS ex2 would belong among the targets expected below, since its
        // wells are still in the run.
        model.target_with_epmty_sample_set.insert(K2);
        StatusPanes panes;

        const StageResult r = check_wells_ipc(model, pane_sink(panes));

        EXPECT_EQ(r.error, PURE_O_BY_IPC_ERROR);
        EXPECT_EQ(r.samples, c.control);
        EXPECT_EQ(r.targets, kOLabel + u", "_s + kBrafLabel);
        EXPECT_EQ(r.sample, std::nullopt);
        // The control and targets travel in the returned result; the stage itself writes nothing
        // to the samples pane and removes none of the 12 wells.
        EXPECT_TRUE(panes.samples.isEmpty());
        EXPECT_EQ(model.d_res.size(), 12);
    }
}

// ---------------------------------------------------------------------------------------
// Both stages prune the store after rebuilding the replicate lists, and leave them so.

// Verifies: REQ-QC-002
TEST(CompletenessStages, ReplicateListsStayAsBuiltBeforeTheLastPrune) {
    {
        // S3 keeps O alone once the BRAF wells (no PKO) go, and is then dropped.
        RunModel model = loaded_run(without(complete_run(), {u"A4"_s}) +
                                    QList<Well>{{u"E1"_s, u"S3"_s, O}, {u"E2"_s, u"S3"_s, BR}});
        StatusPanes panes;
        ASSERT_EQ(check_loaded_data(model, pane_sink(panes)).error, SUCCESS);
        EXPECT_FALSE(model.good_samples_list.contains(u"S3"_s));
        // S3 has been dropped, yet its list remains with O: the lists were rebuilt after the BRAF
        // wells went and before the samples with O alone were pruned. A change to that order would
        // show here.
        EXPECT_EQ(model.sample_target_cqs_dict.value(u"S3"_s).keys(), QStringList{O});
        // Neither BRAF nor the target planted by loaded_run is left, which shows that the list was
        // rebuilt and not merely added to.
        EXPECT_EQ(model.sample_target_cqs_dict.value(u"S1"_s).keys(), (QStringList{K2, O}));
    }
    {
        RunModel model = loaded_run(with_vic(complete_run(), {{u"D2"_s, 255.0}}));
        StatusPanes panes;
        ASSERT_EQ(check_wells_ipc(model, pane_sink(panes)).error, SUCCESS);
        EXPECT_FALSE(model.good_samples_list.contains(u"S2"_s));
        // The same holds for the IPC check: the failed D2 is gone from the list, while O is still
        // there although D1 was pruned with its sample.
        EXPECT_EQ(model.sample_target_cqs_dict.value(u"S2"_s).keys(), QStringList{O});
    }
}

}  // namespace
}  // namespace kt
