// The QC table: its shape, fonts, row height and the placement of the verdicts.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QTableWidget>
#include <algorithm>
#include <memory>

#include "model/target_catalogue.h"
#include "ui/qc_table.h"
#include "window_probe.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

using test::row_texts;

// Verifies: REQ-QC-007
TEST(QcTable, ShapeWidthsFontsAndRowHeight) {
    std::unique_ptr<QTableWidget> table(make_qc_table(nullptr, nullptr));
    EXPECT_EQ(table->objectName(), u"tblQC"_s);
    ASSERT_EQ(table->rowCount(), 3);
    ASSERT_EQ(table->columnCount(), 11);
    // The table is not shown here, so isVisible would be false in any case; isVisibleTo tells
    // whether the headers themselves were hidden.
    EXPECT_FALSE(table->horizontalHeader()->isVisibleTo(table.get()));
    EXPECT_FALSE(table->verticalHeader()->isVisibleTo(table.get()));

    QList<int> widths;
    for (int c = 0; c < 11; ++c) {
        widths.append(table->columnWidth(c));
        EXPECT_EQ(table->horizontalHeader()->sectionResizeMode(c), QHeaderView::Fixed);
    }
    EXPECT_EQ(widths, (QList<int>{95, 30, 75, 75, 75, 75, 75, 75, 75, 75, 75}));

    const QFont bold(u"helvetica"_s, 8, QFont::Bold);
    // Two lines of the bold title font plus 4 pixels: a line spacing of 13 gives 30.
    const int row_height = 2 * QFontMetrics(bold).lineSpacing() + 4;
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(table->rowHeight(r), row_height);
    }
    // All three rows visible, nothing to scroll.
    EXPECT_GE(table->height(), 3 * row_height);

    for (int c = 0; c < 11; ++c) {
        const QFont title = table->item(0, c)->font();
        EXPECT_EQ(title.family(), u"helvetica"_s);
        EXPECT_EQ(title.pointSize(), 8);
        EXPECT_EQ(title.weight(), QFont::Bold);
        for (int r = 1; r < 3; ++r) {
            const QFont value = table->item(r, c)->font();
            EXPECT_EQ(value.pointSize(), 9);
            EXPECT_EQ(value.weight(), QFont::Normal);
        }
    }
}

// Verifies: REQ-QC-007
TEST(QcTable, TitleRowIsTwoLineLabels) {
    std::unique_ptr<QTableWidget> table(make_qc_table(nullptr, nullptr));
    const QStringList title = row_texts(table.get(), 0);
    EXPECT_EQ(title[0], u"Контрольный\nобразец"_s);
    EXPECT_EQ(title[1], u"O\n"_s);  // the letter O over an empty line
    for (int c = 2; c < 11; ++c) {
        EXPECT_EQ(title[c].count(u'\n'), 1) << title[c].toStdString();
        EXPECT_FALSE(title[c].startsWith(u'\n'));
    }
}

// Verifies: REQ-QC-007
TEST(QcTable, FilledTableTakesEachVerdictFromItsControlAndKey) {
    CellGrid grid;
    for (const QString& key : qc_table_columns_ordered_list) {
        grid[SAMPLE_PKO][key] = QC_NOT_LOADED;
        grid[SAMPLE_NTC][key] = QC_NOT_LOADED;
    }
    // O and BRAF get opposite verdicts in the two controls, and KRASEXON2C1213 is set for PKO
    // alone, so a mixed-up row or key changes an expected text.
    grid[SAMPLE_PKO][TARGET_O] = QC_DONE;
    grid[SAMPLE_NTC][TARGET_O] = QC_FAILURE;
    grid[SAMPLE_PKO][BRAFC600] = QC_FAILURE;
    grid[SAMPLE_NTC][BRAFC600] = QC_DONE;
    grid[SAMPLE_PKO][KRASEXON2C1213] = QC_DONE;

    std::unique_ptr<QTableWidget> table(make_qc_table(&grid, nullptr));
    const QString dash = u"\u2014"_s;
    const QString kp = u"\u041A\u041F"_s;
    const QString no = u"\u041D/\u041E"_s;
    // Columns: control, O, KRAS ex2 .. NRAS ex4 c.146 (eight), BRAF last.
    QStringList pko{u"\nPKO"_s, u"\n"_s + kp, u"\n"_s + kp};
    // The name, two set cells, seven dashes and BRAF make 1 + 2 + 7 + 1 = 11 columns.
    pko += QStringList(7, u"\n"_s + dash);
    pko += u"\n"_s + no;
    QStringList ntc{u"NTC\n"_s, no + u"\n"_s, dash + u"\n"_s};
    ntc += QStringList(7, dash + u"\n"_s);
    ntc += kp + u"\n"_s;
    EXPECT_EQ(row_texts(table.get(), 1), pko);
    EXPECT_EQ(row_texts(table.get(), 2), ntc);
}

// Pixels of text in the upper and lower half of a cell: clearly darker than the cell's paper
// (its most common colour). A thin face's anti-aliased strokes may nowhere reach mid-grey, so
// the darkness is taken against the paper rather than as a fixed level.
std::pair<int, int> ink_in_halves(const QImage& image, const QRect& cell) {
    const QRect inner = cell.adjusted(2, 2, -2, -2);
    QHash<QRgb, int> counts;
    for (int y = inner.top(); y <= inner.bottom(); ++y) {
        for (int x = inner.left(); x <= inner.right(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    const QRgb paper =
        std::max_element(counts.constKeyValueBegin(), counts.constKeyValueEnd(),
                         [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    int upper = 0;
    int lower = 0;
    const int middle = cell.top() + cell.height() / 2;
    for (int y = inner.top(); y <= inner.bottom(); ++y) {
        for (int x = inner.left(); x <= inner.right(); ++x) {
            if (qGray(image.pixel(x, y)) < qGray(paper) - 48) {
                (y < middle ? upper : lower) += 1;
            }
        }
    }
    return {upper, lower};
}

// Verifies: REQ-QC-007
TEST(QcTable, ControlRowsShowTheirTextOnTheirOwnLine) {
    std::unique_ptr<QTableWidget> table(make_qc_table(nullptr, nullptr));
    // The column widths add up to 800 pixels, so at 820 the last column is still inside the image.
    table->resize(820, table->height());
    table->show();
    const QImage image = table->grab().toImage();
    // visualItemRect counts from the viewport, while the image covers the whole table with its
    // frame, so the rectangles are shifted by the viewport's position.
    const QPoint offset = table->viewport()->pos();
    // PKO: an empty first line, the name below it; NTC: the name, an empty line below.
    for (int column : {0, 1, 10}) {
        const auto [pko_upper, pko_lower] =
            ink_in_halves(image, table->visualItemRect(table->item(1, column)).translated(offset));
        EXPECT_EQ(pko_upper, 0) << column;
        EXPECT_GT(pko_lower, 0) << column;
        const auto [ntc_upper, ntc_lower] =
            ink_in_halves(image, table->visualItemRect(table->item(2, column)).translated(offset));
        EXPECT_GT(ntc_upper, 0) << column;
        EXPECT_EQ(ntc_lower, 0) << column;
    }
}

}  // namespace
}  // namespace kt
