#include "report/report_documents.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include "model/code_point_order.h"
#include "model/target_catalogue.h"
#include "model/visible_text.h"
#include "report/document_info.h"
#include "report/protocol_target.h"
#include "report/report_blocks.h"
#include "report/report_fonts.h"
#include "report/report_layout.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

constexpr int FULL_PAGE_CAPACITY = 22;
constexpr int WARNING_PAGE_COST = 5;
// Rows shown again at the top of a continued table: the header and the first sample row.
constexpr int REPEATED_ROWS = 10;

QStringList report_samples(const RunModel& model) {
    QStringList samples;
    for (const QString& name : model.all_samples_set) {
        if (!is_control_sample(name)) {
            samples.append(name);
        }
    }
    sort_by_code_point(samples);
    return samples;
}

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

Table results_table(const QList<TableRow>& rows, int num_targets) {
    return Table{rows, data_table_column_widths(num_targets, REPORT_WIDTH_PT),
                 get_data_table_style(num_targets, PDFFONTNAME), REPEATED_ROWS};
}

// Lays `elements` out for the whole pages of `device` (which has no margins of its own) and
// paints them.
void paint_pages(QPagedPaintDevice& device, const PageElements& elements, double bottom_margin_mm) {
    const double page_width_mm = device.pageLayout().fullRectPoints().width() / MM_TO_PT;
    const PageMargins margins{REPORT_LEFT_MARGIN_MM, REPORT_TOP_MARGIN_MM,
                              page_width_mm - REPORT_LEFT_MARGIN_MM - REPORT_WIDTH_MM,
                              bottom_margin_mm};
    QTextDocument doc;
    compose_document(doc, device, margins, elements, report_font_family());
    doc.print(&device);
}

// Replaces the file at `f` with the composed document only once it is complete. The
// document is composed in memory first, so that nothing is created before it is whole.
WriteOutcome write_document(const QString& f, const PageElements& elements, double bottom_margin_mm,
                            const DocumentInfo& info) {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(PROTOCOL_DEVICE_DPI);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Point));
        apply_document_info(writer, info);
        paint_pages(writer, elements, bottom_margin_mm);
    }
    if (const std::optional<QString> reason = save_protocol_file(f, pdf.data())) {
        return {false, *reason};
    }
    return {true, {}};
}

// The pages of the all-samples document.
PageElements all_samples_pages(RunModel& model, const QString& o, const QString& d) {
    const QStringList targets = research_targets(model);
    const int n = int(targets.size());
    const Table legend = GetLegenda(n, REPORT_WIDTH_PT, PDFFONTNAME);
    const int capacity = page_capacity(model);

    PageElements el;
    QList<TableRow> rows;
    int group_samples = 0;
    const auto open_group = [&] {
        DrawTitle(el, model);
        rows.clear();
        DrawTableHeader(rows, model, o, d, n);
        group_samples = 0;
    };
    const auto close_group = [&] {
        el.append(results_table(rows, n));
        el.append(legend);
    };

    open_group();
    for (const QString& sample : report_samples(model)) {
        if (group_samples == capacity) {
            close_group();
            el.append(PageBreak{});
            open_group();
        }
        rows.append(sample_row(model, sample, targets, sample_row_style));
        ++group_samples;
    }
    close_group();
    return el;
}

// The pages of the per-sample document.
PageElements by_sample_pages(RunModel& model, const QString& o, const QString& d) {
    const QStringList targets = research_targets(model);
    const int n = int(targets.size());
    const QList<QStringList> header = get_analyzed_data_header(model, o, d);
    const Table legend =
        GetLegenda(n, REPORT_WIDTH_PT, PDFFONTNAME, LEGEND_FIRST_COLUMN_BY_SAMPLE_MM);

    PageElements el;
    const auto append_page = [&](const std::optional<QString>& sample) {
        DrawTitle(el, model);
        QList<TableRow> rows;
        append_header_rows(rows, header, n);
        if (sample) {
            rows.append(sample_row(model, *sample, targets, data_style_0));
        }
        el.append(results_table(rows, n));
        el.append(legend);
        el.append(PageBreak{});
    };

    const QStringList samples = report_samples(model);
    for (const QString& sample : samples) {
        append_page(sample);
    }
    // A run of controls only still gets a page: the title, the header rows and the legend.
    if (samples.isEmpty()) {
        append_page(std::nullopt);
    }
    return el;
}

PageElements protocol_pages(RunModel& model, ReportKind kind, const QString& o, const QString& d) {
    return kind == ReportKind::by_sample ? by_sample_pages(model, o, d)
                                         : all_samples_pages(model, o, d);
}

}  // namespace

WriteOutcome write_result_to_pdf(RunModel& model, const QString& f, const QString& o,
                                 const QString& d) {
    if (const std::optional<QString> refusal = protocol_target_refusal(model, f)) {
        return {false, *refusal};
    }
    return write_document(f, all_samples_pages(model, o, d), REPORT_BOTTOM_MARGIN_MM,
                          protocol_info(model, o, d));
}

WriteOutcome write_result_by_sample_to_pdf(RunModel& model, const QString& f, const QString& o,
                                           const QString& d) {
    if (const std::optional<QString> refusal = protocol_target_refusal(model, f)) {
        return {false, *refusal};
    }
    return write_document(f, by_sample_pages(model, o, d), REPORT_BOTTOM_MARGIN_MM,
                          protocol_info(model, o, d));
}

void paint_protocol(RunModel& model, ReportKind kind, const QString& o, const QString& d,
                    QPagedPaintDevice& device) {
    paint_pages(device, protocol_pages(model, kind, o, d), REPORT_BOTTOM_MARGIN_MM);
}

WriteOutcome write_report(RunModel& model, ReportKind kind, const QString& path,
                          const QString& operator_name, const QString& date) {
    return kind == ReportKind::by_sample
               ? write_result_by_sample_to_pdf(model, path, operator_name, date)
               : write_result_to_pdf(model, path, operator_name, date);
}

}  // namespace kt
