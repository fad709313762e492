/*
 * Renders an analysed run as aligned text for a terminal or as JSON for programs, without changing
 * the model. Both forms take the QC table from shown_qc_table, so they agree on what is shown
 * after a failed analysis. The text form makes control characters visible and leaves controls out
 * of the sample table; the JSON form keeps names as they are and adds the grids as the model holds
 * them.
 */
#include "cli/run_summary.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "cli/terminal_text.h"
#include "codes/result_codes.h"
#include "model/code_point_order.h"
#include "model/target_catalogue.h"
#include "model/text_cleaning.h"
#include "model/visible_text.h"
#include "results/run_controls.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

using Table = QList<QStringList>;

// Counts code points and not UTF-16 units, so a character stored as a surrogate pair takes one
// column. The width must be at least the cell's own count, which aligned() ensures by taking the
// maximum: "NTC" in a column of 5 gets two spaces.
QString pad(const QString& cell, qsizetype width) {
    return cell + QString(width - code_point_count(cell), u' ');
}

// Left-aligned columns separated by two spaces; the first row is the heading.
QString aligned(const Table& rows) {
    // Grows as longer rows turn up, so rows may differ in length.
    QList<qsizetype> widths;
    for (const QStringList& row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (widths.size() <= i) {
                widths.append(0);
            }
            widths[i] = std::max(widths[i], code_point_count(row[i]));
        }
    }
    QString out;
    for (const QStringList& row : rows) {
        QString line;
        for (qsizetype i = 0; i < row.size(); ++i) {
            line += pad(row[i], widths[i]) + u"  "_s;
        }
        // Trimming drops the padding after the last cell, but would also drop spaces at the front:
        // a first cell that is empty or starts with a space would shift its row to the left.
        out += line.trimmed() + u'\n';
    }
    return out;
}

// Column names may hold line breaks, which would tear the heading row apart in a text table. The
// keys follow the same list by which run_summary_text fills the rows, and that keeps headings
// above their values.
QStringList key_heading(const QString& first) {
    QStringList heading{first};
    for (const QString& key : qc_table_columns_ordered_list) {
        heading.append(targets_names_for_qc_table(key).replace(u'\n', u' ').trimmed());
    }
    return heading;
}

// QJsonObject keeps its keys sorted, so the order of the grid does not carry over to the JSON.
QJsonObject grid_json(const CellGrid& grid) {
    QJsonObject out;
    for (auto row = grid.cbegin(); row != grid.cend(); ++row) {
        QJsonObject cells;
        for (auto cell = row->cbegin(); cell != row->cend(); ++cell) {
            cells.insert(cell.key(), cell.value());
        }
        out.insert(row.key(), cells);
    }
    return out;
}

// The array takes its order from get_targets_in_etalon_order and not from the collection, so the
// output does not hang on how the keys are stored.
template <typename Collection>
QJsonArray keys_json(const Collection& keys) {
    QJsonArray out;
    for (const QString& key : get_targets_in_etalon_order(keys)) {
        out.append(key);
    }
    return out;
}

// Controls are left out because they have a table of their own; sorting by code point gives an
// order that does not depend on the locale.
QStringList research_samples(const RunModel& model) {
    QStringList names;
    for (auto row = model.sample_target_result_dict.cbegin();
         row != model.sample_target_result_dict.cend(); ++row) {
        if (!is_control_sample(row.key())) {
            names.append(row.key());
        }
    }
    sort_by_code_point(names);
    return names;
}

}  // namespace

// Fills a cell for each pair of control and column, so callers can index the result without
// checking. Unless LAST_ERROR is SUCCESS, the cells all read QC_NOT_LOADED, even where the model
// holds values; after a success only the missing ones do.
CellGrid shown_qc_table(const RunModel& model) {
    CellGrid shown;
    for (const QString& control : QC_LIST) {
        for (const QString& key : qc_table_columns_ordered_list) {
            shown[control][key] =
                model.LAST_ERROR == SUCCESS
                    ? model.qc_tagert_result_dict.value(control).value(key, QC_NOT_LOADED)
                    : QC_NOT_LOADED;
        }
    }
    return shown;
}

QByteArray run_summary_text(const RunModel& model, const StatusPanes& panes) {
    // The panes name the file and the samples as the file gave them: for a terminal every
    // control character in them is shown, never sent.
    QString out = terminal_text(panes.samples + panes.qc);

    Table qc{key_heading(QString::fromUtf16(u"Контрольный образец"))};
    const CellGrid shown = shown_qc_table(model);
    for (const QString& control : QC_LIST) {
        QStringList row{control};
        for (const QString& key : qc_table_columns_ordered_list) {
            row.append(shown[control][key]);
        }
        qc.append(row);
    }
    out += aligned(qc);

    const QStringList samples = research_samples(model);
    // Without samples the second table is dropped altogether, heading included.
    if (!samples.isEmpty()) {
        QStringList keys = get_targets_in_etalon_order(model.fam_targets_set);
        // TARGET_O gets no column here, though the JSON grids are not filtered for it.
        keys.removeAll(TARGET_O);
        QStringList heading{QString::fromUtf16(u"Образец")};
        for (const QString& key : keys) {
            heading.append(targets_names_for_report(key));
        }
        Table results{heading};
        for (const QString& sample : samples) {
            // Made visible before aligned() measures it, so the column width fits what is printed
            // and not the raw name.
            QStringList row{visible_text(sample)};
            for (const QString& key : keys) {
                // The sample name comes from this same grid, so the row exists; a target without a
                // result reads QC_NOT_LOADED.
                row.append(model.sample_target_result_dict[sample].value(key, QC_NOT_LOADED));
            }
            results.append(row);
        }
        out += u'\n' + aligned(results);
    }
    return out.toUtf8();
}

QByteArray run_summary_json(const RunModel& model, const StatusPanes& panes, const QString& file,
                            const QStringList& control_warnings) {
    QJsonObject root;
    root.insert(u"file"_s, file);
    // Null tells a reader that there is no digest, which an empty string would leave open.
    root.insert(u"sha256"_s, model.export_sha256.isEmpty() ? QJsonValue(QJsonValue::Null)
                                                           : QJsonValue(model.export_sha256));
    root.insert(u"last_error"_s, model.LAST_ERROR);
    root.insert(u"samples_pane"_s, panes.samples);
    root.insert(u"qc_pane"_s, panes.qc);
    // qc_table is what the user sees, masked after an error; qc_grid is the model's own content,
    // so the two may differ.
    root.insert(u"qc_table"_s, grid_json(shown_qc_table(model)));
    root.insert(u"qc_grid"_s, grid_json(model.qc_tagert_result_dict));
    root.insert(u"result_grid"_s, grid_json(model.sample_target_result_dict));
    root.insert(u"good_targets"_s, keys_json(model.good_targets_list));
    root.insert(u"poor_targets"_s, keys_json(model.poor_targets_set));
    root.insert(u"flags"_s,
                QJsonObject{{u"NO_NTC_OCCURRED"_s, model.NO_NTC_OCCURRED},
                            {u"NO_REPETITIONS_PKO_OCCURRED"_s, model.NO_REPETITIONS_PKO_OCCURRED}});
    // Both keys are absent when the model yields no controls, and warnings passed in are then left
    // out too, so readers must not expect an empty list.
    if (const std::optional<RunControls> controls = run_controls(model)) {
        root.insert(u"controls"_s, controls_json(*controls));
        root.insert(u"control_warnings"_s, QJsonArray::fromStringList(control_warnings));
    }
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

}  // namespace kt
