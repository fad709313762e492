#include "report/report_documents.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <vector>

#include "model/target_catalogue.h"
#include "model/visible_text.h"
#include "report/document_info.h"
#include "report/report_blocks.h"
#include "report/report_fonts.h"
#include "report/report_layout.h"
#include "results/result_table.h"
#include "results/written_file.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

constexpr int FULL_PAGE_CAPACITY = 22;
constexpr int WARNING_PAGE_COST = 5;
// A continued table repeats its header rows and its first sample row, as long as they leave
// at least half of the page to the rows that continue it; else the header rows alone.
constexpr double REPEATED_SHARE_OF_PAGE = 0.5;
// Qt's text layout keeps coordinates as 26.6 fixed-point numbers; a part taller than this
// (in device pixels, some 1,500 pages at 1200 dpi) would overflow them.
constexpr double LARGEST_PART = 2.0e7;

int page_capacity(const RunModel& model) {
    return FULL_PAGE_CAPACITY - (model.NO_NTC_OCCURRED ? WARNING_PAGE_COST : 0) -
           (model.NO_REPETITIONS_PKO_OCCURRED ? WARNING_PAGE_COST : 0);
}

TableRow sample_row(const RunModel& model, const QString& sample, const QStringList& targets,
                    const ParagraphStyle& style) {
    const CellRow cells = model.sample_target_result_dict.value(sample);
    // Control and format characters are shown, so that no two different names look alike.
    TableRow row{Paragraph{visible_text(sample), style, false}};
    for (const QString& key : targets) {
        row.append(Paragraph{cells.value(key, QC_NOT_LOADED), style, false});
    }
    return row;
}

// What one protocol is made of, each part laid out once: the title block, the nine header
// rows and the legend are the same on every page group; sample rows are laid out one by one
// as the pages need them.
class ProtocolParts {
  public:
    ProtocolParts(RunModel& model, ReportKind kind, const QString& o, const QString& d,
                  const PartLayout& layout)
        : model_(model),
          layout_(layout),
          targets_(research_targets(model)),
          widths_(data_table_column_widths(int(targets_.size()), REPORT_WIDTH_PT)),
          row_style_(kind == ReportKind::by_sample ? data_style_0 : sample_row_style),
          title_(layout.lay_out(title_elements(model))),
          header_(layout.lay_out(header_elements(model, o, d))),
          legend_(layout.lay_out(
              {GetLegenda(int(targets_.size()), REPORT_WIDTH_PT, PDFFONTNAME,
                          kind == ReportKind::by_sample ? LEGEND_FIRST_COLUMN_BY_SAMPLE_MM
                                                        : LEGEND_FIRST_COLUMN_MM)})) {
        title_.keep_drawing();
        header_.keep_drawing();
        legend_.keep_drawing();
    }

    const PagePart& title() const { return title_; }
    const PagePart& header() const { return header_; }
    const PagePart& legend() const { return legend_; }

    // One sample row, ruled as the rows below the header.
    PagePart row(const QString& sample) const {
        TableStyle style = get_data_table_style(int(targets_.size()), PDFFONTNAME);
        style.spans.clear();
        style.top_aligned.clear();
        style.grid_from_row = 0;
        style.grid_top_rule = false;
        return layout_.lay_out(
            {Table{{sample_row(model_, sample, targets_, row_style_)}, widths_, style, 0}});
    }

  private:
    static PageElements title_elements(const RunModel& model) {
        PageElements el;
        DrawTitle(el, model);
        return el;
    }
    PageElements header_elements(RunModel& model, const QString& o, const QString& d) const {
        QList<TableRow> rows;
        DrawTableHeader(rows, model, o, d, int(targets_.size()));
        const int n = int(targets_.size());
        return {Table{rows, widths_, get_data_table_style(n, PDFFONTNAME), 0}};
    }

    const RunModel& model_;
    const PartLayout& layout_;
    QStringList targets_;
    QList<double> widths_;
    ParagraphStyle row_style_;
    PagePart title_;
    PagePart header_;
    PagePart legend_;
};

// Puts parts on pages from the top margin down to the bottom margin.
class Pager {
  public:
    Pager(QPagedPaintDevice& device, QPainter& painter, double top, double bottom)
        : device_(device), painter_(painter), top_(top), bottom_(bottom), y_(top) {}

    bool ok() const { return ok_; }
    double body() const { return bottom_ - top_; }
    double room() const { return bottom_ - y_; }

    void start_page() {
        if (pages_ > 0 && !device_.newPage()) {
            ok_ = false;
        }
        ++pages_;
        y_ = top_;
    }

    void place(const PagePart& part) {
        part.paint(painter_, y_);
        y_ += part.height();
    }

    void place_stretch(const PagePart& part, double from, double to) {
        part.paint_stretch(painter_, y_, from, to);
        y_ += to - from;
    }

  private:
    QPagedPaintDevice& device_;
    QPainter& painter_;
    double top_;
    double bottom_;
    double y_;
    int pages_ = 0;
    bool ok_ = true;
};

// One page group: the title block and the header rows, the sample rows, the legend. A row
// that does not fit under the rows above it moves whole to the next page, below the repeated
// rows; only a row taller than that page is split, at the foot of a line of text, so that its
// cell codes stay with the first line of its name. The legend moves whole as well.
void paint_group(Pager& pager, const ProtocolParts& parts, const std::vector<PagePart>& rows) {
    pager.start_page();
    pager.place(parts.title());
    pager.place(parts.header());

    QList<const PagePart*> repeated;
    const double most = pager.body() * REPEATED_SHARE_OF_PAGE;
    if (!rows.empty() && parts.header().height() + rows.front().height() <= most) {
        repeated = {&parts.header(), &rows.front()};
    } else if (parts.header().height() <= most) {
        repeated = {&parts.header()};
    }
    bool row_on_page = false;
    const auto continue_on_next_page = [&] {
        pager.start_page();
        for (const PagePart* part : repeated) {
            pager.place(*part);
        }
        row_on_page = false;
    };

    for (const PagePart& row : rows) {
        if (row.height() > pager.room() && row_on_page) {
            continue_on_next_page();
        }
        if (row.height() <= pager.room()) {
            pager.place(row);
            row_on_page = true;
            continue;
        }
        for (double from = 0;;) {
            double to = row.cut_at_or_above(from, from + pager.room());
            if (to <= from) {
                to = std::min(row.height(), from + pager.room());  // one line taller than a page
            }
            pager.place_stretch(row, from, to);
            from = to;
            if (from >= row.height()) {
                break;
            }
            continue_on_next_page();
        }
        row_on_page = true;
    }

    if (parts.legend().height() > pager.room()) {
        pager.start_page();
    }
    pager.place(parts.legend());
}

// A part whose layout ran past what Qt's coordinates hold (its height then wraps round).
bool too_tall(const PagePart& part) {
    return !(part.height() > 0 && part.height() <= LARGEST_PART);
}

const QString TOO_TALL_REASON = u"текст образца слишком длинный для протокола"_s;

}  // namespace

WriteOutcome paint_protocol(RunModel& model, ReportKind kind, const QString& operator_name,
                            const QString& date, QPagedPaintDevice& device) {
    if (!device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                          QMarginsF(0, 0, 0, 0), QPageLayout::Point))) {
        return {false, u"устройство не принимает страницу A4 без полей"_s};
    }
    const double page_width_mm = device.pageLayout().fullRectPoints().width() / MM_TO_PT;
    const PartLayout layout(device, report_font_family(), REPORT_LEFT_MARGIN_MM,
                            page_width_mm - REPORT_LEFT_MARGIN_MM - REPORT_WIDTH_MM);
    const ProtocolParts parts(model, kind, operator_name, date, layout);
    const double px_per_mm = device.logicalDpiY() / 25.4;

    QPainter painter;
    if (!painter.begin(&device)) {
        return {false, u"не удалось начать вывод страниц"_s};
    }
    Pager pager(device, painter, REPORT_TOP_MARGIN_MM * px_per_mm,
                device.height() - REPORT_BOTTOM_MARGIN_MM * px_per_mm);

    const QStringList samples = result_samples(model);
    if (kind == ReportKind::by_sample) {
        for (const QString& sample : samples) {
            std::vector<PagePart> rows;
            rows.push_back(parts.row(sample));
            if (too_tall(rows.front())) {
                painter.end();
                return {false, TOO_TALL_REASON};
            }
            paint_group(pager, parts, rows);
        }
        // A run of controls only still gets a page: the title, the header rows and the legend.
        if (samples.isEmpty()) {
            paint_group(pager, parts, {});
        }
    } else {
        const int capacity = page_capacity(model);
        for (qsizetype first = 0; first < samples.size() || first == 0; first += capacity) {
            std::vector<PagePart> rows;
            for (const QString& sample : samples.mid(first, capacity)) {
                rows.push_back(parts.row(sample));
                if (too_tall(rows.back())) {
                    painter.end();
                    return {false, TOO_TALL_REASON};
                }
            }
            paint_group(pager, parts, rows);
        }
    }
    if (!painter.end() || !pager.ok()) {
        return {false, u"не удалось вывести страницы протокола"_s};
    }
    return {true, {}};
}

namespace {

// The document information every protocol carries: title and creator, and in its metadata
// the export it was made from, the program's version, the operator and the date.
void set_document_info(QPdfWriter& writer, const RunModel& model, const QString& o,
                       const QString& d) {
    apply_document_info(writer, protocol_info(model, o, d));
}

// Replaces the file at `f` with the protocol only once it is complete. The protocol is
// painted in memory first, so that nothing is created before it is whole.
WriteOutcome write_document(RunModel& model, ReportKind kind, const QString& f, const QString& o,
                            const QString& d) {
    if (const std::optional<QString> refusal =
            file_target_refusal(model, f, WrittenFile::protocol)) {
        return {false, *refusal};
    }
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(PROTOCOL_DEVICE_DPI);
        set_document_info(writer, model, o, d);
        const WriteOutcome painted = paint_protocol(model, kind, o, d, writer);
        if (!painted.ok) {
            return painted;
        }
    }
    if (const std::optional<QString> reason = replace_file(f, pdf.data())) {
        return {false, *reason};
    }
    return {true, {}};
}

}  // namespace

WriteOutcome write_result_to_pdf(RunModel& model, const QString& f, const QString& o,
                                 const QString& d) {
    return write_document(model, ReportKind::all_samples, f, o, d);
}

WriteOutcome write_result_by_sample_to_pdf(RunModel& model, const QString& f, const QString& o,
                                           const QString& d) {
    return write_document(model, ReportKind::by_sample, f, o, d);
}

WriteOutcome write_report(RunModel& model, ReportKind kind, const QString& path,
                          const QString& operator_name, const QString& date) {
    return write_document(model, kind, path, operator_name, date);
}

}  // namespace kt
