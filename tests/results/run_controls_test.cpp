/*
 * Loads instrument exports as the program does and checks what run_controls() keeps of the PKO,
 * IPC and NTC, both in the struct and in the JSON that controls_json() makes of it. The plates
 * come from example files or from control_run(), whose bytes are first written to a temporary
 * folder because loading takes a path. The cases go from a load that passes, through loads stopped
 * at different checks, to files that cannot be read and so have no record at all.
 */
#include "results/run_controls.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QTemporaryDir>

#include "analysis/pipeline.h"
#include "model/target_catalogue.h"
#include "support/export_builder.h"
#include "support/test_support.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

using Row = test::ExportRow;

// The panes end with this call, so the tests judge a load by the returned model alone, also when
// the load failed.
RunModel loaded(const QString& path) {
    RunModel model;
    StatusPanes panes;
    load_file(model, panes, path);
    return model;
}

// One PKO and one NTC, each with two wells of O and of KRAS exon 2 (IPC 26 in every well but
// the PKO's first of O, whose IPC is `pko_ipc`).
QByteArray control_run(const QByteArray& pko_o_second, const QByteArray& pko_ipc = "26.5") {
    QList<Row> rows;
    const auto well = [&rows](const QByteArray& id, const QByteArray& sample,
                              const QByteArray& target, const QByteArray& cq,
                              const QByteArray& ipc = "26") {
        // Every well gives two rows with the same id and sample: the target on FAM and the IPC on
        // VIC.
        rows.append({id, sample, target, "FAM", cq});
        rows.append({id, sample, "IPC", "VIC", ipc});
    };
    // Only A1 takes `pko_ipc`, so an empty value spoils one control well of O while B1 keeps its
    // 26.
    well("A1", "PKO", "O", "24.0", pko_ipc);
    well("B1", "PKO", "O", pko_o_second);
    well("C1", "PKO", "KRAS ex2", "30.0");
    well("D1", "PKO", "KRAS ex2", "30.4");
    well("A2", "NTC", "O", "");
    well("B2", "NTC", "O", "");
    well("C2", "NTC", "KRAS ex2", "");
    well("D2", "NTC", "KRAS ex2", "");
    return test::abi_export(rows);
}

// Verifies: REQ-QC-008
TEST(RunControls, APassedLoadRecordsEveryControl) {
    const std::optional<RunControls> controls =
        run_controls(loaded(test::example_path(u"abi7500_full_plate.txt"_s)));
    ASSERT_TRUE(controls);
    EXPECT_EQ(controls->last_error, SUCCESS);
    EXPECT_DOUBLE_EQ(controls->pko[TARGET_O].mean_cq, 24.2);
    // O is the reference that the other targets are measured against, so it has no dCq of its own;
    // KRAS exon 2 gets 30.3 - 24.2 = 6.1.
    EXPECT_FALSE(controls->pko[TARGET_O].dcq);
    EXPECT_EQ(controls->pko[TARGET_O].cell, QC_DONE);
    ASSERT_TRUE(controls->pko[KRASEXON2C1213].dcq);
    EXPECT_NEAR(*controls->pko[KRASEXON2C1213].dcq, 30.3 - 24.2, 1e-9);
    EXPECT_EQ(controls->pko[KRASEXON2C1213].cell, QC_DONE);
    ASSERT_FALSE(controls->ipc.isEmpty());
    EXPECT_EQ(controls->ipc.first().well, u"A1"_s);
    EXPECT_EQ(controls->ipc.first().sample, SAMPLE_PKO);
    EXPECT_EQ(controls->ipc.first().target, TARGET_O);
    EXPECT_DOUBLE_EQ(controls->ipc.first().cq, 26.22);
    // Wells of samples other than the controls must not get into the list, whatever the plate
    // holds.
    for (const IpcWellControl& well : controls->ipc) {
        EXPECT_TRUE(is_control_sample(well.sample)) << well.well.toStdString();
    }
    ASSERT_TRUE(controls->ntc);
    EXPECT_EQ(controls->ntc->value(TARGET_O), QC_DONE);

    const QJsonObject json = controls_json(*controls);
    EXPECT_TRUE(json[u"passed"_s].toBool());
    EXPECT_TRUE(json[u"stop_code"_s].isNull());
    EXPECT_EQ(json[u"pko"_s][u"O"_s][u"cell"_s].toString(), QC_DONE);
    // A missing dCq is left out of the object, while a missing stop code is written as null; the
    // two are told apart here.
    EXPECT_FALSE(json[u"pko"_s][u"O"_s].toObject().contains(u"dcq"_s));
    EXPECT_EQ(json[u"ntc"_s][u"O"_s].toString(), QC_DONE);
}

// Verifies: REQ-QC-008
TEST(RunControls, AStoppedLoadRecordsWhatItGotAsFarAs) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray file;
        int last_error;
        bool pko_means;
        bool ntc_judged;
    } cases[] = {
        // The NTC amplified O: judged, but the PKO was never averaged.
        {"ntc", {}, PURE_O_BY_NTC_ERROR, false, true},
        // A control's IPC failed on O: stopped before the NTC was judged.
        {"ipc", control_run("24.4", ""), PURE_O_BY_IPC_ERROR, false, false},
        // The PKO's mean of O above 30: averaged, never calibrated.
        {"pko", control_run("255"), CPCQ_O_PKO_GT_THRESHOLD_ERROR, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty `file` selects the example plate; the other cases are written under their own
        // names, so they do not overwrite each other in the shared folder.
        const QString path =
            c.file.isEmpty()
                ? test::example_path(u"qc_failure_ntc_contaminated.txt"_s)
                : test::write_file(dir, QString::fromLatin1(c.name) + u".txt"_s, c.file);
        const std::optional<RunControls> controls = run_controls(loaded(path));
        ASSERT_TRUE(controls);
        EXPECT_EQ(controls->last_error, c.last_error);
        EXPECT_FALSE(controls->ipc.isEmpty());
        EXPECT_EQ(!controls->pko.isEmpty(), c.pko_means);
        // With no means this loop has nothing to check; it matters for the "pko" case, where O was
        // averaged but the load stopped before any dCq.
        for (const PkoTargetControl& target : controls->pko) {
            EXPECT_FALSE(target.dcq);
        }
        // An empty optional means that the NTC was never judged, and the JSON shows the same as
        // null.
        EXPECT_EQ(bool(controls->ntc), c.ntc_judged);
        const QJsonObject json = controls_json(*controls);
        EXPECT_FALSE(json[u"passed"_s].toBool());
        EXPECT_EQ(json[u"stop_code"_s].toInt(), c.last_error);
        EXPECT_EQ(json[u"ntc"_s].isNull(), !c.ntc_judged);
    }
}

// Verifies: REQ-QC-008
TEST(RunControls, AMeanWithoutACqAndAWellWithoutIpcAreMarked) {
    QTemporaryDir dir;
    const RunModel model = loaded(test::write_file(dir, u"run.txt"_s, control_run("255")));
    const std::optional<RunControls> controls = run_controls(model);
    ASSERT_TRUE(controls);
    EXPECT_TRUE(controls->pko[TARGET_O].no_cq);
    // The 255 enters the mean like any number, (24 + 255) / 2 = 139.5, so only the no_cq mark
    // tells that the mean is not a real Cq.
    EXPECT_DOUBLE_EQ(controls->pko[TARGET_O].mean_cq, (24.0 + 255) / 2);
    EXPECT_FALSE(controls->pko[KRASEXON2C1213].no_cq);

    RunModel stopped = loaded(test::write_file(dir, u"ipc.txt"_s, control_run("24.4", "")));
    const QJsonArray ipc = controls_json(*run_controls(stopped))[u"ipc"_s].toArray();
    // The first entry is A1, whose IPC cell was empty: null in the JSON, not a number. The other
    // wells have 26.
    EXPECT_TRUE(ipc.first()[u"cq"_s].isNull());
    EXPECT_DOUBLE_EQ(ipc.last()[u"cq"_s].toDouble(), 26);
}

// Verifies: REQ-QC-008
TEST(RunControls, NothingIsRecordedForAFileWhoseReadFailed) {
    QTemporaryDir dir;
    // The first has text but no header row; the second starts with the UTF-16 byte-order mark and
    // has no text to read.
    for (const QByteArray& bytes : {QByteArray("no header here\n"), QByteArray("\xff\xfe\x00")}) {
        EXPECT_FALSE(run_controls(loaded(test::write_file(dir, u"bad.txt"_s, bytes))));
    }
    EXPECT_FALSE(run_controls(loaded(dir.filePath(u"missing.txt"_s))));
}

}  // namespace
}  // namespace kt
