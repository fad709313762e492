// Which wells are shown together (picked wells, a sample's wells, the controls of the same
// targets) and the table of those wells: its rows, ΔCq and status, its sorting and its
// tab-separated text, on a loaded run and on made-up rows.
#include "view/well_selection.h"

#include <gtest/gtest.h>

#include "codes/result_codes.h"
#include "ipc_failure_run.h"
#include "model/target_catalogue.h"
#include "support/test_support.h"
#include "view/well_table.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

// Its wells are listed in ipc_failure_run.h.
using LoadedRun = test::IpcFailureRun;

// Verifies: REQ-WIN-004
TEST(WellSelection, PickedWellsSamplesAndTheControlsOfTheirTargets) {
    const LoadedRun run;
    ASSERT_EQ(run.model.LAST_ERROR, SUCCESS) << run.panes.samples.toStdString();
    const RunModel& m = run.model;

    EXPECT_EQ(well_key(u"a02"_s), u"A2"_s);
    EXPECT_EQ(well_key(u"Z9"_s), u"Z9"_s);
    // Row by row: A2 comes before G1.
    EXPECT_EQ(wells_of_samples(m, {u"S1"_s}), (QStringList{u"A2"_s, u"B2"_s, u"G1"_s, u"H1"_s}));
    EXPECT_EQ(wells_of_samples(m, {u"S1"_s, SAMPLE_NTC}),
              (QStringList{u"A2"_s, u"B2"_s, u"E1"_s, u"F1"_s, u"G1"_s, u"H1"_s}));
    EXPECT_TRUE(wells_of_samples(m, {u"S9"_s}).isEmpty());
    EXPECT_EQ(samples_of_wells(m, {u"G1"_s, u"A01"_s, u"C2"_s, u"H1"_s}),
              (QStringList{SAMPLE_PKO, u"S1"_s, u"S2"_s}));

    const struct {
        const char* name;
        QStringList picked;
        QStringList shown;
    } cases[] = {
        {"a KRAS well: the PKO's and NTC's KRAS wells",
         {u"A2"_s},
         {u"A2"_s, u"C1"_s, u"D1"_s, u"F1"_s}},
        {"an O well: their O wells", {u"H1"_s}, {u"H1"_s, u"A1"_s, u"B1"_s, u"E1"_s}},
        {"both targets, written as the file may",
         {u"G01"_s, u"b2"_s},
         {u"B2"_s, u"G1"_s, u"A1"_s, u"B1"_s, u"C1"_s, u"D1"_s, u"E1"_s, u"F1"_s}},
        {"a control picked is not given twice",
         {u"C1"_s, u"A2"_s},
         {u"A2"_s, u"C1"_s, u"D1"_s, u"F1"_s}},
        {"a well the run does not hold", {u"H12"_s, u"X1"_s}, {}},
        {"nothing picked", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wells_with_controls(m, c.picked), c.shown);
    }
}

// Verifies: REQ-WIN-004
TEST(WellTable, RowsGiveEachWellsValuesAndStatus) {
    const LoadedRun run;
    ASSERT_EQ(run.model.LAST_ERROR, SUCCESS);
    const QString kras = targets_names_for_report(KRASEXON2C1213);
    const QString s1_call = run.model.sample_target_result_dict[u"S1"_s][KRASEXON2C1213];
    ASSERT_FALSE(s1_call.isEmpty());
    const QString pko_cell = run.model.qc_tagert_result_dict[SAMPLE_PKO][KRASEXON2C1213];

    const QList<WellRow> rows =
        well_rows(run.model, {u"A2"_s, u"C1"_s, u"F1"_s, u"G1"_s, u"C2"_s, u"H12"_s}, true);
    // Per well and channel: well, sample, target, channel, Cq, ΔCq, status.
    const QList<QStringList> expected{
        // S1's replicate against its mean O of 25.1: the value its call was made on.
        {u"A2"_s, u"S1"_s, kras, FAM, u"28,00"_s, u"2,90"_s, s1_call},
        {u"A2"_s, u"S1"_s, u"IPC"_s, VIC, u"26,20"_s, {}, {}},
        // The PKO's against its own mean O of 24.2.
        {u"C1"_s, SAMPLE_PKO, kras, FAM, u"30,10"_s, u"5,90"_s, pko_cell},
        {u"C1"_s, SAMPLE_PKO, u"IPC"_s, VIC, u"26,74"_s, {}, {}},
        {u"F1"_s,
         SAMPLE_NTC,
         kras,
         FAM,
         {},
         {},
         run.model.qc_tagert_result_dict[SAMPLE_NTC][KRASEXON2C1213]},
        {u"F1"_s, SAMPLE_NTC, u"IPC"_s, VIC, u"27,30"_s, {}, {}},
        // Target O is what ΔCq is taken against: none of its own.
        {u"G1"_s, u"S1"_s, u"O"_s, FAM, u"25,00"_s, {}, {}},
        {u"G1"_s, u"S1"_s, u"IPC"_s, VIC, u"26,00"_s, {}, {}},
        {u"C2"_s,
         u"S2"_s,
         u"O"_s,
         FAM,
         u"25,10"_s,
         {},
         u"Исключена из анализа (проверка внутреннего контроля (IPC))"_s},
        {u"C2"_s,
         u"S2"_s,
         u"IPC"_s,
         VIC,
         {},
         {},
         u"Исключена из анализа (проверка внутреннего контроля (IPC))"_s},
    };
    ASSERT_EQ(rows.size(), expected.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QStringList shown;
        for (int c = 0; c < WELL_COLUMN_COUNT; ++c) {
            shown.append(well_cell_text(rows[i], WellColumn(c)));
        }
        EXPECT_EQ(shown, expected[i]) << i;
        EXPECT_EQ(rows[i].control, is_control_sample(rows[i].sample)) << i;
    }

    // A run whose analysis stopped shows no call, and still the values.
    const QList<WellRow> stopped = well_rows(run.model, {u"A2"_s}, false);
    ASSERT_EQ(stopped.size(), 2);
    EXPECT_TRUE(stopped[0].status.isEmpty());
    EXPECT_EQ(well_cell_text(stopped[0], WellColumn::dcq), u"2,90"_s);
}

WellRow made_up(const QString& well, const QString& sample, std::optional<double> cq,
                std::optional<double> dcq = std::nullopt) {
    return WellRow{well, sample, u"O"_s, FAM, cq, dcq, {}, false};
}

QStringList column_of(const QList<WellRow>& rows, WellColumn column) {
    QStringList out;
    for (const WellRow& row : rows) {
        out.append(well_cell_text(row, column));
    }
    return out;
}

// Verifies: REQ-WIN-004
TEST(WellTable, SortsWellsByPositionNumbersByValueWithTheEmptyLast) {
    const QList<WellRow> rows{made_up(u"A10"_s, u"b"_s, 9.5), made_up(u"B1"_s, u"A"_s, {}),
                              made_up(u"A2"_s, u"C"_s, 30.25), made_up(u"A1"_s, u"a"_s, 10.0),
                              made_up(u"H12"_s, u"Б"_s, 100.0)};
    const struct {
        WellColumn column;
        Qt::SortOrder order;
        WellColumn read;
        QStringList expected;
    } cases[] = {
        {WellColumn::well,
         Qt::AscendingOrder,
         WellColumn::well,
         {u"A1"_s, u"A2"_s, u"A10"_s, u"B1"_s, u"H12"_s}},
        {WellColumn::well,
         Qt::DescendingOrder,
         WellColumn::well,
         {u"H12"_s, u"B1"_s, u"A10"_s, u"A2"_s, u"A1"_s}},
        // 9.5 before 10 and 100, as numbers; the well without a Cq last either way.
        {WellColumn::cq,
         Qt::AscendingOrder,
         WellColumn::well,
         {u"A10"_s, u"A1"_s, u"A2"_s, u"H12"_s, u"B1"_s}},
        {WellColumn::cq,
         Qt::DescendingOrder,
         WellColumn::well,
         {u"H12"_s, u"A2"_s, u"A1"_s, u"A10"_s, u"B1"_s}},
        // Letter case aside, and stably: "A" (B1) before "a" (A1) as they came.
        {WellColumn::sample,
         Qt::AscendingOrder,
         WellColumn::sample,
         {u"A"_s, u"a"_s, u"b"_s, u"C"_s, u"Б"_s}},
        {WellColumn::sample,
         Qt::DescendingOrder,
         WellColumn::sample,
         {u"Б"_s, u"C"_s, u"b"_s, u"A"_s, u"a"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.column) * 10 + int(c.order));
        QList<WellRow> sorted = rows;
        sort_well_rows(sorted, c.column, c.order);
        EXPECT_EQ(column_of(sorted, c.read), c.expected);
    }
    // ΔCq as numbers too, a negative one first.
    QList<WellRow> dcq{made_up(u"A1"_s, u"S"_s, 20.0, 2.0), made_up(u"A2"_s, u"S"_s, 20.0),
                       made_up(u"A3"_s, u"S"_s, 20.0, -1.5), made_up(u"A4"_s, u"S"_s, 20.0, 10.0)};
    sort_well_rows(dcq, WellColumn::dcq, Qt::AscendingOrder);
    EXPECT_EQ(column_of(dcq, WellColumn::dcq),
              (QStringList{u"-1,50"_s, u"2,00"_s, u"10,00"_s, {}}));
}

// Verifies: REQ-WIN-004
TEST(WellTable, TabSeparatedTextKeepsItsColumnsAndNamesAsText) {
    const QList<WellRow> rows{
        made_up(u"A1"_s, u"S1"_s, 28.0, -1.5),
        // A name a spreadsheet would run, and one holding a tab and a line break.
        made_up(u"A2"_s, u"=HYPERLINK(\"x\")"_s, std::nullopt),
        made_up(u"A3"_s, u"a\tb\nc"_s, 31.456),
    };
    const QString tsv = well_rows_tsv(rows);
    const QStringList lines = tsv.split(u"\r\n"_s);
    ASSERT_EQ(lines.size(), 5);  // the header, three rows, the end of the last
    EXPECT_EQ(lines[0], u"Лунка\tОбразец\tМишень\tКанал\tCq\tΔCq\tСтатус"_s);
    EXPECT_EQ(lines[1], u"A1\tS1\tO\tFAM\t28,00\t-1,50\t"_s);
    EXPECT_EQ(lines[2], u"A2\t'=HYPERLINK(\"x\")\tO\tFAM\t\t\t"_s);
    EXPECT_EQ(lines[3], u"A3\ta\u27E8U+0009\u27E9b\u27E8U+000A\u27E9c\tO\tFAM\t31,46\t\t"_s);
    EXPECT_TRUE(lines[4].isEmpty());
    EXPECT_EQ(well_rows_tsv({}), lines[0] + u"\r\n"_s);
}

}  // namespace
}  // namespace kt
