// Large and hostile files through the whole load: each must end with a definite result code.
// The files are generated here, in a temporary folder.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QTemporaryDir>

#include "analysis/pipeline.h"
#include "codes/result_codes.h"
#include "support/export_builder.h"
#include "support/load_outcome.h"
#include "support/test_support.h"

using namespace kt;
using namespace Qt::StringLiterals;

namespace {

constexpr int MANY_ROWS = 100'000;

using Row = test::ExportRow;
using test::abi_header_row;

QByteArray line(const Row& row, char delimiter = '\t') {
    return test::export_line(row, delimiter);
}

const QByteArray kHeader = line(abi_header_row());

// Every way the plate's 96 positions can be written (A1, a1, A01, a01, ...): 336 well ids.
QList<QByteArray> all_well_ids() {
    QList<QByteArray> ids;
    for (const char first : {'A', 'a'}) {
        for (char row = first; row < first + 8; ++row) {
            for (int column = 1; column <= 12; ++column) {
                ids.append(row + QByteArray::number(column));
                if (column < 10) {
                    ids.append(row + QByteArray("0") + QByteArray::number(column));
                }
            }
        }
    }
    return ids;
}

// A passing run over the given wells, four wells a sample: two replicates of target O and
// two of KRAS exon 2, each well also read on VIC. PKO and NTC come first, then research
// samples with a mutation; a row of an unread dye goes with every well.
QList<Row> passing_rows(const QList<QByteArray>& wells) {
    struct Sample {
        QByteArray name;
        QByteArray o1, o2, kras1, kras2;
    };
    QList<Row> rows;
    for (qsizetype w = 0; w + 4 <= wells.size(); w += 4) {
        const qsizetype n = w / 4;
        const Sample s =
            n == 0   ? Sample{"PKO", "24.0", "24.4", "30.1", "30.5"}
            : n == 1 ? Sample{"NTC", "Undetermined", "", "", "NaN"}
                     : Sample{"S" + QByteArray::number(n - 1), "25.0", "25.2", "28.9", "29.3"};
        const QByteArray cqs[] = {s.o1, s.o2, s.kras1, s.kras2};
        for (int i = 0; i < 4; ++i) {
            const QByteArray& well = wells[w + i];
            rows.append({well, s.name, i < 2 ? "O" : "KRAS 12/13", "FAM", cqs[i]});
            rows.append({well, s.name, "IPC", "VIC", "27.0"});
            rows.append({well, s.name, "", "ROX", ""});
        }
    }
    return rows;
}

class HostileInputs : public ::testing::Test {
  protected:
    QTemporaryDir dir;

    // Loads `bytes` under `name` and returns LAST_ERROR, checking that the panes agree.
    int load(const QString& name, const QByteArray& bytes) {
        const QString path = test::write_file(dir, name, bytes);
        RunModel model;
        StatusPanes panes;
        load_file(model, panes, path);
        EXPECT_TRUE(test::load_ended_consistently(model, panes, path)) << name.toStdString();
        return model.LAST_ERROR;
    }
};

// Verifies: REQ-IMP-009
TEST_F(HostileInputs, OneLineOfFiftyMegabytes) {
    // A header candidate of millions of layout markers, and under a comma name one field.
    QByteArray line = QByteArray("Reporter\t").repeated(50 * 1024 * 1024 / 9);
    EXPECT_EQ(load(u"line.txt"_s, line), NO_ALL_FIELDS_OR_WRONG_FILE_ERROR);
    EXPECT_EQ(load(u"line.csv"_s, line), NO_ALL_FIELDS_OR_WRONG_FILE_ERROR);
    line.fill(',');
    EXPECT_EQ(load(u"commas.csv"_s, line), NO_ALL_FIELDS_OR_WRONG_FILE_ERROR);
}

// Verifies: REQ-IMP-009
TEST_F(HostileInputs, HeaderOfTenThousandFields) {
    const QByteArray filler = QByteArray("Notes\t").repeated(9995);
    const QByteArray empty = QByteArray("\t").repeated(9995);
    QByteArray file = filler + kHeader;
    for (const Row& row : passing_rows(all_well_ids().mid(0, 16))) {
        file += empty + line(row);
    }
    EXPECT_EQ(load(u"wide.txt"_s, file), SUCCESS);
}

// Verifies: REQ-IMP-009
TEST_F(HostileInputs, HundredThousandDataRows) {
    const QList<Row> plate = passing_rows(all_well_ids());
    for (const char delimiter : {'\t', ','}) {
        QByteArray file = "* Experiment Name = many rows\n\n" + line(abi_header_row(), delimiter);
        for (int i = 0; i < MANY_ROWS; ++i) {
            file += line(plate[i % plate.size()], delimiter);
        }
        EXPECT_EQ(load(delimiter == ',' ? u"rows.csv"_s : u"rows.txt"_s, file), SUCCESS);
    }
}

// Verifies: REQ-IMP-009
TEST_F(HostileInputs, MegabyteOfNulBytes) {
    const QByteArray nul(1024 * 1024, '\0');
    EXPECT_EQ(load(u"zeros.txt"_s, nul), NO_ALL_FIELDS_OR_WRONG_FILE_ERROR);
    EXPECT_EQ(load(u"zeros.csv"_s, nul), NO_ALL_FIELDS_OR_WRONG_FILE_ERROR);
    // NUL bytes inside the cells of an otherwise readable file.
    EXPECT_EQ(load(u"nul_cells.txt"_s, kHeader + "A1\tPKO\tO\tFAM\t2\0"
                                                 "4\n"_ba),
              WRONG_CQ_READED_ERROR);
}

// Verifies: REQ-IMP-009
TEST_F(HostileInputs, FiftyMegabytesOfLineEnds) {
    const QByteArray ends = QByteArray("\n\r\r\n").repeated(50 * 1024 * 1024 / 4);
    EXPECT_EQ(load(u"ends.txt"_s, ends), NO_ALL_FIELDS_OR_WRONG_FILE_ERROR);
    // The same line ends and short lines between the lines of a passing run.
    QByteArray file = kHeader;
    for (const Row& row : passing_rows(all_well_ids().mid(0, 16))) {
        file += QByteArray("\r\n\n\ra\tb\n").repeated(MANY_ROWS / 48) + line(row);
    }
    EXPECT_EQ(load(u"padded.txt"_s, file), SUCCESS);
}

// Verifies: REQ-IMP-009
TEST_F(HostileInputs, OneWellIdOnHundredThousandRows) {
    const QList<Row> plate = passing_rows(all_well_ids().mid(0, 16));
    QByteArray file = kHeader;
    for (const Row& row : plate) {
        file += line(row);
    }
    // The first well's rows again and again: each repeat replaces its channel entries.
    const QByteArray repeat = line(plate[0]) + line(plate[1]);
    file += repeat.repeated((MANY_ROWS - plate.size()) / 2);
    EXPECT_EQ(load(u"one_well.txt"_s, file), SUCCESS);
}

}  // namespace
