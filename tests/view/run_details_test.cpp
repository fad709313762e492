// What the results window shows beside the grid: the values and messages behind a call, the
// plate as read with the wells the checks removed, the layout and header of the export, and
// the name filter's matching.
#include "view/run_details.h"

#include <gtest/gtest.h>

#include "analysis/pipeline.h"
#include "codes/result_codes.h"
#include "import/export_header.h"
#include "ipc_failure_run.h"
#include "model/target_catalogue.h"
#include "support/test_support.h"
#include "view/name_match.h"
#include "view/plate_layout.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

using test::IpcFailureRun;

// Verifies: REQ-WIN-003
TEST(RunDetails, TheSinksOwnTextNamesTheSampleBehindItsFailedCall) {
    const IpcFailureRun run;
    ASSERT_EQ(run.model.LAST_ERROR, SUCCESS) << run.panes.samples.toStdString();
    ASSERT_EQ(run.model.sample_target_result_dict[u"S2"_s][KRASEXON2C1213], QC_FAILURE);

    const RunDetails details(run.model, run.panes);
    const QStringList about_s2 = details.messages_about(u"S2"_s, KRASEXON2C1213);
    ASSERT_EQ(about_s2.size(), 1);
    EXPECT_TRUE(about_s2[0].startsWith(u"Анализ исследуемого образца \"S2\" по Мишени"_s));
    // The very text of the samples pane, not one composed anew.
    EXPECT_TRUE(run.panes.samples.contains(about_s2[0] + u"\n\n"_s));
    EXPECT_TRUE(details.messages_about(u"S1"_s, KRASEXON2C1213).isEmpty());

    // S1's values: its replicates as read, its mean Cq of O, the PKO's dCq and range.
    const CellDetails s1 = details.cell(u"S1"_s, KRASEXON2C1213);
    ASSERT_EQ(s1.replicates.size(), 2);
    EXPECT_EQ(s1.replicates[0].well, u"A2"_s);
    EXPECT_DOUBLE_EQ(s1.replicates[0].cq, 28.0);
    EXPECT_FALSE(s1.replicates[0].removed);
    ASSERT_TRUE(s1.o_mean.has_value());
    EXPECT_DOUBLE_EQ(*s1.o_mean, 25.1);
    ASSERT_TRUE(s1.pko_dcq.has_value());
    EXPECT_NEAR(*s1.pko_dcq, 30.3 - 24.2, 1e-9);
    ASSERT_TRUE(s1.range.has_value());
    EXPECT_EQ(s1.range->min, targets_dmo_etalon_range(KRASEXON2C1213)->min);

    // S2's wells were read, and the check removed them.
    const CellDetails s2 = details.cell(u"S2"_s, KRASEXON2C1213);
    ASSERT_EQ(s2.replicates.size(), 2);
    EXPECT_TRUE(s2.replicates[0].removed && s2.replicates[1].removed);
    EXPECT_FALSE(s2.o_mean.has_value());
}

// A message that names targets but no research sample (a control's failure) is about every
// sample on those targets; one that names other samples or other targets is not.
// Verifies: REQ-WIN-003
TEST(RunDetails, MessagesAboutACellByTheNamesTheyCarry) {
    RunModel model;
    StatusPanes panes;
    output_error_message(
        panes,
        {.error = BAD_PKO_TARGETS_LIST, .targets = u"\"BRAF\""_s, .target_keys = {BRAFC600}});
    output_error_message(panes, {.error = PURE_SAMPLE_RESULT_BY_CPCQ_O,
                                 .samples = u"\"A\", \"B\""_s,
                                 .sample_names = {u"A"_s, u"B"_s}});
    output_error_message(panes, {.error = PURE_SAMPLE_TARGET_PAIR_BY_IPC,
                                 .targets = u"\"K\""_s,
                                 .samples = u"\"C\""_s,
                                 .sample_names = {u"C"_s},
                                 .target_keys = {KRASEXON2C1213}});
    const QStringList texts = [&] {
        QStringList out;
        for (const PaneMessage& m : panes.samples_messages) {
            out.append(m.text);
        }
        return out;
    }();
    ASSERT_EQ(texts.size(), 3);
    const RunDetails details(model, panes);
    const struct {
        QString sample;
        QString target;
        QStringList expected;
    } cases[] = {
        {u"A"_s, BRAFC600, {texts[0], texts[1]}},
        {u"B"_s, KRASEXON2C1213, {texts[1]}},
        {u"C"_s, KRASEXON2C1213, {texts[2]}},
        {u"C"_s, NRASEXON2C1213, {}},
        {u"Z"_s, NRASEXON2C1213, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(details.messages_about(c.sample, c.target), c.expected)
            << c.sample.toStdString() << ' ' << c.target.toStdString();
    }
}

// Verifies: REQ-WIN-003
TEST(PlateLayout, WellsByPositionWithKindsAndTheStageThatRemovedThem) {
    const IpcFailureRun run;
    ASSERT_EQ(run.model.LAST_ERROR, SUCCESS);
    QStringList removed;
    for (const RemovedWell& well : run.model.removed_wells_list) {
        EXPECT_EQ(well.stage, RemovingStage::check_wells_ipc) << well.id.toStdString();
        removed.append(well.id);
    }
    EXPECT_EQ(removed, (QStringList{u"C2"_s, u"D2"_s, u"E2"_s, u"F2"_s}));

    const QList<PlateWell> plate = plate_wells(run.model);
    ASSERT_EQ(plate.size(), PLATE_ROWS * PLATE_COLUMNS);
    const auto at = [&plate](int row, int column) { return plate[row * PLATE_COLUMNS + column]; };
    EXPECT_EQ(at(0, 0).kind, WellKind::pko);     // A1
    EXPECT_EQ(at(4, 0).kind, WellKind::ntc);     // E1
    EXPECT_EQ(at(6, 0).kind, WellKind::sample);  // G1
    EXPECT_EQ(at(6, 0).sample, u"S1"_s);
    EXPECT_EQ(at(2, 1).kind, WellKind::removed);  // C2
    EXPECT_EQ(at(2, 1).removed_by, RemovingStage::check_wells_ipc);
    EXPECT_EQ(at(2, 1).target, TARGET_O);
    EXPECT_DOUBLE_EQ(*at(2, 1).ipc_cq, 255.0);
    EXPECT_EQ(at(7, 11).kind, WellKind::empty);  // H12
}

// Verifies: REQ-WIN-003
TEST(PlateLayout, PositionsOfWellIds) {
    const struct {
        const char16_t* id;
        std::optional<std::pair<int, int>> at;
    } cases[] = {
        {u"A1", std::pair{0, 0}}, {u"a01", std::pair{0, 0}}, {u"H12", std::pair{7, 11}},
        {u"h012", std::nullopt},  {u"I1", std::nullopt},     {u"A13", std::nullopt},
        {u"A0", std::nullopt},    {u"A", std::nullopt},      {u"A1x", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<PlatePosition> got = plate_position(QStringView(c.id));
        ASSERT_EQ(got.has_value(), c.at.has_value()) << QString::fromUtf16(c.id).toStdString();
        if (got) {
            EXPECT_EQ(std::pair(got->row, got->column), *c.at);
        }
    }
}

// The stages still remove the same wells and give the same messages; only the record is new.
// Verifies: REQ-WIN-003
TEST(PlateLayout, EveryExampleRecordsItsLayoutAndLosesNoWellUnaccounted) {
    const struct {
        const char16_t* file;
        ExportLayout layout;
    } cases[] = {
        {u"abi7500_full_plate.txt", ExportLayout::abi7500},
        {u"cfx96_run.csv", ExportLayout::cfx96},
        {u"cfx96_rus_run.csv", ExportLayout::cfx96_russian},
        {u"abi7500_full_plate.rdml", ExportLayout::rdml},
        {u"qc_failure_ntc_contaminated.txt", ExportLayout::abi7500},
    };
    for (const auto& c : cases) {
        RunModel model;
        StatusPanes panes;
        load_file(model, panes, test::example_path(QString::fromUtf16(c.file)));
        EXPECT_EQ(model.export_layout, c.layout) << QString::fromUtf16(c.file).toStdString();
        // Read = kept + removed.
        EXPECT_EQ(qsizetype(model.read_wells.size()),
                  model.d_res.size() + model.removed_wells_list.size())
            << QString::fromUtf16(c.file).toStdString();
    }
}

// Verifies: REQ-WIN-003
TEST(ExportRunInfo, WhatTheLinesAboveTheTableSay) {
    const struct {
        QString text;
        QChar delimiter;
        ExportRunInfo expected;
    } cases[] = {
        {u"* Instrument Type = sds7500\n* Experiment Name = Run 5\r\n"
         u"* Experiment Run End Time = 2024-03-14 16:42\n\n[Results]\nWell\tSample Name\tTarget "
         u"Name\tReporter\tCт\n* Experiment Name = late\n"_s,
         u'\t',
         {u"sds7500"_s, u"Run 5"_s, u"2024-03-14 16:42"_s}},
        {u"Run Started,03/14/2024 10:00:00 UTC,,\nRun Ended,03/14/2024 11:30:00 UTC,,\n"
         u"instrument name,CFX-1\nWell,Fluor,Target,Sample,Cq\n"_s,
         u',',
         {u"CFX-1"_s, QString(), u"03/14/2024 11:30:00 UTC"_s}},
        {u"Well,Fluor,Target,Sample,Cq\nA01,FAM,O,S,20\n"_s, u',', {}},
        {u"* Experiment Name =   \n* Notes = x\n"_s, u'\t', {}},
    };
    for (const auto& c : cases) {
        const ExportRunInfo got = read_export_run_info(c.text, c.delimiter);
        EXPECT_EQ(got.instrument, c.expected.instrument) << c.text.toStdString();
        EXPECT_EQ(got.experiment, c.expected.experiment) << c.text.toStdString();
        EXPECT_EQ(got.run_date, c.expected.run_date) << c.text.toStdString();
    }
}

// Verifies: REQ-WIN-003
TEST(NameMatch, CaseAndLookAlikeLettersOfEitherAlphabet) {
    const struct {
        const char16_t* name;
        const char16_t* typed;
        bool matches;
    } cases[] = {
        {u"Sc-12", u"s\u0441", true},           // typed Cyrillic с for the Latin c
        {u"\u0421\u0410-7", u"ca", true},       // Cyrillic СА found by Latin ca
        {u"\u041D\u041E\u0420", u"hop", true},  // НОР as HOP
        {u"Smith", u"SMI", true},
        {u"\u0416\u0443\u043A", u"\u0436", true},  // Жук by ж
        {u"Sc-12", u"sd", false},
        {u"\u0416\u0443\u043A", u"x", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(name_matches(QStringView(c.name), QStringView(c.typed)), c.matches)
            << QString::fromUtf16(c.name).toStdString() << " / "
            << QString::fromUtf16(c.typed).toStdString();
    }
}

}  // namespace
}  // namespace kt
