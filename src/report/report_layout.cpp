#include "report/report_layout.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cmath>

#include "report/markup.h"
#include "report/report_fonts.h"

namespace kt {

LayoutUnits layout_units() {
    // The resolution Qt's text layout assumes for lengths in formats.
    double dpi = 100;
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi)) {
        dpi = 96;
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        dpi = std::round(screen->logicalDotsPerInchY());
    }
    return LayoutUnits{dpi / 72.0};
}

namespace {

class Composer {
  public:
    Composer(QTextDocument& doc, QPaintDevice& device, const QString& family)
        : cursor_(&doc), device_(device), family_(family), units_(layout_units()) {}

    QTextCursor& cursor() { return cursor_; }
    const LayoutUnits& units() const { return units_; }

    void operator()(const Paragraph& p) {
        QTextBlockFormat block = block_format(p.style);
        take_page_break(block);
        new_block(block, char_format(p.style));
        insert(cursor_, p, char_format(p.style));
    }

    void operator()(const Spacer& s) {
        QTextBlockFormat block;
        block.setLineHeight(units_.mm(s.height_mm), QTextBlockFormat::FixedHeight);
        // An empty block right before a table keeps its height only with a background.
        block.setBackground(Qt::transparent);
        take_page_break(block);
        new_block(block, QTextCharFormat());
    }

    void operator()(const PageBreak&) { page_break_pending_ = true; }

    void operator()(const Table& t);

    // The block after the last table must not add height (or a page) of its own.
    void finish() {
        cursor_.movePosition(QTextCursor::End);
        if (cursor_.block().text().isEmpty()) {
            QTextBlockFormat block = cursor_.blockFormat();
            block.setLineHeight(0, QTextBlockFormat::FixedHeight);
            cursor_.setBlockFormat(block);
        }
    }

  private:
    QTextCharFormat char_format(const ParagraphStyle& style) const {
        QTextCharFormat format;
        format.setFontFamilies({family_});
        format.setFontPointSize(style.size_pt);
        format.setFontWeight(QFont::Normal);
        format.setFontItalic(false);
        return format;
    }

    QTextBlockFormat block_format(const ParagraphStyle& style) const {
        QTextBlockFormat block;
        if (style.leading_pt > 0) {
            block.setLineHeight(units_.pt(style.leading_pt), QTextBlockFormat::FixedHeight);
        }
        if (style.alignment) {
            block.setAlignment(style.alignment);
        }
        return block;
    }

    static void insert(QTextCursor& cursor, const Paragraph& p, const QTextCharFormat& format) {
        if (p.markup) {
            insert_markup(cursor, p.text, format);
        } else {
            cursor.insertText(p.text, format);
        }
    }

    template <typename Format>
    void take_page_break(Format& format) {
        if (page_break_pending_) {
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            page_break_pending_ = false;
        }
    }

    void new_block(const QTextBlockFormat& block, const QTextCharFormat& chars) {
        if (fresh_document_) {
            cursor_.setBlockFormat(block);
            cursor_.setBlockCharFormat(chars);
            fresh_document_ = false;
        } else {
            cursor_.insertBlock(block, chars);
        }
    }

    // With a fixed line height Qt puts the baseline at 0.8 of the line height less the font's
    // line gap, so the glyphs ride high. The shift in points that centres them in the line.
    double baseline_shift_pt(const ParagraphStyle& style) const {
        if (style.leading_pt <= 0) {
            return 0;
        }
        QFont font(family_);
        font.setPointSizeF(style.size_pt);
        const QFontMetricsF metrics(font, &device_);
        const double to_pt = 72.0 / device_.logicalDpiY();
        const double ascent = metrics.ascent() * to_pt;
        const double descent = metrics.descent() * to_pt;
        const double gap = std::max(0.0, metrics.leading() * to_pt);
        const double line = style.leading_pt;
        const double centred = (line - (ascent + descent)) / 2 + ascent;
        return centred - (0.8 * line - gap);
    }

    void format_cell(QTextTableCell& cell, const Table& t, const Paragraph& content) const;

    QTextCursor cursor_;
    QPaintDevice& device_;
    QString family_;
    LayoutUnits units_;
    bool fresh_document_ = true;
    bool page_break_pending_ = false;
};

void Composer::format_cell(QTextTableCell& cell, const Table& t, const Paragraph& content) const {
    const TableStyle& style = t.style;
    const int row = cell.row();
    const int column = cell.column();
    QTextTableCellFormat format = cell.format().toTableCellFormat();
    format.setFontFamilies({style.font == PDFFONTNAME ? family_ : style.font});

    // Separate borders: each cell draws its right and bottom edges, the first ruled row also
    // its top edge and the first column its left edge. Borders take their width from the
    // padding so that rows keep their height.
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
    if (style.grid_from_row >= 0 && row >= style.grid_from_row) {
        const double width = units_.pt(style.grid_width_pt);
        const auto rule = [&](auto set_width, auto set_style, auto set_brush, double& taken) {
            (format.*set_width)(width);
            (format.*set_style)(QTextFrameFormat::BorderStyle_Solid);
            (format.*set_brush)(QBrush(Qt::black));
            taken = style.grid_width_pt;
        };
        using F = QTextTableCellFormat;
        rule(&F::setRightBorder, &F::setRightBorderStyle, &F::setRightBorderBrush, right);
        rule(&F::setBottomBorder, &F::setBottomBorderStyle, &F::setBottomBorderBrush, bottom);
        if (row == style.grid_from_row) {
            rule(&F::setTopBorder, &F::setTopBorderStyle, &F::setTopBorderBrush, top);
        }
        if (column == 0) {
            rule(&F::setLeftBorder, &F::setLeftBorderStyle, &F::setLeftBorderBrush, left);
        }
    }
    const double shift = baseline_shift_pt(content.style);
    format.setLeftPadding(units_.pt(style.side_padding_pt - left));
    format.setRightPadding(units_.pt(style.side_padding_pt - right));
    format.setTopPadding(units_.pt(style.vertical_padding_pt + shift - top));
    format.setBottomPadding(units_.pt(style.vertical_padding_pt - shift - bottom));

    const bool top_aligned =
        std::any_of(style.top_aligned.cbegin(), style.top_aligned.cend(),
                    [&](const CellRange& r) { return r.contains(row, column); });
    if (top_aligned) {
        format.setVerticalAlignment(QTextCharFormat::AlignTop);
    }
    cell.setFormat(format);
}

void Composer::operator()(const Table& t) {
    const int rows = int(t.rows.size());
    const int columns = int(t.column_widths_pt.size());
    QTextTableFormat format;
    format.setBorder(0);
    format.setBorderCollapse(false);
    format.setCellSpacing(0);
    format.setCellPadding(0);
    format.setMargin(0);
    format.setAlignment(Qt::AlignLeft);
    format.setHeaderRowCount(t.repeated_rows);
    QList<QTextLength> widths;
    for (double w : t.column_widths_pt) {
        widths.append(QTextLength(QTextLength::FixedLength, units_.pt(w)));
    }
    format.setColumnWidthConstraints(widths);
    take_page_break(format);

    if (fresh_document_) {
        fresh_document_ = false;
    }
    cursor_.movePosition(QTextCursor::End);
    QTextTable* table = cursor_.insertTable(rows, columns, format);

    // Merge before filling: merging joins the contents of the merged cells.
    for (const CellSpan& span : t.style.spans) {
        if (span.rows > 1 || span.columns > 1) {
            table->mergeCells(span.row, span.column, span.rows, span.columns);
        }
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns && c < t.rows[r].size(); ++c) {
            QTextTableCell cell = table->cellAt(r, c);
            if (cell.row() != r || cell.column() != c) {
                continue;  // covered by a merged cell
            }
            const Paragraph& content = t.rows[r][c];
            format_cell(cell, t, content);
            QTextCursor in_cell = cell.firstCursorPosition();
            // Never setBlockCharFormat here: on a cell's first block it replaces the cell format.
            in_cell.setBlockFormat(block_format(content.style));
            in_cell.mergeBlockCharFormat(char_format(content.style));
            insert(in_cell, content, char_format(content.style));
        }
    }
    cursor_.movePosition(QTextCursor::End);
}

}  // namespace

void compose_document(QTextDocument& doc, QPaintDevice& device, const PageMargins& margins,
                      const PageElements& elements, const QString& family) {
    doc.setUndoRedoEnabled(false);
    doc.documentLayout()->setPaintDevice(&device);
    doc.setDocumentMargin(0);

    Composer composer(doc, device, family);
    QTextCursor& cursor = composer.cursor();
    // One edit block: without it every edit lays the document out again.
    cursor.beginEditBlock();
    const LayoutUnits& u = composer.units();
    QTextFrameFormat root = doc.rootFrame()->frameFormat();
    root.setLeftMargin(u.mm(margins.left_mm));
    root.setRightMargin(u.mm(margins.right_mm));
    root.setTopMargin(u.mm(margins.top_mm));
    root.setBottomMargin(u.mm(margins.bottom_mm));
    doc.rootFrame()->setFrameFormat(root);

    for (const PageElement& element : elements) {
        std::visit(composer, element);
    }
    composer.finish();
    doc.setPageSize(QSizeF(device.width(), device.height()));
    cursor.endEditBlock();
}

}  // namespace kt
