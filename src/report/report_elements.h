#pragma once
// The page elements a protocol is composed of, before they are laid out on pages.

#include <QList>
#include <QString>
#include <variant>

#include "report/report_styles.h"

namespace kt {

// One paragraph. Report texts carry the inline markup (<br />, <br/>, <b>, <i>); texts
// from outside (operator, date, sample names) are plain and print exactly as given.
struct Paragraph {
    QString text;
    ParagraphStyle style;
    bool markup = true;
};

struct Spacer {
    double height_mm = 0;
};

// Starts the next element on a new page.
struct PageBreak {};

// A merged cell: the top-left cell and how many rows and columns it covers.
struct CellSpan {
    int row = 0;
    int column = 0;
    int rows = 1;
    int columns = 1;
};

// A block of cells, bounds included.
struct CellRange {
    int first_row = 0;
    int first_column = 0;
    int last_row = 0;
    int last_column = 0;
    bool contains(int row, int column) const {
        return row >= first_row && row <= last_row && column >= first_column &&
               column <= last_column;
    }
};

struct TableStyle {
    QString font;
    QList<CellSpan> spans;
    int grid_from_row = -1;     // rules around every cell from this row down; -1: none
    bool grid_top_rule = true;  // false: the first ruled row continues a table above it
    double grid_width_pt = 0;
    double side_padding_pt = 0;      // left and right of every cell
    double vertical_padding_pt = 0;  // above and below every cell
    QList<CellRange> top_aligned;
};

using TableRow = QList<Paragraph>;

struct Table {
    QList<TableRow> rows;
    QList<double> column_widths_pt;
    TableStyle style;
    int repeated_rows = 0;  // leading rows shown again when the table continues on a new page
};

using PageElement = std::variant<Paragraph, Spacer, Table, PageBreak>;
using PageElements = QList<PageElement>;

}  // namespace kt
