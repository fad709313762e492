/*
 * Builds small PCR plates in memory, loads them into a run model and checks what consolidation
 * returns, which warnings it sends, and how it leaves the sets and grids. In most tests a plate
 * goes through `consolidate`, which stores each well, collects the ids of unnamed ones and then
 * calls `consolidate_load` with a callback that records warnings. Warnings are compared as an
 * ordered list, so their sequence is part of what is tested. The last test starts from text lines
 * instead, so there the reader has to find the unnamed wells itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "codes/result_codes.h"
#include "import/load_consolidation.h"
#include "model/target_catalogue.h"
#include "support/read_helpers.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

// One FAM reading and, unless switched off, the IPC on VIC. The tests fill it by position, so the
// order of the members matters, and `has_vic` stays last so that it can be left out.
struct Well {
    QString id;
    QString sample;  // empty: the well's sample cell was empty
    QString target;
    bool has_vic = true;
};

using Plate = std::vector<Well>;

// Adjacent literals are joined before the suffix applies, so the break in the middle of a word
// leaves no gap in the text.
const QString REGION =  // "по анализируемому участку ДНК"
    u"\u043F\u043E \u0430\u043D\u0430\u043B\u0438\u0437\u0438\u0440\u0443\u0435\u043C\u043E"
    u"\u043C\u0443 \u0443\u0447\u0430\u0441\u0442\u043A\u0443 \u0414\u041D\u041A"_s;

// Wells of `samples` on each of `targets`, ids A1, A2, ... by sample row and target column.
Plate plate(const QStringList& samples, const QStringList& targets) {
    Plate out;
    for (qsizetype s = 0; s < samples.size(); ++s) {
        for (qsizetype t = 0; t < targets.size(); ++t) {
            // The row letter comes from the sample's index: three samples on two targets give A1,
            // A2, B1, B2, C1, C2. Wells that a test adds by hand need ids outside that block,
            // hence the H1 and H2 used below.
            out.push_back({QChar(static_cast<char16_t>(u'A' + s)) + QString::number(t + 1),
                           samples[s], targets[t]});
        }
    }
    return out;
}

Plate operator+(Plate a, const Plate& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

using Consolidated = test::ReadOutcome;

// Fills the model as the reader would, then consolidates.
Consolidated consolidate(const Plate& wells) {
    Consolidated out;
    // Unnamed wells are handed to consolidation as a separate set of ids.
    std::set<QString> pure_wells;
    for (const Well& w : wells) {
        WellRecord& record = out.model.d_res.insert_if_absent(w.id, w.sample);
        // The Cq values are fixed fillers; no expectation in these tests depends on them.
        record.FAM = ChannelEntry{w.target, 20.0};
        if (w.has_vic) {
            record.VIC = ChannelEntry{TARGET_IPC, 26.0};
        }
        // The target is registered even when the well is unnamed, so dropping such a target is
        // left to consolidation. The sample set, in contrast, gets only non-empty names.
        out.model.fam_targets_set.insert(w.target);
        if (w.sample.isEmpty()) {
            pure_wells.insert(w.id);
        } else {
            out.model.all_samples_set.insert(w.sample);
        }
    }
    // Warnings are appended while the call runs and the result is assigned once it returns, so
    // `out` must outlive the call that its callback refers to.
    out.result = consolidate_load(
        out.model, [&out](const StageResult& r) { out.warnings.push_back(r); }, pure_wells);
    return out;
}

const QStringList CONTROLS_AND_S1 = {SAMPLE_PKO, SAMPLE_NTC, u"S1"_s};

// Verifies: REQ-IMP-006
TEST(LoadConsolidation, ResultsAndTheWarningsGivenBeforeThem) {
    // Warnings do not decide the result by themselves: a missing NTC still ends in SUCCESS, a
    // missing PKO does not. An unnamed well takes its whole target out, so with O and
    // KRASEXON2C1213 loaded, an unnamed KRASEXON2C1213 well leaves only O and the load fails. In
    // that case, and when O itself is dropped, the empty-name warning is the only one expected,
    // whatever else is wrong with the plate.
    const struct {
        const char* name;
        Plate wells;
        int error;
        std::vector<int> warnings;
    } cases[] = {
        {"complete plate", plate(CONTROLS_AND_S1, {TARGET_O, KRASEXON2C1213}), SUCCESS, {}},
        {"no NTC at all",
         plate({SAMPLE_PKO, u"S1"_s}, {TARGET_O, KRASEXON2C1213}),
         SUCCESS,
         {NO_NTC_FOUND_ERROR}},
        {"NTC lacks one of three targets",
         plate({SAMPLE_PKO, u"S1"_s}, {TARGET_O, KRASEXON2C1213, BRAFC600}) +
             Plate{{u"H1"_s, SAMPLE_NTC, TARGET_O}, {u"H2"_s, SAMPLE_NTC, BRAFC600}},
         SUCCESS,
         {NO_NTC_FOUND_ERROR}},
        {"NTC lacks two targets: one warning",
         plate({SAMPLE_PKO, u"S1"_s}, {TARGET_O, KRASEXON2C1213, BRAFC600}) +
             Plate{{u"H1"_s, SAMPLE_NTC, TARGET_O}},
         SUCCESS,
         {NO_NTC_FOUND_ERROR}},
        {"unnamed well of a research target",
         plate(CONTROLS_AND_S1, {TARGET_O, KRASEXON2C1213, BRAFC600}) +
             Plate{{u"H1"_s, QString(), BRAFC600}},
         SUCCESS,
         {SAMPLE_NAME_EMPTY_ERROR}},
        {"unnamed well of target O",
         plate(CONTROLS_AND_S1, {TARGET_O, KRASEXON2C1213, BRAFC600}) +
             Plate{{u"H1"_s, QString(), TARGET_O}},
         QC_COMMON_ERROR,
         {SAMPLE_NAME_EMPTY_ERROR}},
        {"unnamed well leaves one target",
         plate(CONTROLS_AND_S1, {TARGET_O, KRASEXON2C1213}) +
             Plate{{u"H1"_s, QString(), KRASEXON2C1213}},
         QC_COMMON_ERROR,
         {SAMPLE_NAME_EMPTY_ERROR}},
        {"unnamed well of O in a plate with every other fault",
         plate({u"S1"_s}, {TARGET_O, KRASEXON2C1213}) + Plate{{u"H1"_s, QString(), TARGET_O}},
         QC_COMMON_ERROR,
         {SAMPLE_NAME_EMPTY_ERROR}},
        {"target O only",
         plate(CONTROLS_AND_S1, {TARGET_O}),
         QC_COMMON_ERROR,
         {TOO_FEW_TARGETS_LOADED_ERROR}},
        {"no target O",
         plate(CONTROLS_AND_S1, {KRASEXON2C1213, BRAFC600}),
         QC_COMMON_ERROR,
         {TOO_FEW_TARGETS_LOADED_ERROR}},
        {"no PKO",
         plate({SAMPLE_NTC, u"S1"_s}, {TARGET_O, KRASEXON2C1213}),
         QC_COMMON_ERROR,
         {NO_NTC_PKO_FOUND_ERROR}},
        {"no PKO and no NTC",
         plate({u"S1"_s}, {TARGET_O, KRASEXON2C1213}),
         QC_COMMON_ERROR,
         {NO_NTC_FOUND_ERROR, NO_NTC_PKO_FOUND_ERROR}},
        {"every warning in order",
         plate({u"S1"_s}, {KRASEXON2C1213, BRAFC600, NRASEXON4C117}) +
             Plate{{u"H1"_s, QString(), NRASEXON4C117}},
         QC_COMMON_ERROR,
         {SAMPLE_NAME_EMPTY_ERROR, TOO_FEW_TARGETS_LOADED_ERROR, NO_NTC_FOUND_ERROR,
          NO_NTC_PKO_FOUND_ERROR}},
        {"no wells at all",
         {},
         QC_COMMON_ERROR,
         {TOO_FEW_TARGETS_LOADED_ERROR, NO_NTC_PKO_FOUND_ERROR}},
        {"a well without VIC",
         plate(CONTROLS_AND_S1, {TARGET_O, KRASEXON2C1213}) +
             Plate{{u"H1"_s, u"S2"_s, TARGET_O, false}},
         NO_CHANNEL_FOUND_ERROR,
         {}},
    };
    for (const auto& c : cases) {
        // The expectations below do not stop the loop, so the trace is what ties a failure to its
        // case.
        SCOPED_TRACE(c.name);
        const Consolidated out = consolidate(c.wells);
        EXPECT_EQ(out.result.error, c.error);
        EXPECT_EQ(out.warning_codes(), c.warnings);
        if (c.error == QC_COMMON_ERROR) {
            EXPECT_EQ(out.result.values, QString());
        }
    }
}

// Verifies: REQ-IMP-006
TEST(LoadConsolidation, WarningFieldsCarryTheirTexts) {
    // The text for too few targets is put together from what is lacking: "O" when O is absent, the
    // region phrase when fewer than two targets are loaded. KRASEXON2C1213 alone meets both
    // conditions and gets both parts; with BRAFC600 beside it, only "O" remains.
    const struct {
        const char* name;
        Plate wells;
        StageResult warning;
    } cases[] = {
        {"O only", plate(CONTROLS_AND_S1, {TARGET_O}),
         StageResult{.error = TOO_FEW_TARGETS_LOADED_ERROR, .values = REGION}},
        {"two research targets, no O", plate(CONTROLS_AND_S1, {KRASEXON2C1213, BRAFC600}),
         StageResult{.error = TOO_FEW_TARGETS_LOADED_ERROR, .values = u"\"O\""_s}},
        {"one research target, no O", plate(CONTROLS_AND_S1, {KRASEXON2C1213}),
         StageResult{.error = TOO_FEW_TARGETS_LOADED_ERROR,
                     .values = u"\"O\" \u0438/\u0438\u043B\u0438 "_s + REGION}},
        {"unnamed wells of two targets, labels in canonical order",
         plate(CONTROLS_AND_S1, {TARGET_O, KRASEXON2C1213, BRAFC600, NRASEXON2C1213}) +
             Plate{{u"H1"_s, QString(), BRAFC600}, {u"H2"_s, QString(), KRASEXON2C1213}},
         StageResult{.error = SAMPLE_NAME_EMPTY_ERROR,
                     .targets = u"\"KRAS ex2 (c.12, 13)\", \"BRAF \u0441.600\""_s}},
        {"no PKO", plate({SAMPLE_NTC, u"S1"_s}, {TARGET_O, KRASEXON2C1213}),
         StageResult{.error = NO_NTC_PKO_FOUND_ERROR, .value = QString(), .samples = u"\"PKO\""_s}},
        {"no NTC", plate({SAMPLE_PKO, u"S1"_s}, {TARGET_O, KRASEXON2C1213}),
         StageResult{.error = NO_NTC_FOUND_ERROR}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Consolidated out = consolidate(c.wells);
        // Must be an assertion that ends the test, because `front()` on an empty vector is
        // undefined. Only the first warning is compared, so each plate is chosen to raise the
        // tested one first.
        ASSERT_FALSE(out.warnings.empty());
        const StageResult& w = out.warnings.front();
        EXPECT_EQ(w.error, c.warning.error);
        EXPECT_EQ(w.value, c.warning.value);
        EXPECT_EQ(w.values, c.warning.values);
        EXPECT_EQ(w.targets, c.warning.targets);
        EXPECT_EQ(w.samples, c.warning.samples);
        EXPECT_EQ(w.sample, std::nullopt);
        EXPECT_EQ(w.poor, std::nullopt);
    }
}

// Verifies: REQ-IMP-006, REQ-GENO-004
TEST(LoadConsolidation, LeavesTheGridsOfTheRemainingWells) {
    // E2 is unnamed, so KRASEXON4C117 is dropped and E1 goes with it, which was S3's only well. Of
    // the ten wells, eight remain.
    const Consolidated out = consolidate(plate({SAMPLE_PKO, SAMPLE_NTC}, {TARGET_O, BRAFC600}) +
                                         Plate{{u"C1"_s, u"S1"_s, TARGET_O},
                                               {u"C2"_s, u"S1"_s, KRASEXON2C1213},
                                               {u"D1"_s, u"S2"_s, TARGET_O},
                                               {u"D2"_s, u"S2"_s, BRAFC600},
                                               {u"E1"_s, u"S3"_s, KRASEXON4C117},
                                               {u"E2"_s, QString(), KRASEXON4C117}});
    ASSERT_EQ(out.result.error, SUCCESS);
    // The NTC has no well of KRAS exon 2.
    EXPECT_EQ(out.warning_codes(), (std::vector<int>{SAMPLE_NAME_EMPTY_ERROR, NO_NTC_FOUND_ERROR}));
    // The flag is set although the NTC has two wells: lacking one remaining target is enough.
    EXPECT_TRUE(out.model.NO_NTC_OCCURRED);

    // Wells of the dropped target are gone, the unnamed one and S3's too.
    EXPECT_EQ(out.model.d_res.keys(), (QStringList{u"A1"_s, u"A2"_s, u"B1"_s, u"B2"_s, u"C1"_s,
                                                   u"C2"_s, u"D1"_s, u"D2"_s}));
    EXPECT_EQ(out.model.target_with_epmty_sample_set, TargetSet{KRASEXON4C117});
    EXPECT_EQ(out.model.poor_targets_set, TargetSet{KRASEXON4C117});

    // QC grid: ten cells per control, "Н/О" where the control has a well.
    for (const QString& control : QC_LIST) {
        const CellRow row = out.model.qc_tagert_result_dict.value(control);
        // Looking up an absent control yields an empty row, so the size check also proves that the
        // row exists.
        ASSERT_EQ(row.size(), 10) << control.toStdString();
        for (const QString& key : qc_table_columns_ordered_list) {
            // The controls were plated on these two targets only. KRASEXON2C1213 remains in the
            // run through S1, yet counts as not loaded for both controls.
            const bool loaded = key == TARGET_O || key == BRAFC600;
            EXPECT_EQ(row.value(key), loaded ? QC_FAILURE : QC_NOT_LOADED) << key.toStdString();
        }
    }
    // Result grid: a row per sample that keeps a well, a cell per target read on FAM.
    EXPECT_EQ(out.model.sample_target_result_dict.keys(),
              (QStringList{SAMPLE_NTC, SAMPLE_PKO, u"S1"_s, u"S2"_s}));
    const CellRow s1 = out.model.sample_target_result_dict.value(u"S1"_s);
    // The dropped KRASEXON4C117 keeps its column, marked as not loaded, whereas S3, left without
    // wells, has no row.
    EXPECT_EQ(s1, (CellRow{{TARGET_O, QC_FAILURE},
                           {KRASEXON2C1213, QC_FAILURE},
                           {KRASEXON4C117, QC_NOT_LOADED},
                           {BRAFC600, QC_NOT_LOADED}}));
    EXPECT_EQ(out.model.sample_target_result_dict.value(SAMPLE_PKO).value(KRASEXON2C1213),
              QC_NOT_LOADED);
}

// Verifies: REQ-IMP-006
TEST(LoadConsolidation, MissingChannelStopsBeforeAnyGrid) {
    // The first such well in store order is named, even an unnamed one.
    const Consolidated out = consolidate(
        plate(CONTROLS_AND_S1, {TARGET_O, KRASEXON2C1213}) +
        Plate{{u"h5"_s, QString(), BRAFC600, false}, {u"H6"_s, u"S2"_s, TARGET_O, false}});
    EXPECT_EQ(out.result.error, NO_CHANNEL_FOUND_ERROR);
    // "H" sorts before "h" by character code, so a plain string ordering of the ids would have
    // named H6 here.
    EXPECT_EQ(out.result.value, u"h5"_s);
    EXPECT_TRUE(out.model.qc_tagert_result_dict.isEmpty());
    EXPECT_TRUE(out.model.sample_target_result_dict.isEmpty());

    // A well read on VIC only.
    RunModel model;
    // The target and sample sets stay empty, which would otherwise count as too few targets;
    // getting the channel error shows that channels are checked first.
    model.d_res.insert_if_absent(u"A1"_s, u"S1"_s).VIC = ChannelEntry{TARGET_IPC, 26.0};
    const StageResult r = consolidate_load(model, [](const StageResult&) {}, {});
    EXPECT_EQ(r.error, NO_CHANNEL_FOUND_ERROR);
    EXPECT_EQ(r.value, u"A1"_s);
}

// Verifies: REQ-IMP-006
TEST(LoadConsolidation, PkoOfDroppedTargetsStillCountsAsLoaded) {
    // H2 is unnamed and drops NRASEXON2C1213, the only target on which PKO has a well. PKO thus
    // ends up with no wells, but no missing-PKO warning is expected, because it was present when
    // the plate was loaded.
    const Consolidated out = consolidate(
        plate({SAMPLE_NTC, u"S1"_s}, {TARGET_O, KRASEXON2C1213, BRAFC600}) +
        Plate{{u"H1"_s, SAMPLE_PKO, NRASEXON2C1213}, {u"H2"_s, QString(), NRASEXON2C1213}});
    EXPECT_EQ(out.result.error, SUCCESS);
    EXPECT_EQ(out.warning_codes(), (std::vector<int>{SAMPLE_NAME_EMPTY_ERROR}));
    // The two grids differ here: the result grid has no row for a sample without wells, while the
    // QC grid keeps PKO's row with every cell not loaded.
    EXPECT_FALSE(out.model.sample_target_result_dict.contains(SAMPLE_PKO));
    for (const QString& key : qc_table_columns_ordered_list) {
        EXPECT_EQ(out.model.qc_tagert_result_dict[SAMPLE_PKO][key], QC_NOT_LOADED);
    }
}

// Verifies: REQ-IMP-006
TEST(LoadConsolidation, FindsUnnamedWellsAsTheReaderKeysThem) {
    // Lower-case ids, and a well whose second row (other channel) has an empty sample cell.
    const QString header = u"Well,Fluor,Target,Sample,Cq"_s;
    QStringList lines = {header};
    for (const Well& w :
         plate(CONTROLS_AND_S1, {TARGET_O, KRASEXON2C1213, BRAFC600, NRASEXON2C1213})) {
        // Two lines per well, one per channel, matching what `consolidate` stores directly.
        lines << w.id + u",FAM,"_s + w.target + u',' + w.sample + u",20"_s
              << w.id + u",VIC,IPC,"_s + w.sample + u",26"_s;
    }
    // h1 is unnamed in both rows. H3 names S2 on FAM but has an empty cell on VIC, and that one
    // empty cell is enough to drop its target. h2 is complete and must survive under its
    // lower-case id.
    lines << u"h1,FAM,KRAS1213,,20"_s << u"h1,VIC,IPC,,26"_s;
    lines << u"h2,FAM,O,S2,20"_s << u"h2,VIC,IPC,S2,26"_s;
    lines << u"H3,FAM,BRAFC600,S2,20"_s << u"H3,VIC,IPC,,26"_s;
    const test::ReadOutcome out = test::read_lines(lines);
    EXPECT_EQ(out.result.error, SUCCESS);
    EXPECT_EQ(out.model.target_with_epmty_sample_set, (TargetSet{KRASEXON2C1213, BRAFC600}));
    EXPECT_FALSE(out.model.d_res.contains(u"h1"_s));
    EXPECT_FALSE(out.model.d_res.contains(u"H3"_s));
    EXPECT_TRUE(out.model.d_res.contains(u"h2"_s));
    // Twelve plated wells and three added ones make 15; the two dropped targets take six plated
    // wells plus h1 and H3, leaving 7.
    EXPECT_EQ(out.model.d_res.size(), 7);  // O and NRAS exon 2 of three samples, and h2
    EXPECT_EQ(out.warning_codes(), (std::vector<int>{SAMPLE_NAME_EMPTY_ERROR}));
    // S2 keeps its row through h2 alone, since H3 went with BRAFC600.
    EXPECT_EQ(out.model.sample_target_result_dict.value(u"S2"_s).value(TARGET_O), QC_FAILURE);
}

}  // namespace
}  // namespace kt
