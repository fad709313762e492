/*
 * Builds the protocols' title, results-table header, table styles and legend as data, without
 * painting anything. Target keys from the run model become labels and region texts in one
 * canonical order, and these become paragraphs, rows and widths. Row numbers tie the parts
 * together: header_row_style, the spans and the grid start all rely on the order of rows returned
 * by get_analyzed_data_header, so moving a row means changing them together. The title and the
 * header select research targets from the same set, fam_targets_set.
 */
#include "report/report_blocks.h"

#include <QHash>
#include <cmath>

#include "model/name_lists.h"
#include "model/target_catalogue.h"

using namespace Qt::StringLiterals;

namespace kt {

const QString MESSAGE_NO_NTC =
    u"Внимание! В постановку ПЦР не были включены образцы NTC. Результаты анализа данных "
    u"могут быть недостоверными из-за контаминации исследуемых образцов."_s;
const QString MESSAGE_NO_REPETITIONS_PKO =
    u"Внимание! В постановке ПЦР образцы PKO были выполнены без повторов. Результаты анализа "
    u"данных могут быть недостоверными из-за отсутствия коррекции погрешности измерений "
    u"значений Cq программным обеспечением амплификатора и возможных ошибок выполнения "
    u"подготовки реакционных смесей или внесения в них образца PKO."_s;

const QStringList target_titles_genes_list = {u"KRAS"_s, u"NRAS"_s, u"BRAF"_s};

namespace {

const QString TITLE_FIXED_LINE =
    u"анализа участков ДНК, содержащих мутации в \u00AB"
    u"горячих точках\u00BB<br/>"_s;
const QString TITLE_GENE_PREFIX = u" гена человека "_s;

const QString HEADER_OPERATOR = u"Оператор:"_s;
const QString HEADER_DATE = u"Дата исследования:"_s;
const QString HEADER_VERDICT = u"Контроль качества ПЦР пройден по Мишени: "_s;
const QString HEADER_NOT_PASSED = u"НЕ ПРОЙДЕН"_s;
const QString HEADER_RESULTS = u" <br />Результаты исследования:<br /><br />"_s;
const QString HEADER_SAMPLE = u"Образец"_s;
const QString HEADER_TARGETS = u"Мишени"_s;
const QString HEADER_REGION =
    u"Анализируемый участок ДНК (координаты по референсной сборке генома человека "
    u"GRCh38/hg38)"_s;

// Zero-based: rows 0 to 4 are free text without a grid, and the ruled table begins with the row
// that names the samples and targets.
constexpr int GRID_FROM_ROW = 5;
constexpr double GRID_WIDTH_PT = 0.5;
constexpr double DATA_SIDE_PADDING_PT = 5;
// Top and bottom padding of the results table's cells.
constexpr double DATA_VERTICAL_PADDING_PT = 1;

// Chooses by position in the header: free text in 0 to 4, column headings in 5, target labels and
// the region heading in 6 and 7, region texts from 8 on.
const ParagraphStyle& header_row_style(int row) {
    if (row <= 4) {
        return data_style_t;
    }
    if (row == 5) {
        return data_style_0;
    }
    if (row <= 7) {
        return data_style_6_7;
    }
    return data_style_8;
}

// Only lengthens a row, never cuts it. With three targets the two-cell operator row grows to four
// cells, so the cells a span covers exist.
void pad_row(QStringList& row, int cells) {
    while (row.size() < cells) {
        row.append(QString());
    }
}

}  // namespace

// The lookup table is built at the first call and reused; a key it lacks gives an empty string.
QString target_titles_for_report(const QString& key) {
    static const QHash<QString, QString> phrases = {
        {KRASEXON2C1213, u"экзона 2 (c.12, 13)"_s},  // Latin c
        {KRASEXON3C5961, u"экзона 3 (\u0441.59, 61)"_s},
        {KRASEXON4C117, u"экзона 4 (\u0441.117)"_s},
        {KRASEXON4C146, u"экзона 4 (\u0441.146)"_s},
        {NRASEXON2C1213, u"экзона 2 (\u0441.12, 13)"_s},
        {NRASEXON3C5961, u"экзона 3 (\u0441.59, 61)"_s},
        {NRASEXON4C117, u"экзона 4 (\u0441.117)"_s},
        {NRASEXON4C146, u"экзона 4 (\u0441.146)"_s},
        {BRAFC600, u"экзона 15 (\u0441.600)"_s},
    };
    return phrases.value(key);
}

QStringList research_targets(const RunModel& model) {
    QStringList targets = get_targets_in_etalon_order(model.fam_targets_set);
    // O is not a research target, so it gets no column of its own.
    targets.removeAll(TARGET_O);
    return targets;
}

// num_targets must be above zero, as it divides the remaining width. Rounding down keeps the total
// within the report: with 500 pt and four targets, 42 mm takes about 119 pt and each target gets
// 95 pt instead of 95.2.
QList<double> data_table_column_widths(int num_targets, double report_width_pt) {
    const double first = DATA_TABLE_FIRST_COLUMN_MM * MM_TO_PT;
    const double each = std::floor((report_width_pt - first) / num_targets);
    QList<double> widths{first};
    widths.append(QList<double>(num_targets, each));
    return widths;
}

// Lists the exons found for each gene and then names the gene once. KRASEXON2C1213, KRASEXON4C117
// and BRAFC600 give exon 2, exon 4, the KRAS name, a comma, exon 15 and the BRAF name.
void DrawTitle(PageElements& el, const RunModel& model) {
    QString title = TITLE_FIXED_LINE;
    bool first_phrase = true;
    for (const QString& gene : target_titles_genes_list) {
        bool gene_named = false;
        for (const QString& key : research_targets_ordered_list) {
            if (target_gene(key) != gene || !model.fam_targets_set.contains(key)) {
                continue;
            }
            // The flag spans all genes, so the comma separates the last exon of one gene from the
            // first of the next as well.
            if (!first_phrase) {
                title += u", "_s;
            }
            title += target_titles_for_report(key);
            first_phrase = false;
            gene_named = true;
        }
        // A gene without a target in the run adds nothing, not even its name.
        if (gene_named) {
            title += TITLE_GENE_PREFIX + u"<i>"_s + gene + u"</i>"_s;
        }
    }
    el.append(Paragraph{u"Протокол"_s, title_style});
    el.append(Spacer{2});
    el.append(Paragraph{title, title_style});
    el.append(Spacer{10});
}

QList<QStringList> get_analyzed_data_header(RunModel& model, const QString& o, const QString& d) {
    // Changes the caller's model: the passed targets stay in canonical order after the call.
    model.good_targets_list = get_targets_in_etalon_order(model.good_targets_list);

    QString verdict = HEADER_NOT_PASSED;
    if (!model.good_targets_list.isEmpty()) {
        QStringList passed = model.good_targets_list;
        passed.removeAll(TARGET_O);
        verdict = unquoted_list(report_labels_in_etalon_order(passed));
    }

    const QStringList targets = research_targets(model);
    // More columns leave less width for each, so the texts shorten in steps: four targets use wide
    // labels and regions, five use wide labels with medium regions, and six use compact forms of
    // both.
    const auto n = targets.size();
    const LabelVariant labels = n <= 5 ? LabelVariant::wide : LabelVariant::compact;
    const RegionVariant regions = n <= 4   ? RegionVariant::wide
                                  : n == 5 ? RegionVariant::medium
                                           : RegionVariant::compact;

    // The warnings join this one cell as markup, so adding them does not shift the numbered rows
    // below.
    QString results = HEADER_RESULTS;
    if (model.NO_NTC_OCCURRED) {
        results += u"<b>"_s + MESSAGE_NO_NTC + u"</b><br /><br />"_s;
    }
    if (model.NO_REPETITIONS_PKO_OCCURRED) {
        results += u"<b>"_s + MESSAGE_NO_REPETITIONS_PKO + u"</b><br /><br />"_s;
    }

    // The empty first cell stands under the sample heading, which spans down over rows 5 to 8.
    QStringList label_row{QString()};
    QStringList region_row{QString()};
    for (const QString& key : targets) {
        label_row.append(targets_names_for_report_table(key, labels));
        region_row.append(target_researched_region_for_report(key, regions));
    }

    // Nine rows whose order is fixed by the styles and spans. Only the label and region rows
    // already have a cell per target; the others are padded later.
    return {
        {HEADER_OPERATOR, o},
        {HEADER_DATE, d},
        {HEADER_VERDICT + verdict + u"<br /> "_s, QString()},
        {QString(), QString()},
        {results, QString()},
        {HEADER_SAMPLE, HEADER_TARGETS},
        label_row,
        {QString(), HEADER_REGION},
        region_row,
    };
}

// num_targets must equal the number of research targets the header was built from. A smaller
// number would leave the label and region rows longer than the rest, since padding does not
// shorten them.
void append_header_rows(QList<TableRow>& data, const QList<QStringList>& header, int num_targets) {
    for (int r = 0; r < header.size(); ++r) {
        QStringList texts = header[r];
        pad_row(texts, num_targets + 1);
        TableRow row;
        for (int c = 0; c < texts.size(); ++c) {
            // The operator and the date are typed by the user: plain text.
            const bool from_outside = r <= 1 && c == 1;
            row.append(Paragraph{texts[c], header_row_style(r), !from_outside});
        }
        data.append(row);
    }
}

void DrawTableHeader(QList<TableRow>& data, RunModel& model, const QString& o, const QString& d,
                     int num_targets) {
    append_header_rows(data, get_analyzed_data_header(model, o, d), num_targets);
}

// A span is row, column, rows covered, columns covered. With three targets {5, 0, 4, 1} merges the
// sample heading down rows 5 to 8, and {5, 1, 1, 3} merges the targets heading over columns 1 to
// 3. Rows 6 and 8 keep separate target cells.
TableStyle get_data_table_style(int num_targets, const QString& fontname) {
    const int n = num_targets;
    TableStyle style;
    style.font = fontname;
    style.spans = {
        {0, 1, 1, n},     {1, 1, 1, n}, {2, 0, 1, n + 1}, {3, 0, 1, n + 1},
        {4, 0, 1, n + 1}, {5, 0, 4, 1}, {5, 1, 1, n},     {7, 1, 1, n},
    };
    style.grid_from_row = GRID_FROM_ROW;
    style.grid_width_pt = GRID_WIDTH_PT;
    style.side_padding_pt = DATA_SIDE_PADDING_PT;
    style.vertical_padding_pt = DATA_VERTICAL_PADDING_PT;
    // Unlike a span, this names the first and last cell of a range: column 0 of rows 0 to 3.
    style.top_aligned = {{0, 0, 3, 0}};
    return style;
}

// Three full-width rows, the middle one being the heading, come before four pairs of code and
// meaning. get_legend_table_style counts on this split.
QList<QStringList> get_legend_table() {
    return {
        {QString(), QString()},
        {u" <br />Расшифровка обозначений в таблице результатов"_s, QString()},
        {QString(), QString()},
        {u"\"\u2014\""_s, u"Образец не исследовался."_s},
        {u"\"Н/О\""_s, u"Образец проанализировать нельзя."_s},
        {u"\"M\""_s,
         u"В образце выявлена мутация. Для ее идентификации необходимо провести "
         u"секвенирование по методу Сэнгера."_s},
        {u"\"\u0420\""_s,
         u"В образце последовательность ДНК соответствует референсному геному человека."_s},
    };
}

TableStyle get_legend_table_style(int num_targets, const QString& fontname) {
    const int last = num_targets;
    TableStyle style;
    style.font = fontname;
    style.spans = {{0, 0, 1, last + 1}, {1, 0, 1, last + 1}, {2, 0, 1, last + 1}};
    // Rows 3 to 6 hold the codes; each meaning is merged from column 1 to the last, so it has room
    // to wrap.
    for (int row = 3; row <= 6; ++row) {
        style.spans.append({row, 1, 1, last});
    }
    style.top_aligned = {{0, 0, 6, last}};
    return style;
}

// The legend has one column more than the results table: three targets give five cells, one narrow
// for the code and four equal ones merged for the meaning.
Table GetLegenda(int num_targets, double report_width, const QString& font,
                 double first_column_mm) {
    Table legend;
    // Taken by value because pad_row lengthens the row in place.
    for (QStringList texts : get_legend_table()) {
        pad_row(texts, num_targets + 2);
        TableRow row;
        for (const QString& text : texts) {
            row.append(Paragraph{text, legend_style});
        }
        legend.rows.append(row);
    }
    const double first = first_column_mm * MM_TO_PT;
    // Dividing by num_targets + 1 keeps this defined even with no targets.
    const double each = std::floor((report_width - first) / (num_targets + 1));
    legend.column_widths_pt = {first};
    legend.column_widths_pt.append(QList<double>(num_targets + 1, each));
    // The style expects the index of the last column, which is num_targets + 1 here.
    legend.style = get_legend_table_style(num_targets + 1, font);
    return legend;
}

}  // namespace kt
