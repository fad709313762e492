#pragma once
// What both protocols are built from: the title block, the header rows of the results
// table, the results table's formatting and the legend of the cell codes.

#include <QList>
#include <QString>
#include <QStringList>

#include "model/run_model.h"
#include "report/report_elements.h"

namespace kt {

// The warnings the header prints in bold.
extern const QString MESSAGE_NO_NTC;
extern const QString MESSAGE_NO_REPETITIONS_PKO;

extern const QStringList target_titles_genes_list;  // "KRAS", "NRAS", "BRAF"
// The title phrase of a research target; empty for any other key.
QString target_titles_for_report(const QString& key);

// The research targets of the run: the FAM targets other than O, in canonical order.
QStringList research_targets(const RunModel& model);

// Width of each target column of the results table; column 0 is 42 mm wide.
inline constexpr double DATA_TABLE_FIRST_COLUMN_MM = 42;
QList<double> data_table_column_widths(int num_targets, double report_width_pt);

// Appends the title block: "Протокол", 2 mm, the composed title, 10 mm.
void DrawTitle(PageElements& el, const RunModel& model);

// The nine header rows as texts. Puts good_targets_list into canonical order.
QList<QStringList> get_analyzed_data_header(RunModel& model, const QString& o, const QString& d);

// Appends the nine header rows, each as num_targets + 1 paragraphs in the row's style.
void DrawTableHeader(QList<TableRow>& data, RunModel& model, const QString& o, const QString& d,
                     int num_targets);
// The same from rows already built by get_analyzed_data_header.
void append_header_rows(QList<TableRow>& data, const QList<QStringList>& header, int num_targets);

// num_targets: the index of the last column.
TableStyle get_data_table_style(int num_targets, const QString& fontname);

QList<QStringList> get_legend_table();
// num_targets: the index of the legend's last column.
TableStyle get_legend_table_style(int num_targets, const QString& fontname);

inline constexpr double LEGEND_FIRST_COLUMN_MM = 15;
inline constexpr double LEGEND_FIRST_COLUMN_BY_SAMPLE_MM = 20;
Table GetLegenda(int num_targets, double report_width, const QString& font,
                 double first_column_mm = LEGEND_FIRST_COLUMN_MM);

}  // namespace kt
