/*
 * Exercises the data of one run: the ordered well store, the sample and replicate lists derived
 * from it, and the reset that empties it. add_well fills a RunModel by hand, keeping the wells,
 * the sample set and the target set in step, and the build functions then derive their lists from
 * it. Those lists are snapshots: after the wells change they have to be built again.
 */
#include <gtest/gtest.h>

#include "model/run_model.h"
#include "model/target_catalogue.h"

using namespace kt;
using namespace Qt::StringLiterals;

namespace {

void add_well(RunModel& m, const QString& id, const QString& sample, const QString& target,
              double cq) {
    WellRecord& w = m.d_res.insert_if_absent(id, sample);
    w.FAM = ChannelEntry{target, cq};
    w.VIC = ChannelEntry{TARGET_IPC, 25};
    m.all_samples_set.insert(sample);
    m.fam_targets_set.insert(target);
}

}  // namespace

// Verifies: REQ-IMP-006
TEST(WellStore, KeepsFirstInsertionOrderThroughRemovals) {
    WellStore s;
    s.insert_if_absent(u"B1"_s, u"x"_s);
    s.insert_if_absent(u"A1"_s, u"y"_s);
    s.insert_if_absent(u"a1"_s, u"z"_s);
    s.insert_if_absent(u"B1"_s, u"ignored"_s);
    // B1 stays first although A1 sorts before it, and a1 is a key apart from A1. Removing A1 and
    // inserting it again puts it at the end.
    EXPECT_EQ(s.keys(), (QStringList{u"B1"_s, u"A1"_s, u"a1"_s}));
    EXPECT_EQ(s.find(u"B1"_s)->SAMPLE, u"x"_s);
    s.remove(u"A1"_s);
    s.insert_if_absent(u"A1"_s, u"w"_s);
    EXPECT_EQ(s.keys(), (QStringList{u"B1"_s, u"a1"_s, u"A1"_s}));
    EXPECT_EQ(s.find(u"a1"_s)->SAMPLE, u"z"_s);
}

// Verifies: REQ-IMP-006
TEST(GoodSampleList, KeepsNtcAloneAndNeedsOPlusAnotherTargetForOthers) {
    RunModel m;
    add_well(m, u"A1"_s, SAMPLE_NTC, KRASEXON2C1213, 255);
    add_well(m, u"A2"_s, SAMPLE_PKO, TARGET_O, 20);
    add_well(m, u"A3"_s, SAMPLE_PKO, TARGET_O, 20);  // PKO with target O only
    add_well(m, u"B1"_s, u"S1"_s, TARGET_O, 22);
    add_well(m, u"B2"_s, u"S1"_s, BRAFC600, 28);
    add_well(m, u"C1"_s, u"S2"_s, TARGET_O, 22);
    m.all_samples_set.insert(u"Ghost"_s);  // named but owning no well

    // S1 has target O and BRAFC600 and stays. S2 has only O, PKO has two O wells but no second
    // target, and Ghost has no well, so all three go, along with wells A2, A3 and C1. NTC stays
    // with its single well, although that is not an O well.
    build_good_sample_list(m);

    QStringList good = m.good_samples_list;
    // Sorted because the order of the list is not part of this check.
    good.sort();
    EXPECT_EQ(good, (QStringList{SAMPLE_NTC, u"S1"_s}));
    EXPECT_EQ(m.d_res.keys(), (QStringList{u"A1"_s, u"B1"_s, u"B2"_s}));
    // The replicate lists are not rebuilt after the pruning: they still name the dropped.
    EXPECT_TRUE(m.sample_target_cqs_dict.contains(SAMPLE_PKO));
    EXPECT_TRUE(m.sample_target_cqs_dict.contains(u"S2"_s));
    build_sample_target_cqs_dict(m);
    EXPECT_FALSE(m.sample_target_cqs_dict.contains(u"S2"_s));
}

// Verifies: REQ-GENO-001
TEST(ReplicateLists, FollowStoreOrderAndIgnoreVic) {
    RunModel m;
    add_well(m, u"A1"_s, u"S"_s, TARGET_O, 21);
    add_well(m, u"A2"_s, u"S"_s, TARGET_O, 255);
    build_sample_target_cqs_dict(m);
    EXPECT_EQ(m.sample_target_cqs_dict[u"S"_s][TARGET_O], (QList<double>{21, 255}));
    EXPECT_FALSE(m.sample_target_cqs_dict[u"S"_s].contains(TARGET_IPC));

    RunModel empty;
    build_good_sample_list(empty);
    EXPECT_TRUE(empty.sample_target_cqs_dict.isEmpty());
    EXPECT_TRUE(empty.good_samples_list.isEmpty());
}

// Verifies: REQ-WIN-002
TEST(Reset, EmptiesTheRunButKeepsFoldersAndHex) {
    RunModel m;
    add_well(m, u"A1"_s, u"S"_s, TARGET_O, 21);
    m.qc_tagert_result_dict[SAMPLE_PKO][TARGET_O] = QC_DONE;
    m.NO_NTC_OCCURRED = m.NO_REPETITIONS_PKO_OCCURRED = true;
    // Differs from the -1 expected below, so the reset is seen to act.
    m.LAST_ERROR = 0;
    m.load_dir = u"/data"_s;
    m.save_dir = u"/out"_s;
    clear_run_data(m);
    EXPECT_TRUE(m.d_res.empty());
    EXPECT_TRUE(m.qc_tagert_result_dict.isEmpty());
    EXPECT_TRUE(m.fam_targets_set.empty());
    EXPECT_FALSE(m.NO_NTC_OCCURRED || m.NO_REPETITIONS_PKO_OCCURRED);
    EXPECT_EQ(m.LAST_ERROR, -1);
    EXPECT_EQ(m.load_dir, u"/data"_s);
    EXPECT_EQ(m.save_dir, u"/out"_s);
    EXPECT_EQ(m.HEX, u"VIC"_s);
}
