/*
 * Turns page elements into parts that can be measured, cut between lines of text and painted at
 * any height of a page. PartLayout::lay_out has a Composer write the elements into a QTextDocument
 * laid out at the device's resolution without page breaks, and a PagePart takes over that
 * document. A part painted on many pages can first call keep_drawing, which records its rules and
 * glyphs once so that paint replays them; otherwise paint goes through the document's layout.
 * Formats take lengths in layout units, while heights, cuts and paint positions are in device
 * pixels.
 */
#include "report/report_layout.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "report/markup.h"
#include "report/report_fonts.h"

namespace kt {

// Qt scales format lengths from this resolution to that of the paint device, so points must be
// converted with the same figure. At 96 dpi a point is 96 / 72 = 1.33 units: 12 pt become 16
// units, which a 1200 dpi device shows as 16 * 1200 / 96 = 200 pixels, again 12 pt. A different
// figure here would scale line heights, paddings and column widths, but not the fonts, which are
// set in points.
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

// Appends elements to the document in the order they are visited, always at its end. It carries
// state from one element to the next (a pending page break, whether the first block is still
// unused), so one Composer must visit all the elements of a part, and finish must come after the
// last one.
class Composer {
  public:
    Composer(QTextDocument& doc, const PartLayout& layout)
        : cursor_(&doc), layout_(layout), units_(layout.units()) {}

    QTextCursor& cursor() { return cursor_; }

    void operator()(const Paragraph& p) {
        QTextBlockFormat block = block_format(p.style);
        // Must come before new_block, which copies the format into the document.
        take_page_break(block);
        new_block(block, char_format(p.style));
        insert(cursor_, p, char_format(p.style));
        last_was_table_ = false;
    }

    void operator()(const Spacer& s) {
        QTextBlockFormat block;
        block.setLineHeight(units_.mm(s.height_mm), QTextBlockFormat::FixedHeight);
        // An empty block right before a table keeps its height only with a background.
        block.setBackground(Qt::transparent);
        take_page_break(block);
        new_block(block, QTextCharFormat());
        last_was_table_ = false;
    }

    // Inserts nothing: the break is stored in the format of the next element. Several breaks in a
    // row therefore count as one, and a break after the last element has no effect.
    void operator()(const PageBreak&) { page_break_pending_ = true; }

    void operator()(const Table& t);

    // The block after the last table must not add height (or a page) of its own.
    void finish() {
        if (!last_was_table_) {
            return;
        }
        cursor_.movePosition(QTextCursor::End);
        // Qt keeps a block behind every table. It is flattened only while it is empty, so that
        // text is never squeezed to zero height.
        if (cursor_.block().text().isEmpty()) {
            QTextBlockFormat block = cursor_.blockFormat();
            block.setLineHeight(0, QTextBlockFormat::FixedHeight);
            cursor_.setBlockFormat(block);
        }
    }

  private:
    QTextCharFormat char_format(const ParagraphStyle& style) const {
        QTextCharFormat format;
        format.setFontFamilies({layout_.family()});
        format.setFontPointSize(style.size_pt);
        // Weight and slant are set explicitly, so each paragraph starts upright and regular
        // whatever the text before it used.
        format.setFontWeight(QFont::Normal);
        format.setFontItalic(false);
        return format;
    }

    QTextBlockFormat block_format(const ParagraphStyle& style) const {
        QTextBlockFormat block;
        // Without a leading the block keeps the font's natural line spacing; baseline_shift_pt
        // returns 0 for the same case.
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

    // A template because the break can land on a block or on a table format. Clearing the flag
    // ties the break to one element only.
    template <typename Format>
    void take_page_break(Format& format) {
        if (page_break_pending_) {
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            page_break_pending_ = false;
        }
    }

    void new_block(const QTextBlockFormat& block, const QTextCharFormat& chars) {
        // A new QTextDocument already holds one empty block. The first paragraph or spacer takes
        // it over; inserting another would leave a blank line at the top of the part.
        if (fresh_document_) {
            cursor_.setBlockFormat(block);
            cursor_.setBlockCharFormat(chars);
            fresh_document_ = false;
        } else {
            cursor_.insertBlock(block, chars);
        }
    }

    void format_cell(QTextTableCell& cell, const Table& t, const Paragraph& content) const;

    QTextCursor cursor_;
    const PartLayout& layout_;
    LayoutUnits units_;
    bool fresh_document_ = true;
    // Set by a PageBreak, cleared by the next element that takes it.
    bool page_break_pending_ = false;
    bool last_was_table_ = false;
};

void Composer::format_cell(QTextTableCell& cell, const Table& t, const Paragraph& content) const {
    const TableStyle& style = t.style;
    const int row = cell.row();
    const int column = cell.column();
    QTextTableCellFormat format = cell.format().toTableCellFormat();
    // PDFFONTNAME only stands for the registered report family; another name is passed to Qt as it
    // is.
    format.setFontFamilies({style.font == PDFFONTNAME ? layout_.family() : style.font});

    // Separate borders: each cell draws its right and bottom edges, the first ruled row also
    // its top edge and the first column its left edge. Borders take their width from the
    // padding so that rows keep their height.
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
    if (style.grid_from_row >= 0 && row >= style.grid_from_row) {
        const double width = units_.pt(style.grid_width_pt);
        // Draws one edge and notes in `taken` the width, in points, to subtract from the padding
        // on that side. Sides without a rule keep 0 and thus their full padding.
        const auto rule = [&](auto set_width, auto set_style, auto set_brush, double& taken) {
            (format.*set_width)(width);
            (format.*set_style)(QTextFrameFormat::BorderStyle_Solid);
            (format.*set_brush)(QBrush(Qt::black));
            taken = style.grid_width_pt;
        };
        using F = QTextTableCellFormat;
        rule(&F::setRightBorder, &F::setRightBorderStyle, &F::setRightBorderBrush, right);
        rule(&F::setBottomBorder, &F::setBottomBorderStyle, &F::setBottomBorderBrush, bottom);
        // With grid_top_rule off, the bottom edge of the table painted above serves as the top
        // edge here; drawing both would double the rule.
        if (row == style.grid_from_row && style.grid_top_rule) {
            rule(&F::setTopBorder, &F::setTopBorderStyle, &F::setTopBorderBrush, top);
        }
        if (column == 0) {
            rule(&F::setLeftBorder, &F::setLeftBorderStyle, &F::setLeftBorderBrush, left);
        }
    }
    // The shift goes into the top padding and out of the bottom one, so it moves the text but not
    // the row height. For example, with a vertical padding of 3 pt, a shift of 0.5 and a bottom
    // rule of 0.25, the top gets 3.5 and the bottom 2.25; with the rule that is 6 pt, twice the
    // padding.
    const double shift = layout_.baseline_shift_pt(content.style);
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

// The column count comes from the widths, not from the rows: surplus cells of a row are ignored,
// and a short row leaves its last cells empty and without rules.
void Composer::operator()(const Table& t) {
    const int rows = int(t.rows.size());
    const int columns = int(t.column_widths_pt.size());
    QTextTableFormat format;
    // The table itself adds no border, spacing or padding, so the cell formats alone decide the
    // rules and the row heights.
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
            // For a covered position cellAt returns the merged cell with its top-left coordinates.
            // If a span starts at (0, 1) and covers three columns, cellAt(0, 2) reports column 1
            // and is skipped, so the text given for a covered position is not printed.
            if (cell.row() != r || cell.column() != c) {
                continue;  // covered by a merged cell
            }
            const Paragraph& content = t.rows[r][c];
            format_cell(cell, t, content);
            QTextCursor in_cell = cell.firstCursorPosition();
            // Never setBlockCharFormat here: on a cell's first block it replaces the cell format.
            in_cell.setBlockFormat(block_format(content.style));
            // Gives the block the paragraph's font as well, so that an empty cell is as high as
            // one with text of that style.
            in_cell.mergeBlockCharFormat(char_format(content.style));
            insert(in_cell, content, char_format(content.style));
        }
    }
    // insertTable left the cursor in the first cell; without this move the next element would end
    // up inside the table.
    cursor_.movePosition(QTextCursor::End);
    last_was_table_ = true;
}

}  // namespace

// Asking for the document size completes the layout, so the height is final from here on. It is
// read through doc_, which must therefore be declared before height_: the parameter is already
// moved from.
PagePart::PagePart(std::unique_ptr<QTextDocument> doc)
    : doc_(std::move(doc)), height_(doc_->documentLayout()->documentSize().height()) {}
PagePart::PagePart(PagePart&&) noexcept = default;
PagePart& PagePart::operator=(PagePart&&) noexcept = default;
PagePart::~PagePart() = default;

// Returns the lowest position in (from, limit] that runs through no line of text, or `from` itself
// when there is none, which the caller must treat as "no cut". With lines at 0-10, 10-20 and 20-30
// and a limit of 25, the cut is at 20; starting from 20 with the same limit it returns 20. Lines
// of all cells count, so a cut never splits text in a neighbouring column.
double PagePart::cut_at_or_above(double from, double limit) const {
    // Every line of text as [top, bottom), a line ending where the next one of its block
    // starts (a fixed line height can be smaller than the font's own).
    QList<std::pair<double, double>> lines;
    const QAbstractTextDocumentLayout* layout = doc_->documentLayout();
    for (QTextBlock block = doc_->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* text = block.layout();
        const double top = layout->blockBoundingRect(block).top();
        for (int i = 0; i < text->lineCount(); ++i) {
            const QTextLine line = text->lineAt(i);
            double bottom = line.y() + line.height();
            if (i + 1 < text->lineCount()) {
                bottom = std::min(bottom, text->lineAt(i + 1).y());
            }
            lines.append({top + line.y(), top + bottom});
        }
    }
    const auto cuts_a_line = [&](double y) {
        return std::any_of(lines.cbegin(), lines.cend(),
                           [y](const auto& l) { return l.first < y && y < l.second; });
    };
    double best = from;
    // A limit between two lines or below the last one can be used as it is, so the result may
    // exceed the part's height.
    if (!cuts_a_line(limit)) {
        return limit;
    }
    for (const auto& [top, bottom] : lines) {
        // Both edges are candidates, because the lowest free position may be the top of one line
        // or the bottom of another in a different column.
        for (double y : {top, bottom}) {
            if (y > best && y <= limit && !cuts_a_line(y)) {
                best = y;
            }
        }
    }
    return best;
}

namespace {

// Keeps the rules a layout paints (solid fills) and nothing else; the text is taken from the
// layout itself. Anything else it is asked to draw makes the recording unusable.
class RuleRecorder : public QPaintEngine {
  public:
    RuleRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // The painter reports only what changed, so the last brush and transform are kept for the
    // rectangles that follow.
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & QPaintEngine::DirtyBrush) {
            brush_ = state.brush();
        }
        if (state.state() & QPaintEngine::DirtyTransform) {
            transform_ = state.transform();
        }
    }

    void drawRects(const QRectF* rects, int count) override {
        if (brush_.style() == Qt::NoBrush || brush_.color().alpha() == 0) {
            return;  // the transparent background of a spacer
        }
        // The replay in PagePart::paint knows only solid black, so a fill of another colour or
        // pattern cannot be kept.
        if (brush_.style() != Qt::SolidPattern || brush_.color() != Qt::black) {
            complete_ = false;
            return;
        }
        for (int i = 0; i < count; ++i) {
            // Stored with the transform applied, since the replay does not know the state in which
            // the rectangle was drawn.
            rules.append(transform_.mapRect(rects[i]));
        }
    }
    void drawRects(const QRect* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            const QRectF rect(rects[i]);
            drawRects(&rect, 1);
        }
    }
    // Ignored without spoiling the recording: keep_drawing reads the glyphs from the text layouts.
    void drawTextItem(const QPointF&, const QTextItem&) override {}
    void drawPath(const QPainterPath&) override { complete_ = false; }
    void drawLines(const QLineF*, int) override { complete_ = false; }
    void drawLines(const QLine*, int) override { complete_ = false; }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { complete_ = false; }
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override { complete_ = false; }
    void drawEllipse(const QRectF&) override { complete_ = false; }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { complete_ = false; }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
        complete_ = false;
    }

    bool complete() const { return complete_; }
    QList<QRectF> rules;

  private:
    QBrush brush_;
    QTransform transform_;
    bool complete_ = true;
};

// A stand-in for the real device with its size and resolution, painting into a recorder.
class RecordingDevice : public QPaintDevice {
  public:
    // `like` is held by reference and must outlive this object.
    explicit RecordingDevice(const QPaintDevice& like) : like_(like) {}
    QPaintEngine* paintEngine() const override { return &recorder_; }
    RuleRecorder& recorder() { return recorder_; }

  protected:
    // Reports the size and resolution of the real device, so that the layout draws at the scale it
    // was laid out for and the recorded rules fit the glyph positions.
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
                return like_.width();
            case PdmHeight:
                return like_.height();
            case PdmWidthMM:
                return like_.widthMM();
            case PdmHeightMM:
                return like_.heightMM();
            case PdmNumColors:
                return like_.colorCount();
            case PdmDepth:
                return like_.depth();
            case PdmDpiX:
                return like_.logicalDpiX();
            case PdmDpiY:
                return like_.logicalDpiY();
            case PdmPhysicalDpiX:
                return like_.physicalDpiX();
            case PdmPhysicalDpiY:
                return like_.physicalDpiY();
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return int(devicePixelRatioFScale());
        }
        return 0;
    }

  private:
    const QPaintDevice& like_;
    // Mutable because paintEngine is const but has to hand out an engine that can be written to.
    mutable RuleRecorder recorder_;
};

}  // namespace

// Records the part once so that paint can replay it on each page. Needs the paint device that
// lay_out set on the document. If the recorder met something it cannot keep, drawing_ stays empty
// and paint uses the layout instead.
void PagePart::keep_drawing() {
    const QAbstractTextDocumentLayout* layout = doc_->documentLayout();
    RecordingDevice device(*layout->paintDevice());
    {
        // The inner scope ends the painter before the recorder is read.
        QPainter painter(&device);
        QAbstractTextDocumentLayout::PaintContext context;
        doc_->documentLayout()->draw(&painter, context);
    }
    if (!device.recorder().complete()) {
        return;  // painted through the layout each time
    }
    Drawing drawing;
    drawing.rules = device.recorder().rules;
    for (QTextBlock block = doc_->begin(); block.isValid(); block = block.next()) {
        const QPointF origin = layout->blockBoundingRect(block).topLeft();
        const QTextLayout* text = block.layout();
        QList<QGlyphRun> runs;
        for (int i = 0; i < text->lineCount(); ++i) {
            runs += text->lineAt(i).glyphRuns();
        }
        // Consecutive runs of one face and size become one: positions are absolute, so a run
        // may span lines, and every run drawn costs the PDF a text object of its own. The
        // order stays that of the text, which is the order readers extract it in.
        for (const QGlyphRun& run : runs) {
            if (drawing.runs.isEmpty() || drawing.runs.last().rawFont() != run.rawFont() ||
                drawing.runs.last().flags() != run.flags()) {
                // The copy keeps the face and flags and drops the glyphs, which are appended below
                // together with those of later runs.
                QGlyphRun empty = run;
                empty.setGlyphIndexes({});
                empty.setPositions({});
                drawing.runs.append(empty);
            }
            QGlyphRun& kept = drawing.runs.last();
            QList<QPointF> positions = kept.positions();
            for (const QPointF& p : run.positions()) {
                // Glyph positions are relative to their block; adding its origin makes them
                // relative to the part, which is what lets runs of different blocks be joined.
                // Indexes and positions must stay equally long and in the same order.
                positions.append(p + origin);
            }
            kept.setGlyphIndexes(kept.glyphIndexes() + run.glyphIndexes());
            kept.setPositions(positions);
        }
    }
    drawing_ = std::move(drawing);
}

// Paints the whole part with its upper edge at `top`, in device pixels. The recorded runs and
// rules are moved as copies, so the same drawing can be placed again at another height.
void PagePart::paint(QPainter& painter, double top) const {
    if (!drawing_) {
        paint_stretch(painter, top, 0, height_);
        return;
    }
    // Whole device pixels: the finest the page can show, and the shortest to write.
    const QPointF shift(0, top);
    // Needed on each call: the previous one left the painter without a pen, and glyphs are drawn
    // with the pen.
    painter.setPen(Qt::black);
    for (const QGlyphRun& run : drawing_->runs) {
        QGlyphRun placed = run;
        QList<QPointF> positions = run.positions();
        for (QPointF& p : positions) {
            // Rounded after `top` is added: 100.4 + 50.3 gives 151, whereas rounding each first
            // would give 150.
            p = QPointF(std::round(p.x()), std::round(p.y() + top));
        }
        placed.setPositions(positions);
        painter.drawGlyphRun(QPointF(), placed);
    }
    QList<QRectF> rules = drawing_->rules;
    for (QRectF& rule : rules) {
        rule.translate(shift);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRects(rules.constData(), int(rules.size()));
    painter.setBrush(Qt::NoBrush);
}

// Paints the slice from `from` to `to` of the part with its upper edge at `top`. The translation
// maps `from` onto `top`: with from 300 and top 100 everything moves up by 200. The painter's
// state is restored at the end.
void PagePart::paint_stretch(QPainter& painter, double top, double from, double to) const {
    painter.save();
    painter.translate(0, top - from);
    QAbstractTextDocumentLayout::PaintContext context;
    // The default palette follows the application's, whose text colour need not be black.
    context.palette.setColor(QPalette::Text, Qt::black);
    // The clip is in the part's own coordinates, as it is set after the translation. The painter's
    // clip cuts off what lies outside, and the context's clip lets the layout skip it. A whole
    // part is painted unclipped.
    if (from > 0 || to < height_) {
        const QRectF stretch(0, from, doc_->pageSize().width(), to - from);
        painter.setClipRect(stretch);
        context.clip = stretch;
    }
    doc_->documentLayout()->draw(&painter, context);
    painter.restore();
}

// The device is kept by reference and must outlive this object and the parts laid out with it,
// whose documents point to it.
PartLayout::PartLayout(QPaintDevice& device, const QString& family, double left_mm, double right_mm)
    : device_(device),
      family_(family),
      left_mm_(left_mm),
      right_mm_(right_mm),
      units_(layout_units()) {}

// How far to move text down, in points, so that it sits centred in a line of fixed height;
// negative moves it up. Qt puts the baseline of such a line at 0.8 of its height less the font's
// line gap. With a leading of 12, ascent 9, descent 3 and no gap, the centred baseline is at 9,
// Qt's at 9.6, and the shift is -0.6.
double PartLayout::baseline_shift_pt(const ParagraphStyle& style) const {
    if (style.leading_pt <= 0) {
        return 0;
    }
    // Size and leading are enough as a key because family and device are fixed for this object.
    const QPair<double, double> key{style.size_pt, style.leading_pt};
    if (const auto it = shifts_.constFind(key); it != shifts_.cend()) {
        return *it;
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
    const double shift = centred - (0.8 * line - gap);
    shifts_.insert(key, shift);
    return shift;
}

PagePart PartLayout::lay_out(const PageElements& elements) const {
    auto doc = std::make_unique<QTextDocument>();
    doc->setUndoRedoEnabled(false);
    // Set before any content, so that fonts are measured at the device's resolution rather than
    // the screen's.
    doc->documentLayout()->setPaintDevice(&device_);
    // Resets all four margins of the root frame, so it has to precede the side margins set below.
    doc->setDocumentMargin(0);

    Composer composer(*doc, *this);
    QTextCursor& cursor = composer.cursor();
    // One edit block: without it every edit lays the document out again.
    cursor.beginEditBlock();
    QTextFrameFormat root = doc->rootFrame()->frameFormat();
    root.setLeftMargin(units_.mm(left_mm_));
    root.setRightMargin(units_.mm(right_mm_));
    root.setTopMargin(0);
    root.setBottomMargin(0);
    doc->rootFrame()->setFrameFormat(root);

    for (const PageElement& element : elements) {
        // The composer is passed as an lvalue, so its state carries over from element to element.
        std::visit(composer, element);
    }
    composer.finish();
    // Keep the shaped text: a part is painted on many pages, and Qt would shape it anew each
    // time.
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        block.layout()->setCacheEnabled(true);
    }
    // The page width and no page height: laid out in one piece.
    doc->setTextWidth(device_.width());
    // Closed only after the width is set, so the layout is made once at its final width, and
    // before PagePart asks for the height.
    cursor.endEditBlock();
    return PagePart(std::move(doc));
}

}  // namespace kt
