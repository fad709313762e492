/*
 * Feeds small comma-delimited exports to the reader and checks the result code, the value or
 * target list that comes with it, the warnings and the RunModel left behind. Most tests hand a
 * header and a few rows to read_lines, while fixtures go through read_fixture and single cells
 * straight to read_cq. The expected codes follow the order of a read: a header must be accepted,
 * data lines are judged until one is fatal, bad targets are reported after the last line, and
 * consolidation comes last. A test therefore reaches a stage by giving input that passes the
 * earlier ones, often by adding one odd line to good_rows.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <clocale>
#include <cmath>
#include <limits>

#include "codes/result_codes.h"
#include "import/cq_value.h"
#include "model/target_catalogue.h"
#include "support/read_helpers.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

using test::read_fixture;
using test::read_lines;
using test::ReadOutcome;

// Sets the field order of the rows in most tests, well, dye, target, sample, Cq, and the width of
// five that data lines are held to. An unquoted decimal comma in a row makes a sixth field.
const QString HEADER = u"Well,Fluor,Target,Sample,Cq"_s;

// A plate that loads: PKO, NTC and one sample on targets O and KRAS exon 2.
QStringList good_rows() {
    // Twelve rows make six wells, since a well needs both a FAM and a VIC row to pass. The empty
    // FAM Cq of the two NTC wells reads as 255. Tests append one line to these rows and expect
    // SUCCESS when it is skipped, so a change here must keep the plate passing.
    return {
        u"A1,FAM,O,PKO,24"_s,      u"A1,VIC,IPC,PKO,26"_s,     u"A2,FAM,KRAS1213,PKO,31"_s,
        u"A2,VIC,IPC,PKO,26"_s,    u"B1,FAM,O,NTC,"_s,         u"B1,VIC,IPC,NTC,27"_s,
        u"B2,FAM,KRAS1213,NTC,"_s, u"B2,VIC,IPC,NTC,27"_s,     u"C1,FAM,O,S1,25"_s,
        u"C1,VIC,IPC,S1,26"_s,     u"C2,FAM,KRAS1213,S1,29"_s, u"C2,VIC,IPC,S1,26"_s,
    };
}

// Verifies: REQ-IMP-001
TEST(ExportReader, ReadsEachLayoutFromItsFixture) {
    // One entry per layout. pko_well is the PKO well that carries the research target on FAM, not
    // the one with target O, and its id is spelled as that layout writes it: A02 in one fixture,
    // A2 in the others.
    struct Expected {
        QString fixture;
        QString pko_well;
        QString research_target;
        QString sample;
        double sample_research_cq;
        int wells;
    };
    const QString obrazets = u"\u041E\u0431\u0440\u0430\u0437\u0435\u0446 1"_s;  // Образец 1
    const Expected cases[] = {
        {u"import/abi7500_plate.txt"_s, u"A2"_s, KRASEXON2C1213, u"S1"_s, 29.3, 8},
        {u"import/cfx96_plate.csv"_s, u"A02"_s, NRASEXON3C5961, u"S1"_s, 28.0, 8},
        {u"import/cfx96_rus_plate.csv"_s, u"A2"_s, BRAFC600, obrazets, 29.9, 12},
    };
    for (const Expected& e : cases) {
        SCOPED_TRACE(e.fixture.toStdString());
        const ReadOutcome out = read_fixture(e.fixture);
        EXPECT_EQ(out.result.error, SUCCESS);
        EXPECT_TRUE(out.warnings.empty());
        EXPECT_EQ(out.model.d_res.size(), e.wells);
        EXPECT_TRUE(out.model.fam_targets_set.contains(TARGET_O));
        EXPECT_TRUE(out.model.fam_targets_set.contains(e.research_target));
        EXPECT_TRUE(out.model.all_samples_set.contains(e.sample));
        const WellRecord* pko = out.model.d_res.find(e.pko_well);
        // An ASSERT, because the lines below dereference the pointer and a missing well would
        // crash the test instead of failing it.
        ASSERT_NE(pko, nullptr);
        EXPECT_EQ(pko->SAMPLE, SAMPLE_PKO);
        EXPECT_EQ(pko->FAM->target, e.research_target);
        EXPECT_EQ(pko->VIC->target, TARGET_IPC);
        // The NTC has no Cq on FAM in any layout.
        for (const auto& [id, well] : out.model.d_res) {
            // 255.0 is what read_cq gives for an empty or "Undetermined" cell, so this shows that
            // the missing value was stored as such and did not stop the read.
            if (well.SAMPLE == SAMPLE_NTC) {
                EXPECT_EQ(well.FAM->cq, 255.0) << id.toStdString();
            }
        }
        // SUCCESS above speaks of the load alone: the sample's research target still stands at
        // QC_FAILURE after the read.
        EXPECT_EQ(out.model.sample_target_result_dict[e.sample][e.research_target], QC_FAILURE);
        EXPECT_EQ(out.model.HEX, VIC);
    }
    // The layout's own Cq title and its decimal values reach the store.
    const ReadOutcome abi = read_fixture(u"import/abi7500_plate.txt"_s);
    EXPECT_DOUBLE_EQ(abi.model.d_res.find(u"C2"_s)->FAM->cq, 29.3);
    EXPECT_DOUBLE_EQ(abi.model.d_res.find(u"C2"_s)->VIC->cq, 26.3);
}

// Verifies: REQ-IMP-001
TEST(ExportReader, RecognisesHeaderLines) {
    // With no data row after it, an accepted header ends in the consolidation's 500;
    // a file without an accepted header ends in 52.
    const struct {
        const char* name;
        // Columns found in one marked candidate carry over to the next. "x,Reporter,y,z,Cq" is
        // marked by Reporter and leaves Cq at index 4, so the following line, which has no Cq
        // title, completes the set. With "w" in place of Reporter the line is unmarked, its Cq
        // position is not kept and no header is accepted.
        QStringList lines;
        int error;
    } cases[] = {
        {"dye title Reporter", {u"Well,Sample Name,Target Name,Reporter,Cq"_s}, QC_COMMON_ERROR},
        {"dye title Fluor", {u"Well,Fluor,Target,Sample,Cq"_s}, QC_COMMON_ERROR},
        {"well title Лунка",
         {u"\u041B\u0443\u043D\u043A\u0430,\u0424\u043B\u0443\u043E\u0440,\u041C\u0438\u0448\u0435"
          u"\u043D\u044C,\u041F\u0440\u043E\u0431\u0430,Cq"_s},
         QC_COMMON_ERROR},
        {"valid titles without a layout marker",
         {u"Well,\u0424\u043B\u0443\u043E\u0440,Target,Sample,Cq"_s},
         NO_ALL_FIELDS_OR_WRONG_FILE_ERROR},
        {"Ct with Latin t", {u"Well,Fluor,Target,Sample,Ct"_s}, NO_ALL_FIELDS_OR_WRONG_FILE_ERROR},
        {"Cт with Cyrillic т", {u"Well,Fluor,Target,Sample,C\u0442"_s}, QC_COMMON_ERROR},
        {"CÑ", {u"Well,Fluor,Target,Sample,C\u00D1"_s}, QC_COMMON_ERROR},
        {"CС with Cyrillic С", {u"Well,Fluor,Target,Sample,C\u0421"_s}, QC_COMMON_ERROR},
        {"quoted cells", {u"\"Well\",\"Fluor\",\"Target\",\"Sample\",\"Cq\""_s}, QC_COMMON_ERROR},
        {"spelling variants", {u"well,REPORTER,target_name,SAMPLE NAME,cq"_s}, QC_COMMON_ERROR},
        {"byte-order mark and vertical tabs",
         {u"\uFEFFWell,Fl\vuor,Target,Sample,Cq\v"_s},
         QC_COMMON_ERROR},
        {"fewer than five fields",
         {u"Well,Fluor,Target,Sample Cq"_s},
         NO_ALL_FIELDS_OR_WRONG_FILE_ERROR},
        {"preamble lines first",
         {u"* Experiment = plate"_s, u"a,b,c,d,e,f"_s, QString(), u"Well,Fluor,Target,Sample,Cq"_s},
         QC_COMMON_ERROR},
        {"header split over two marked lines",
         {u"x,Reporter,y,z,Cq"_s, u"Well,Sample Name,Target Name,Reporter,Notes"_s},
         QC_COMMON_ERROR},
        {"an unmarked line leaves no positions",
         {u"x,y,z,w,Cq"_s, u"Well,Sample Name,Target Name,Reporter,Notes"_s},
         NO_ALL_FIELDS_OR_WRONG_FILE_ERROR},
        {"tab-delimited header read with commas",
         {u"Well\tFluor\tTarget\tSample\tCq"_s},
         NO_ALL_FIELDS_OR_WRONG_FILE_ERROR},
        {"empty file", {}, NO_ALL_FIELDS_OR_WRONG_FILE_ERROR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadOutcome out = read_lines(c.lines);
        EXPECT_EQ(out.result.error, c.error);
    }
}

// Verifies: REQ-IMP-001
TEST(ExportReader, MissingHeaderNamesTheFiveRequiredColumns) {
    // Latin "Ct" is not a Cq title, so the header is refused and the good row under it is not
    // stored.
    const ReadOutcome out = read_lines({u"Well,Fluor,Target,Sample,Ct"_s, u"A1,FAM,O,PKO,20"_s});
    EXPECT_EQ(out.result.error, NO_ALL_FIELDS_OR_WRONG_FILE_ERROR);
    // The text gives the Russian title and the English one for each column. Its last alternative
    // is spelled with the Cyrillic т, the form that RecognisesHeaderLines shows to be accepted.
    EXPECT_EQ(out.result.value,
              u"\"\u041B\u0443\u043D\u043A\u0430\" (Well), "
              u"\"\u0424\u043B\u0443\u043E\u0440\u043E\u0444\u043E\u0440\" (Fluorophore/Reporter), "
              u"\"\u0418\u043C\u044F \u043F\u0440\u043E\u0431\u044B\" (Sample Name), "
              u"\"\u0418\u043C\u044F \u043C\u0438\u0448\u0435\u043D\u0438\" (Target Name), "
              u"\"Cq\"/\"C\u0442\""_s);
    EXPECT_TRUE(out.model.d_res.empty());
}

// Verifies: REQ-IMP-001
TEST(ExportReader, ColumnPositionsComeFromTheHeader) {
    // Two target columns: the later one is read.
    ReadOutcome out = read_lines({u"Well,Fluor,Target,Sample,Cq,Target"_s,
                                  u"A1,FAM,BRAFC600,PKO,20,O"_s, u"A1,VIC,BRAFC600,PKO,20,IPC"_s});
    // Target stands at index 2 and again at index 5. Index 2 holds BRAFC600 in both rows, so
    // reading O proves that the later column won.
    EXPECT_EQ(out.model.d_res.find(u"A1"_s)->FAM->target, TARGET_O);

    // Cq position from the first marked candidate, field count from the second.
    out =
        read_lines({u"x,Reporter,y,z,Cq"_s, u"Well,Sample Name,Target Name,Reporter,Notes"_s,
                    u"A1,PKO,O,FAM,21.5"_s, u"A1,PKO,IPC,VIC,26"_s, u"A1,PKO,O,FAM,21.5,extra"_s});
    // The third row has six fields against the header's five and names a plate well on FAM, so it
    // ends the read with an error. A1 was stored before that and stays.
    ASSERT_NE(out.model.d_res.find(u"A1"_s), nullptr);
    EXPECT_EQ(out.model.d_res.find(u"A1"_s)->FAM->cq, 21.5);

    // A position left by a wider candidate lies beyond the accepted line's fields.
    out = read_lines({u"a,b,c,d,e,f,Reporter,Cq"_s, u"Well,Sample,Target,Reporter,Notes"_s,
                      u"A1,PKO,O,FAM,x"_s});
    // The first line puts Cq at index 7, and the second, accepted with five fields, has no Cq
    // title to replace it. The data row ends at index 4, so there is no cell to read.
    EXPECT_EQ(out.result.error, DATAFILE_LOAD_ERROR);
    // ...which only matters once a data line of the accepted width comes; a shorter line is
    // judged by its well and dye alone.
    out = read_lines({u"a,b,c,d,e,f,Reporter,Cq"_s, u"Well,Sample,Target,Reporter,Notes"_s,
                      u"Total,PKO,O,FAM"_s});
    // "Total" is no plate position, so the four-field line is skipped before the Cq position is
    // used. The read then reaches consolidation with no rows.
    EXPECT_EQ(out.result.error, QC_COMMON_ERROR);
}

// Verifies: REQ-IMP-004
TEST(ExportReader, ChecksWellIds) {
    const struct {
        QString id;
        // A valid id is a letter A to H in either case and a column 1 to 12, with one leading zero
        // allowed before a single digit: A01 passes, A012 does not. Outer spaces are trimmed, the
        // no-break space included, but inner spaces and quotes are not removed, although quoted
        // header titles are accepted.
        bool valid;
    } cases[] = {
        {u"A1"_s, true},
        {u"a1"_s, true},
        {u"A01"_s, true},
        {u"H12"_s, true},
        {u"h09"_s, true},
        {u"C10"_s, true},
        {u" B3\u00A0"_s, true},
        {u"A0"_s, false},
        {u"A00"_s, false},
        {u"A13"_s, false},
        {u"I1"_s, false},
        {u"A1B"_s, false},
        {u"\"A1\""_s, false},
        {u"A 1"_s, false},
        {u"A012"_s, false},
        {QString(), false},
        {u"\uFF21\uFF11"_s, false},  // fullwidth A1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        const ReadOutcome out = read_lines({HEADER, c.id + u",FAM,O,S1,20"_s});
        // The trimmed text is both the key of a stored well and the value reported for a bad id.
        const QString trimmed = c.id.trimmed();
        if (c.valid) {
            // SUCCESS cannot be expected here: the single FAM row leaves the well without VIC, so
            // a valid id still fails at a later stage.
            EXPECT_NE(out.result.error, WRONG_WELL_ID_READ_ERROR);
            EXPECT_TRUE(out.model.d_res.contains(trimmed));
        } else {
            EXPECT_EQ(out.result.error, WRONG_WELL_ID_READ_ERROR);
            EXPECT_EQ(out.result.value, trimmed);
        }
    }
}

// Verifies: REQ-IMP-001
TEST(ExportReader, WellIdsAreKeyedAsWritten) {
    const ReadOutcome out =
        read_lines({HEADER, u"A1,FAM,O,S1,20"_s, u"a1,FAM,O,S2,21"_s, u"A01,FAM,O,S3,22"_s});
    // Three spellings of one position make three wells. The keys come in file order; sorted, A01
    // would stand first.
    EXPECT_EQ(out.model.d_res.keys(), (QStringList{u"A1"_s, u"a1"_s, u"A01"_s}));
    // None of the three wells has a VIC row, and the first one stored is the one named.
    EXPECT_EQ(out.result.error, NO_CHANNEL_FOUND_ERROR);
    EXPECT_EQ(out.result.value, u"A1"_s);
}

// Verifies: REQ-IMP-001, REQ-IMP-004
TEST(ExportReader, TakesDyesFamAndVicInAnyLetterCase) {
    const ReadOutcome out = read_lines({HEADER, u"A1,fam,O,S1,20"_s, u"A1,vic,IPC,S1,26"_s,
                                        u"A1,ROX,O,S1,99"_s, u"A2,Cy5,O,S1,20"_s});
    const WellRecord* a1 = out.model.d_res.find(u"A1"_s);
    ASSERT_NE(a1, nullptr);
    // The ROX row of the same well carries a Cq of 99, which must not replace the FAM value of 20.
    EXPECT_EQ(a1->FAM->cq, 20.0);
    ASSERT_TRUE(a1->VIC.has_value());
    EXPECT_EQ(a1->VIC->target, TARGET_IPC);
    EXPECT_EQ(a1->VIC->cq, 26.0);
    // A well seen only on an unread dye gets no record at all.
    EXPECT_FALSE(out.model.d_res.contains(u"A2"_s));
}

// Verifies: REQ-IMP-003
TEST(ExportReader, ReadsCqCells) {
    const struct {
        QString cell;
        // Two outcomes must stay apart: 255.0 means the cell says there is no Cq, while nullopt
        // means the cell cannot be read and makes the row fatal. A magnitude too small for a
        // double reads as 0.0, as does a zero mantissa with a huge exponent; only a real overflow
        // is unreadable.
        std::optional<double> cq;
    } cases[] = {
        {QString(), 255.0},
        {u"NaN"_s, 255.0},
        {u"nan"_s, 255.0},
        {u"Undetermined"_s, 255.0},
        {u"UNDETERMINED"_s, 255.0},
        {u"n/a"_s, 255.0},
        {u"31,25"_s, 31.25},
        {u"31.25"_s, 31.25},
        {u"+3"_s, 3.0},
        {u"-3.5"_s, -3.5},
        {u"5."_s, 5.0},
        {u".5"_s, 0.5},
        {u",5"_s, 0.5},
        {u"1e1"_s, 10.0},
        {u"2.5E-1"_s, 0.25},
        // Beyond the range of a double: unreadable, never an infinity.
        {u"1e400"_s, std::nullopt},
        {u"-1e400"_s, std::nullopt},
        {u"1e999"_s, std::nullopt},
        {u"-1,8e308"_s, std::nullopt},
        {u"1.7e308"_s, 1.7e308},
        {u"1e-999"_s, 0.0},
        {u"0.0000e999"_s, 0.0},
        {u"31.2.5"_s, std::nullopt},
        {u"31,2,5"_s, std::nullopt},
        {u"."_s, std::nullopt},
        {u"e5"_s, std::nullopt},
        {u"1e"_s, std::nullopt},
        {u"1e+"_s, std::nullopt},
        {u"+-1"_s, std::nullopt},
        {u"1 000"_s, std::nullopt},
        {u"inf"_s, std::nullopt},
        {u"0x1A"_s, std::nullopt},
        {u"1_000"_s, std::nullopt},
        {u"abc"_s, std::nullopt},
        {u"N/A/"_s, std::nullopt},
        {u"\u0661\u0662"_s, std::nullopt},  // Arabic-Indic digits
        {u"\uFF11\uFF12"_s, std::nullopt},  // fullwidth digits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell.toStdString());
        // Compares exactly, without a tolerance, so an empty optional and a value cannot be
        // confused.
        EXPECT_EQ(read_cq(c.cell), c.cq);
    }
}

// Verifies: REQ-IMP-003
TEST(ExportReader, CqReadingIgnoresTheProcessLocale) {
    // These tests run under the Russian locale (a comma for the decimal point); the C
    // locale here would let a reading that follows the locale pass unnoticed.
    EXPECT_EQ(QLocale::system().name(), u"ru_RU"_s);
    // The empty name selects the locale set in the environment.
    const char* const locales[] = {"", "ru_RU.UTF-8", "de_DE.UTF-8", "ru_RU", "de_DE"};
    // With nullptr, setlocale only reports the current locale. The name is copied into a string
    // because later calls may overwrite the buffer it points to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    bool any = false;
    for (const char* name : locales) {
        // A null return means this locale is not installed; the current one then stays in force,
        // so checking under it would prove nothing.
        if (std::setlocale(LC_ALL, name) == nullptr) {
            continue;
        }
        any = true;
        EXPECT_EQ(read_cq(u"31.25"_s), 31.25) << name;
        EXPECT_EQ(read_cq(u"31,25"_s), 31.25) << name;
        // A German reading would give 1234.5. Here point and comma both count as decimal
        // separators, and two of them make the cell unreadable.
        EXPECT_EQ(read_cq(u"1.234,5"_s), std::nullopt) << name;
    }
    // The C locale belongs to the whole process, so it is put back before GTEST_SKIP can leave the
    // function; otherwise later tests would inherit it.
    std::setlocale(LC_ALL, previous.c_str());
    if (!any) {
        GTEST_SKIP() << "no Russian or German locale installed";
    }
}

// Verifies: REQ-IMP-004
TEST(ExportReader, RowChecksRunInTheirOrder) {
    const struct {
        const char* name;
        QString row;
        int error;  // 0: the row stops nothing
        // A bad Cq reports the well id as written, a1, while an empty target reports it
        // upper-cased, A1. The EGFR row shows that the Cq is checked before the target name: with
        // x1 as its Cq it fails instead of being dropped.
        QString value;
    } cases[] = {
        {"bad well id before a bad Cq", u"A13,FAM,O,S1,x"_s, WRONG_WELL_ID_READ_ERROR, u"A13"_s},
        {"bad well id on a skipped dye", u"A13,ROX,O,S1,20"_s, WRONG_WELL_ID_READ_ERROR, u"A13"_s},
        {"other dye skips a bad Cq", u"A1,ROX,O,S1,x"_s, 0, {}},
        {"bad Cq before an empty target", u"a1,FAM,,S1,x"_s, WRONG_CQ_READED_ERROR, u"a1"_s},
        {"empty target names the id upper-cased", u"a1,VIC,,S1,26"_s, TARGET_NAME_EMPTY_ERROR,
         u"A1"_s},
        {"empty target with no Cq", u"b2,FAM, ,S1,"_s, TARGET_NAME_EMPTY_ERROR, u"B2"_s},
        {"unknown target is dropped", u"A1,FAM,EGFR,S1,x1"_s, WRONG_CQ_READED_ERROR, u"A1"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The A13 line is a stop behind the row under test: if that row is passed over, the read
        // goes on and fails there.
        const ReadOutcome out = read_lines({HEADER, c.row, u"A13,FAM,O,S1,20"_s});
        if (c.error == 0) {
            // The row was passed over and the next one decides.
            EXPECT_EQ(out.result.error, WRONG_WELL_ID_READ_ERROR);
            // Being passed over also means that nothing of the row was stored.
            EXPECT_TRUE(out.model.d_res.empty());
        } else {
            EXPECT_EQ(out.result.error, c.error);
            EXPECT_EQ(out.result.value, c.value);
        }
    }
}

// Verifies: REQ-IMP-001
TEST(ExportReader, FatalRowKeepsWhatWasStoredBeforeIt) {
    const ReadOutcome out =
        read_lines({HEADER, u"A1,FAM,O,S1,20"_s, u"A2,FAM,O,S2,oops"_s, u"A3,FAM,O,S3,20"_s});
    EXPECT_EQ(out.result.error, WRONG_CQ_READED_ERROR);
    // A2 stops the read at its bad Cq, so neither A2 nor the valid A3 after it is stored.
    EXPECT_EQ(out.model.d_res.keys(), QStringList{u"A1"_s});
}

// Verifies: REQ-IMP-001
TEST(ExportReader, SkipsLinesOfAnotherWidthUnlessTheyAreAWellsRow) {
    const struct {
        const char* name;
        QString line;
        // A line of the wrong width is fatal when its first field is a plate position and its dye
        // is FAM or VIC, because a skip would silently lose a measurement. In "c1,FAM,O,S1,28,70"
        // the Cq 28,70 was split in two, giving six fields. Lines without such a well and dye
        // count as footers or notes and are skipped.
        int error;  // 0: skipped
        std::optional<QString> value;
    } cases[] = {
        {"blank line", QString(), 0, std::nullopt},
        {"summary line", u"Summary,1"_s, 0, std::nullopt},
        {"footer too short for the dye", u"A1"_s, 0, std::nullopt},
        {"not a plate position", u"Z9,FAM,O,PKO"_s, 0, std::nullopt},
        {"another dye", u"A1,ROX,O,PKO,24,70"_s, 0, std::nullopt},
        {"quoted well id", u"\"A1\",FAM,O,PKO,24,70"_s, 0, std::nullopt},
        {"decimal comma split the Cq", u"c1,FAM,O,S1,28,70"_s, WRONG_CQ_READED_ERROR, u"c1"_s},
        {"second channel, spaces", u" A01 , vic ,IPC,S1,26,5"_s, WRONG_CQ_READED_ERROR, u"A01"_s},
        {"row cut short", u"H12,FAM,O"_s, WRONG_CQ_READED_ERROR, u"H12"_s},
        {"extra field, whole Cq", u"A1,FAM,O,PKO,24,extra"_s, WRONG_CQ_READED_ERROR, u"A1"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines = {HEADER};
        // The odd line comes after a complete plate, so a skip shows as SUCCESS and a stop as the
        // line's own code.
        lines << good_rows() << c.line;
        const ReadOutcome out = read_lines(lines);
        EXPECT_EQ(out.result.error, c.error == 0 ? SUCCESS : c.error);
        EXPECT_EQ(out.result.value, c.value);
    }
}

// Verifies: REQ-IMP-001
TEST(ExportReader, AMisshapenWellRowStopsTheReadInFileOrder) {
    // A bad well id before it gives its own code; rows before it stay stored.
    EXPECT_EQ(read_lines({HEADER, u"A13,FAM,O,S1,20"_s, u"A1,FAM,O,S1,28,7"_s}).result.error,
              WRONG_WELL_ID_READ_ERROR);
    const ReadOutcome out =
        read_lines({HEADER, u"A1,FAM,O,S1,20"_s, u"A2,FAM,O,S1,28,7"_s, u"A13,FAM,O,S1,20"_s});
    EXPECT_EQ(out.result.error, WRONG_CQ_READED_ERROR);
    EXPECT_EQ(out.result.value, u"A2"_s);
    // The misshapen A2 row ends the read: it is not stored itself, and the bad id A13 behind it is
    // not reached.
    EXPECT_EQ(out.model.d_res.keys(), QStringList{u"A1"_s});
}

// Verifies: REQ-IMP-005
TEST(ExportReader, NormalisesSamplesAndKeepsTheFirstName) {
    const ReadOutcome out = read_lines({
        HEADER, u"A1,FAM,O,ntc,20"_s,
        u"A1,VIC,IPC,Pko,26"_s,  // second row of the well: its name does not rename it
        u"A2,FAM,O,NTC1,20"_s, u"A3,FAM,O,PKO-2,20"_s, u"A4,FAM,O, \u00A0,20"_s,
        u"A5,FAM,EGFR,,20"_s,  // dropped: touches no set
        u"A6,FAM,O,S6,20"_s,
        u"A6,FAM,O,S6,30"_s,  // repeated row replaces the entry
    });
    const RunModel& m = out.model;
    // The first row names the well. "ntc" in lower case becomes the standard NTC name, and the
    // later "Pko" does not change it.
    EXPECT_EQ(m.d_res.find(u"A1"_s)->SAMPLE, SAMPLE_NTC);
    // Only a whole name is normalised: NTC1 and PKO-2 remain ordinary samples.
    EXPECT_EQ(m.d_res.find(u"A2"_s)->SAMPLE, u"NTC1"_s);
    EXPECT_EQ(m.d_res.find(u"A3"_s)->SAMPLE, u"PKO-2"_s);
    // A space and a no-break space trim to an empty name. The well is stored all the same, but the
    // name is left out of all_samples_set below.
    EXPECT_EQ(m.d_res.find(u"A4"_s)->SAMPLE, QString());
    EXPECT_FALSE(m.d_res.contains(u"A5"_s));
    EXPECT_EQ(m.d_res.find(u"A6"_s)->FAM->cq, 30.0);
    // PKO is in the set although no well bears that name: the second row of A1 added it without
    // renaming the well.
    EXPECT_EQ(m.all_samples_set,
              (SampleSet{SAMPLE_NTC, SAMPLE_PKO, u"NTC1"_s, u"PKO-2"_s, u"S6"_s}));
    // The dropped EGFR row still counts at the end, where its unknown target fails the read.
    EXPECT_EQ(out.result.error, WRONG_TARGET_FOUND_ERROR);
}

// Verifies: REQ-IMP-004
TEST(ExportReader, UnknownTargetNamesFailAfterTheLastLine) {
    QStringList lines = {HEADER};
    lines << good_rows() << u"D1,FAM, EGFR ex19 ,S2,20"_s << u"D2,FAM,ALK,S2,20"_s
          << u"D3,FAM,ALK,S2,20"_s << u"D4,VIC,O,S2,20"_s;  // also a wrong channel
    const ReadOutcome out = read_lines(lines);
    EXPECT_EQ(out.result.error, WRONG_TARGET_FOUND_ERROR);
    // Splitting at commas works because neither name holds one; a label such as "KRAS EX2 (C.12,
    // 13)" would be cut in two.
    const QStringList names = out.result.targets->split(u',');
    // Compared as sets, so the order of the names is left open. The spaces around "EGFR ex19" are
    // gone.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()),
              (QSet<QString>{u"\"EGFR ex19\""_s, u"\"ALK\""_s}));
    // No warnings and no QC results: the read ended before consolidation. D4 was on the wrong
    // channel too, but unknown names are reported first.
    EXPECT_TRUE(out.warnings.empty());
    EXPECT_TRUE(out.model.qc_tagert_result_dict.isEmpty());
}

// Verifies: REQ-IMP-004
TEST(ExportReader, TargetsOnTheWrongChannelFailAfterTheLastLine) {
    QStringList lines = {HEADER};
    lines << u"D1,VIC,O,S2,20"_s << good_rows() << u"D2,FAM,IPC,S2,20"_s
          << u"D3,VIC,KRAS ex2,S2,20"_s;
    const ReadOutcome out = read_lines(lines);
    EXPECT_EQ(out.result.error, WRONG_CHANNEL_FOR_TARGET_FOUND_ERROR);
    // FAM takes O and the research targets, VIC takes IPC. The list holds upper-cased labels in
    // sorted order, not file order, which would put O from D1 first.
    EXPECT_EQ(out.result.targets, u"\"IPC\", \"KRAS EX2 (C.12, 13)\", \"O\""_s);
    // The rows are stored all the same.
    EXPECT_EQ(out.model.d_res.find(u"D2"_s)->FAM->target, TARGET_IPC);
    EXPECT_TRUE(out.model.fam_targets_set.contains(TARGET_IPC));

    const ReadOutcome cyrillic = read_lines({HEADER, u"A1,VIC,BRAFC600,S1,20"_s});
    EXPECT_EQ(cyrillic.result.targets, u"\"BRAF \u0421.600\""_s);  // label's с upper-cased
}

// Verifies: REQ-IMP-001, REQ-IMP-006
TEST(ExportReader, HeaderWithoutUsableRowsFailsInConsolidation) {
    const ReadOutcome out = read_lines({HEADER, u"A1,ROX,O,S1,20"_s, QString(), u"Total,FAM,O"_s});
    EXPECT_EQ(out.result.error, QC_COMMON_ERROR);
    // Both warnings are raised before the common error is returned: without rows there are neither
    // targets nor controls.
    EXPECT_EQ(out.warning_codes(),
              (std::vector<int>{TOO_FEW_TARGETS_LOADED_ERROR, NO_NTC_PKO_FOUND_ERROR}));
    // The text names O and the analysed DNA region, as neither was loaded.
    EXPECT_EQ(out.warnings[0].values,
              u"\"O\" \u0438/\u0438\u043B\u0438 \u043F\u043E "
              u"\u0430\u043D\u0430\u043B\u0438\u0437\u0438\u0440\u0443"
              u"\u0435\u043C\u043E\u043C\u0443 \u0443\u0447\u0430\u0441"
              u"\u0442\u043A\u0443 \u0414\u041D\u041A"_s);
}

// Verifies: REQ-IMP-001, REQ-MSG-001
TEST(ExportReader, PanesReceiveTheWarningsOfTheRead) {
    StatusPanes panes;
    RunModel model;
    QStringList lines = {HEADER};
    for (const QString& row : good_rows()) {
        // Drops the four NTC rows, leaving the four wells of PKO and S1.
        if (!row.contains(u"NTC"_s)) {
            lines << row;
        }
    }
    // A missing NTC is a warning and not a failure: the read still succeeds, sets the flag checked
    // below and writes to the panes.
    EXPECT_EQ(tolvane_csv_reader(model, pane_sink(panes), test::views_of(lines)).error, SUCCESS);
    EXPECT_TRUE(model.NO_NTC_OCCURRED);
    StatusPanes expected;
    // The expected text is produced by sending the same code to fresh panes, so the wording is not
    // repeated here. The check that qc is not empty keeps two blank panes from passing as equal.
    output_error_message(expected, StageResult{.error = NO_NTC_FOUND_ERROR});
    EXPECT_FALSE(expected.qc.isEmpty());
    EXPECT_EQ(panes.samples, expected.samples);
    EXPECT_EQ(panes.qc, expected.qc);
}

// Size limits: each must stay linear in the size of the file.
// Verifies: REQ-IMP-009
TEST(ExportReader, ReadsAFiftyMegabyteLine) {
    const QByteArray huge(50 * 1024 * 1024, ',');
    // As a header candidate before the header...
    std::optional<QString> text = decode_export(huge + "\nWell,Fluor,Target,Sample,Cq\n");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(read_lines(split_export_lines(*text)).result.error, QC_COMMON_ERROR);
    // Frees the decoded text, about 100 MiB at two bytes a character, before the next large input
    // is built.
    text.reset();
    // ...and as a data line after it, made of short fields.
    const QByteArray fields = QByteArray("Aa,").repeated(50 * 1024 * 1024 / 3);
    text = decode_export("Well,Fluor,Target,Sample,Cq\n" + fields + "\n");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(read_lines(split_export_lines(*text)).result.error, QC_COMMON_ERROR);
    // Without a header line the same fields are just a candidate that is not accepted.
    text = decode_export(fields + "\n");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(read_lines(split_export_lines(*text)).result.error,
              NO_ALL_FIELDS_OR_WRONG_FILE_ERROR);
}

// Verifies: REQ-IMP-009
TEST(ExportReader, ReadsAHeaderOfTenThousandFields) {
    // 9995 filler titles and the five real ones make ten thousand fields, with Well at index 9995.
    const QString filler = u"Notes,"_s.repeated(9995);
    const QString empty_filler = u","_s.repeated(9995);
    QStringList lines = {filler + HEADER};
    for (const QString& row : good_rows()) {
        // The same number of empty fields in front of each row keeps its cells under their titles
        // and its width equal to the header's; otherwise the rows would be judged as lines of
        // another width.
        lines << empty_filler + row;
    }
    const ReadOutcome out = read_lines(lines);
    EXPECT_EQ(out.result.error, SUCCESS);
    // Twelve rows, two channels to a well.
    EXPECT_EQ(out.model.d_res.size(), 6);
}

}  // namespace
}  // namespace kt
