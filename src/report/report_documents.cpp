#include "report/report_documents.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <vector>

#include "report/document_info.h"
#include "report/protocol_content.h"
#include "report/report_blocks.h"
#include "report/report_fonts.h"
#include "report/report_layout.h"
#include "results/written_file.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// A continued table repeats its header rows and its first sample row, as long as they leave
// at least half of the page to the rows that continue it; else the header rows alone.
constexpr double REPEATED_SHARE_OF_PAGE = 0.5;
// Qt's text layout keeps coordinates as 26.6 fixed-point numbers; a part taller than this
// (in device pixels, some 1,500 pages at 1200 dpi) would overflow them.
constexpr double LARGEST_PART = 2.0e7;

// The protocol's content laid out: the title block, the header rows and the legend once, as
// they are the same on every page group; sample rows one by one as the pages need them.
class ProtocolParts {
  public:
    ProtocolParts(const ProtocolContent& content, const PartLayout& layout)
        : content_(content),
          layout_(layout),
          title_(layout.lay_out(content.title)),
          header_(layout.lay_out(content.header)),
          legend_(layout.lay_out(content.legend)) {
        title_.keep_drawing();
        header_.keep_drawing();
        legend_.keep_drawing();
    }

    const PagePart& title() const { return title_; }
    const PagePart& header() const { return header_; }
    const PagePart& legend() const { return legend_; }

    PagePart row(qsizetype index) const { return layout_.lay_out(content_.rows[index]); }

  private:
    const ProtocolContent& content_;
    const PartLayout& layout_;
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
    const ProtocolContent content = protocol_content(model, kind, operator_name, date);
    const ProtocolParts parts(content, layout);
    const double px_per_mm = device.logicalDpiY() / 25.4;

    QPainter painter;
    if (!painter.begin(&device)) {
        return {false, u"не удалось начать вывод страниц"_s};
    }
    Pager pager(device, painter, REPORT_TOP_MARGIN_MM * px_per_mm,
                device.height() - REPORT_BOTTOM_MARGIN_MM * px_per_mm);

    for (const QList<qsizetype>& group : content.groups) {
        std::vector<PagePart> rows;
        for (const qsizetype index : group) {
            rows.push_back(parts.row(index));
            if (too_tall(rows.back())) {
                painter.end();
                return {false, TOO_TALL_REASON};
            }
        }
        paint_group(pager, parts, rows);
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
    return {true, {}, pdf.data()};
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
