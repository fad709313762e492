/*
 * Builds a protocol as page elements, before any layout, and can flatten it to text lines for
 * comparison. The title, header and legend are built once and each sample gets a one-row table;
 * the groups hold only indexes into those rows, so the same title, header and legend serve every
 * group. The flattening walks the groups in drawing order and therefore repeats the shared parts
 * in each.
 */
#include "report/protocol_content.h"

#include "model/target_catalogue.h"
#include "model/visible_text.h"
#include "report/report_blocks.h"
#include "report/report_fonts.h"
#include "results/result_table.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// Counted in sample rows: a page takes 22, or 17 with one of the two warnings and 12 with both.
constexpr int FULL_PAGE_CAPACITY = 22;
constexpr int WARNING_PAGE_COST = 5;

int page_capacity(const RunModel& model) {
    return FULL_PAGE_CAPACITY - (model.NO_NTC_OCCURRED ? WARNING_PAGE_COST : 0) -
           (model.NO_REPETITIONS_PKO_OCCURRED ? WARNING_PAGE_COST : 0);
}

TableRow sample_row(const RunModel& model, const QString& sample, const QStringList& targets,
                    const ParagraphStyle& style) {
    // A sample without results gives an empty row here, so each of its targets falls back to
    // QC_NOT_LOADED below. The row still has one cell for the name and one for each target.
    const CellRow cells = model.sample_target_result_dict.value(sample);
    // Control and format characters are shown, so that no two different names look alike.
    TableRow row{Paragraph{visible_text(sample), style, false}};
    for (const QString& key : targets) {
        row.append(Paragraph{cells.value(key, QC_NOT_LOADED), style, false});
    }
    return row;
}

// Tells whether a merged cell hides this one; the span's own top-left cell is not hidden. A span
// at row 0, column 1, of 1 row and 3 columns hides columns 2 and 3 of row 0 but not column 1.
bool covered_by_span(const TableStyle& style, int row, int column) {
    for (const CellSpan& span : style.spans) {
        if (row >= span.row && row < span.row + span.rows && column >= span.column &&
            column < span.column + span.columns && !(row == span.row && column == span.column)) {
            return true;
        }
    }
    return false;
}

void append_lines(QStringList& lines, const PageElements& elements) {
    for (const PageElement& element : elements) {
        if (const auto* paragraph = std::get_if<Paragraph>(&element)) {
            lines.append(paragraph->text);
        } else if (std::holds_alternative<Spacer>(element)) {
            lines.append(QString());
        } else if (const auto* table = std::get_if<Table>(&element)) {
            for (int r = 0; r < table->rows.size(); ++r) {
                QStringList cells;
                for (int c = 0; c < table->rows[r].size(); ++c) {
                    if (!covered_by_span(table->style, r, c)) {
                        cells.append(table->rows[r][c].text);
                    }
                }
                lines.append(cells.join(u" | "_s));
            }
        }
    }
}

}  // namespace

ProtocolContent protocol_content(RunModel& model, ReportKind kind, const QString& operator_name,
                                 const QString& date) {
    const QStringList targets = research_targets(model);
    const int n = int(targets.size());
    const QList<double> widths = data_table_column_widths(n, REPORT_WIDTH_PT);

    ProtocolContent content;
    DrawTitle(content.title, model);
    QList<TableRow> header_rows;
    DrawTableHeader(header_rows, model, operator_name, date, n);
    content.header = {Table{header_rows, widths, get_data_table_style(n, PDFFONTNAME), 0}};
    content.legend = {GetLegenda(
        n, REPORT_WIDTH_PT, PDFFONTNAME,
        kind == ReportKind::by_sample ? LEGEND_FIRST_COLUMN_BY_SAMPLE_MM : LEGEND_FIRST_COLUMN_MM)};

    // Starts from the header's style, then drops what is addressed by header row numbers. Each
    // sample row is a table of its own, so its only row is row 0 and the grid has to start there.
    TableStyle row_table = get_data_table_style(n, PDFFONTNAME);
    row_table.spans.clear();
    row_table.top_aligned.clear();
    row_table.grid_from_row = 0;
    row_table.grid_top_rule = false;
    const ParagraphStyle& row_style =
        kind == ReportKind::by_sample ? data_style_0 : sample_row_style;
    const QStringList samples = result_samples(model);
    // Appended in the order of samples, so that an index into samples is also an index into
    // content.rows; the groups below rely on it.
    for (const QString& sample : samples) {
        content.rows.append(
            {Table{{sample_row(model, sample, targets, row_style)}, widths, row_table, 0}});
    }

    const qsizetype per_group = kind == ReportKind::by_sample ? 1 : page_capacity(model);
    // The test for first == 0 gives a run without samples its one empty group. With 40 samples and
    // no warnings the groups start at 0 and 22 and hold 22 and 18 rows; the upper bound in the
    // inner loop cuts the last one short.
    for (qsizetype first = 0; first < samples.size() || first == 0; first += per_group) {
        QList<qsizetype> group;
        for (qsizetype i = first; i < std::min(samples.size(), first + per_group); ++i) {
            group.append(i);
        }
        content.groups.append(group);
    }
    return content;
}

QStringList protocol_content_lines(const ProtocolContent& content) {
    QStringList lines;
    for (qsizetype g = 0; g < content.groups.size(); ++g) {
        // Groups are numbered from 1 in the text, though indexed from 0.
        lines.append(u"[группа "_s + QString::number(g + 1) + u']');
        append_lines(lines, content.title);
        append_lines(lines, content.header);
        for (const qsizetype row : content.groups[g]) {
            append_lines(lines, content.rows[row]);
        }
        append_lines(lines, content.legend);
    }
    return lines;
}

}  // namespace kt
