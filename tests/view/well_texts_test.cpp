// What the plate map writes in each well for each choice of the operator, and the full text of
// a well's tooltip.
#include "view/well_texts.h"

#include <gtest/gtest.h>

#include "analysis/pipeline.h"
#include "codes/result_codes.h"
#include "ipc_failure_run.h"
#include "model/target_catalogue.h"
#include "support/test_support.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

// The run of ipc_failure_run.h with its plate.
struct IpcFailureRun : test::IpcFailureRun {
    QList<PlateWell> plate = plate_wells(model);
    const PlateWell& at(int row, int column) const { return plate[row * PLATE_COLUMNS + column]; }
};

// Verifies: REQ-WIN-003
TEST(WellTexts, EachChoiceOfEachKindOfWell) {
    const IpcFailureRun run;
    ASSERT_EQ(run.model.LAST_ERROR, SUCCESS) << run.panes.samples.toStdString();
    const QString pko_o = run.model.qc_tagert_result_dict.value(SAMPLE_PKO).value(TARGET_O);
    ASSERT_EQ(pko_o, QC_DONE);
    const struct {
        int row, column;
        QString sample, target, cq, call;
    } cases[] = {
        // A1, the PKO on O: a control's call is its QC cell.
        {0, 0, u"PKO"_s, u"O"_s, u"24,00"_s, QC_DONE},
        // E1, the NTC without a Cq.
        {4, 0, u"NTC"_s, u"O"_s, u"нет Cq"_s, QC_DONE},
        // G1, S1 on the reference target O: no call of its own.
        {6, 0, u"S1"_s, u"O"_s, u"25,00"_s, QC_NOT_LOADED},
        // A2, S1 on KRAS ex2: the gene over the codons, and the sample's call.
        {0, 1, u"S1"_s, u"KRAS ex2\nc.12, 13"_s, u"28,00"_s, QC_MUT},
        // C2 and E2, removed by the IPC check: marked whatever they show.
        {2, 1, u"✕ S2"_s, u"✕ O"_s, u"✕ 25,10"_s, u"✕ —"_s},
        {4, 1, u"✕ S2"_s, u"✕ KRAS ex2\nc.12, 13"_s, u"✕ 34,00"_s, u"✕ Н/О"_s},
        // H12, empty.
        {7, 11, QString(), QString(), QString(), QString()},
    };
    for (const auto& c : cases) {
        const PlateWell& well = run.at(c.row, c.column);
        const std::string where = plate_position_text(c.row, c.column).toStdString();
        EXPECT_EQ(well_text(well, WellShows::sample), c.sample) << where;
        EXPECT_EQ(well_text(well, WellShows::target), c.target) << where;
        EXPECT_EQ(well_text(well, WellShows::cq), c.cq) << where;
        EXPECT_EQ(well_text(well, WellShows::call), c.call) << where;
    }
}

// Verifies: REQ-WIN-003
TEST(WellTexts, TooltipsGiveTheWholeWell) {
    const IpcFailureRun run;
    const RunDetails details(run.model, run.panes);
    const auto tip = [&](int row, int column) {
        return well_tooltip(run.at(row, column), row, column, true, details);
    };
    EXPECT_EQ(tip(0, 1),
              u"Лунка A2 (Образец)\nОбразец: S1\n"
              u"Мишень: KRAS ex2 (c.12, 13), канал FAM, Cq 28,00\n"
              u"Внутренний контроль IPC: канал VIC, Cq 26,20\nРезультат: M"_s);
    EXPECT_EQ(tip(4, 0),
              u"Лунка E1 (NTC)\nОбразец: NTC\nМишень: O, канал FAM, нет Cq\n"
              u"Внутренний контроль IPC: канал VIC, Cq 27,10\n"
              u"Результат контроля: КП"_s);
    EXPECT_EQ(tip(6, 0),
              u"Лунка G1 (Образец)\nОбразец: S1\nМишень: O, канал FAM, Cq 25,00\n"
              u"Внутренний контроль IPC: канал VIC, Cq 26,00\n"
              u"Результат: не выдаётся по референсной мишени O"_s);
    EXPECT_EQ(tip(7, 11), u"Лунка H12: пустая"_s);
    // A removed well: the check that removed it, then the samples pane's own text about it.
    const QStringList about = details.messages_about(u"S2"_s, TARGET_O);
    ASSERT_FALSE(about.isEmpty());
    EXPECT_EQ(tip(2, 1),
              u"Лунка C2 (Исключена из анализа)\nОбразец: S2\n"
              u"Мишень: O, канал FAM, Cq 25,10\n"
              u"Внутренний контроль IPC: канал VIC, нет Cq\n"
              u"Результат: не выдаётся по референсной мишени O\n"
              u"Исключена из анализа на этапе: проверка внутреннего контроля (IPC)\n\n"_s +
                  about.join(u"\n\n"_s))
        << tip(2, 1).toStdString();
}

// A name with hidden characters, a second channel named HEX, a well id written twice, and
// data that the export excluded with and without a reason.
// Verifies: REQ-WIN-003
TEST(WellTexts, HiddenCharactersChannelsAndExcludedData) {
    PlateWell well;
    well.kind = WellKind::excluded;
    well.ids = {u"A01"_s, u"A1\u200B"_s};
    well.sample = u"Иванова\u2060\u202EА"_s;
    well.target = BRAFC600;
    well.cq = 31.456;
    well.ipc_cq = 255.0;
    well.ipc_channel = u"HEX"_s;
    well.call = QC_REF;
    well.excluded = {{u"A1"_s, well.sample, u"BRAF"_s, u"пузырь"_s},
                     {u"A1"_s, well.sample, u"IPC"_s, QString()}};
    EXPECT_EQ(well_text(well, WellShows::sample), u"Иванова⟨U+2060⟩⟨U+202E⟩А"_s);
    EXPECT_EQ(well_text(well, WellShows::target), u"BRAF\nс.600"_s);
    EXPECT_EQ(well_text(well, WellShows::cq), u"31,46"_s);
    EXPECT_EQ(well_tooltip(well, 0, 0, true, {}),
              u"Лунка A01, A1⟨U+200B⟩ (исключена в программе прибора)\n"
              u"Образец: Иванова⟨U+2060⟩⟨U+202E⟩А\n"
              u"Исключены в программе прибора данные Мишени \"BRAF\": причина \"пузырь\"\n"
              u"Исключены в программе прибора данные Мишени \"IPC\": причина не указана\n"
              u"Мишень: BRAF с.600, канал FAM, Cq 31,46\n"
              u"Внутренний контроль IPC: канал HEX, нет Cq\nРезультат: P"_s)
        << well_tooltip(well, 0, 0, true, {}).toStdString();

    // Excluded whole: nothing read, so the target is the export's own name of it.
    PlateWell unread;
    unread.kind = WellKind::excluded;
    unread.excluded = well.excluded;
    EXPECT_EQ(well_text(unread, WellShows::sample), QC_NOT_LOADED);
    EXPECT_EQ(well_text(unread, WellShows::target), u"BRAF"_s);
    EXPECT_EQ(well_text(unread, WellShows::cq), QC_NOT_LOADED);
    EXPECT_TRUE(
        well_tooltip(unread, 0, 0, true, {})
            .startsWith(u"Лунка A1 (исключена в программе прибора)\nОбразец: не указан\n"_s));
}

// A run whose NTC amplified gives no calls: the samples' wells hold none, the choice of the call
// shows the Cq values as the grid does, and the tooltips say why there is no call.
// Verifies: REQ-WIN-003
TEST(WellTexts, AFailedRunShowsCqValuesInPlaceOfCalls) {
    RunModel model;
    StatusPanes panes;
    load_file(model, panes, test::example_path(u"qc_failure_ntc_contaminated.txt"_s));
    ASSERT_NE(model.LAST_ERROR, SUCCESS);
    const QList<PlateWell> plate = plate_wells(model);
    for (const PlateWell& well : plate) {
        // The controls' QC cells stand: they say why the run failed.
        EXPECT_EQ(well.call.isEmpty(), !is_control_sample(well.sample))
            << well.ids.join(u',').toStdString();
    }
    EXPECT_EQ(well_shows_for_run(WellShows::call, false), WellShows::cq);
    EXPECT_EQ(well_shows_for_run(WellShows::call, true), WellShows::call);
    for (const WellShows other : {WellShows::sample, WellShows::target, WellShows::cq}) {
        EXPECT_EQ(well_shows_for_run(other, false), other);
    }
    const PlateWell& a2 = plate[1];  // the NTC that amplified O
    EXPECT_EQ(well_text(a2, WellShows::cq), u"33,00"_s);
    EXPECT_TRUE(well_tooltip(a2, 0, 1, false, {}).endsWith(u"\nРезультат контроля: Н/О"_s));
    const PlateWell& a3 = plate[2];  // S01 on O
    EXPECT_TRUE(well_tooltip(a3, 0, 2, false, {})
                    .endsWith(u"\nРезультат: не выдаётся, анализ запуска не пройден"_s));
}

}  // namespace
}  // namespace kt
