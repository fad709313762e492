/*
 * Serves a grid of samples by targets to Qt's item views, with research samples first and the
 * controls below them. set_run() fills the rows with verdicts, while set_failed_run() lays out the
 * same kind of grid with blanks and makes the cells show Cq values instead. Both also store the
 * RunDetails, from which data() builds Cq texts and tooltips when a view asks. Column 0 holds the
 * sample name, so model column c belongs to columns_[c - 1], and each row's cells must be as long
 * as columns_.
 */
#include "ui/result_grid_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include "model/target_catalogue.h"
#include "model/visible_text.h"
#include "model/well_store.h"
#include "ui/highlight_frame.h"
#include "view/well_texts.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

const QColor MUTATION_FILL(0xff, 0xc7, 0xce);
const QColor FAILURE_TEXT(0x40, 0x40, 0x40);
const QColor FAILURE_FILL(0xd9, 0xd9, 0xd9);

}  // namespace

// Escaping shows a sample name with angle brackets as typed, and pre-wrap keeps the line breaks
// that rich text would otherwise fold into spaces.
QString plain_tooltip(const QString& text) {
    return u"<p style=\"white-space:pre-wrap\">"_s + text.toHtmlEscaped() + u"</p>"_s;
}

void ResultGridModel::set_run(const RunModel& model, RunDetails details) {
    beginResetModel();
    ResultTable table = result_table(model);
    columns_ = table.columns;
    rows_.clear();
    rows_.reserve(table.rows.size() + 2);
    for (ResultRow& row : table.rows) {
        rows_.append({row.sample, visible_text(row.sample), false, std::move(row.cells)});
    }
    // Counted before the controls are appended, so rows below this index are research samples and
    // the rest are controls.
    research_rows_ = int(rows_.size());
    // The controls keep this fixed order, and one that is absent from the run gets no row.
    for (const QString& control : {SAMPLE_PKO, SAMPLE_NTC}) {
        if (!model.all_samples_set.contains(control)) {
            continue;
        }
        const CellRow qc = model.qc_tagert_result_dict.value(control);
        Row row{control, control + CONTROL_MARK, true, {}};
        for (const ResultColumn& column : columns_) {
            // A target without a verdict still gets a placeholder, which keeps the cells in step
            // with columns_.
            row.cells.append(qc.value(column.key, QC_NOT_LOADED));
        }
        rows_.append(std::move(row));
    }
    details_ = std::move(details);
    calls_hidden_ = false;
    endResetModel();
}

// There is no result table to copy here, so columns come from the run's FAM targets and rows from
// the wells that were read. Every cell holds the placeholder, and calls_hidden_ makes data() show
// Cq values whatever show_cq_ says.
void ResultGridModel::set_failed_run(const RunModel& model, RunDetails details) {
    beginResetModel();
    columns_.clear();
    for (const QString& key : get_targets_in_etalon_order(model.fam_targets_set)) {
        columns_.append({key, targets_names_for_report(key)});
    }
    rows_.clear();
    QStringList research;
    for (const auto& [id, well] : model.read_wells) {
        // Collects each research sample once, in the order its first well is met; the controls are
        // added separately below.
        if (well.SAMPLE != SAMPLE_PKO && well.SAMPLE != SAMPLE_NTC &&
            !research.contains(well.SAMPLE)) {
            research.append(well.SAMPLE);
        }
    }
    const QStringList blank(columns_.size(), QC_NOT_LOADED);
    for (const QString& sample : research) {
        rows_.append({sample, visible_text(sample), false, blank});
    }
    research_rows_ = int(rows_.size());
    for (const QString& control : {SAMPLE_PKO, SAMPLE_NTC}) {
        if (model.all_samples_set.contains(control)) {
            rows_.append({control, control + CONTROL_MARK, true, blank});
        }
    }
    details_ = std::move(details);
    calls_hidden_ = true;
    endResetModel();
}

// The Cq switch and the highlighted sample are left alone, so they still apply to the next run
// that is set.
void ResultGridModel::clear() {
    beginResetModel();
    columns_.clear();
    rows_.clear();
    research_rows_ = 0;
    details_ = {};
    endResetModel();
}

void ResultGridModel::set_show_cq(bool on) {
    if (on == show_cq_) {
        return;
    }
    show_cq_ = on;
    // Without rows or targets there is no cell to name in the signal. Column 0 is left out because
    // sample names do not depend on the switch.
    if (!rows_.isEmpty() && !columns_.isEmpty()) {
        emit dataChanged(index(0, 1), index(rowCount() - 1, columnCount() - 1));
    }
}

int ResultGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int ResultGridModel::columnCount(const QModelIndex& parent) const {
    // The extra column is the sample name, so the count is 1 even with no targets. A valid parent
    // gives 0 because table cells have no children.
    return parent.isValid() ? 0 : int(columns_.size()) + 1;
}

// Joins the replicates of a cell, with removed ones in brackets: a kept a and a removed b read "a
// / (b)". The column must be 1 or more, since column - 1 indexes columns_.
QString ResultGridModel::cq_text(const Row& row, int column) const {
    const CellDetails details = details_.cell(row.sample, columns_[column - 1].key);
    QStringList values;
    for (const ReplicateCq& replicate : details.replicates) {
        const QString shown = cq_shown(replicate.cq);
        values.append(replicate.removed ? u"(%1)"_s.arg(shown) : shown);
    }
    return values.isEmpty() ? QC_NOT_LOADED : values.join(u" / "_s);
}

QString ResultGridModel::cell_tooltip(const Row& row, int column) const {
    const ResultColumn& target = columns_[column - 1];
    const QString& code = row.cells[column - 1];
    const CellDetails details = details_.cell(row.sample, target.key);
    QStringList lines;
    lines.append(u"Образец: %1"_s.arg(row.shown));
    lines.append(u"Мишень: %1"_s.arg(target.label));
    lines.append(u"Результат: %1"_s.arg(code));
    if (!details.replicates.isEmpty()) {
        lines.append(u"Повторы (Cq; ΔCq к мишени O):"_s);
        for (const ReplicateCq& replicate : details.replicates) {
            QString line =
                u"  %1: Cq %2"_s.arg(visible_text(replicate.well), cq_shown(replicate.cq));
            // The difference needs both a mean for O and a real Cq, so a replicate at NO_CQ gets
            // none. A Cq of 27.5 against a mean of 25 gives 2.5.
            if (details.o_mean && replicate.cq < NO_CQ) {
                line += u"; ΔCq %1"_s.arg(window_number(replicate.cq - *details.o_mean));
            }
            if (replicate.removed) {
                line += u" — лунка исключена из анализа"_s;
            }
            lines.append(line);
        }
    }
    if (details.o_mean) {
        lines.append(u"Среднее Cq мишени O: %1"_s.arg(window_number(*details.o_mean)));
    }
    if (details.pko_dcq) {
        lines.append(u"ΔCq PKO: %1"_s.arg(window_number(*details.pko_dcq)));
    }
    if (details.range) {
        lines.append(u"Допустимый диапазон ΔCq PKO: %1 … %2"_s.arg(
            window_number(details.range->min, 1), window_number(details.range->max, 1)));
    }
    // Messages about the sample and target are added only to failed cells; other verdicts show
    // just the figures.
    if (code == QC_FAILURE) {
        details_.append_messages_about(lines, row.sample, target.key);
    }
    return lines.join(u'\n');
}

QVariant ResultGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) {
        return {};
    }
    const Row& row = rows_[index.row()];
    // This role and the next are answered before the split by column, so they hold for every cell
    // of the row.
    if (role == ControlRole) {
        return row.control;
    }
    if (role == HighlightRole) {
        // A null name means that nothing is highlighted. The test is needed because QString
        // compares null and empty as equal, and a sample with an empty name would match.
        return !highlighted_.isNull() && row.sample == highlighted_;
    }
    if (index.column() == 0) {
        switch (role) {
            case Qt::DisplayRole:
                return row.shown;
            case Qt::ToolTipRole:
                return plain_tooltip(row.control
                                         ? row.shown +
                                               u"\nКонтрольный образец: показан для просмотра его "
                                               u"кривых, в протоколы и CSV не входит."_s
                                         : row.shown);
            case SampleNameRole:
                // The raw name, for looking the sample up; the display text may differ from it and
                // carries a mark for controls.
                return row.sample;
            case Qt::FontRole:
                if (row.control) {
                    QFont italic;
                    italic.setItalic(true);
                    return italic;
                }
                return {};
            case Qt::BackgroundRole:
                return row.control ? QVariant(QBrush(CONTROL_FILL)) : QVariant();
            default:
                return {};
        }
    }
    const QString& code = row.cells[index.column() - 1];
    switch (role) {
        case Qt::DisplayRole:
            // Only the text switches to Cq values. Font and colours below still follow the
            // verdict, so a mutation stays marked in either view.
            return show_cq_ || calls_hidden_ ? cq_text(row, index.column()) : code;
        case Qt::ToolTipRole:
            return plain_tooltip(cell_tooltip(row, index.column()));
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignCenter);
        case Qt::FontRole:
            if (code == QC_MUT) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        case Qt::ForegroundRole:
            if (code == QC_MUT) {
                return QBrush(MUTATION_TEXT);
            }
            if (code == QC_FAILURE) {
                return QBrush(FAILURE_TEXT);
            }
            return {};
        case Qt::BackgroundRole:
            if (code == QC_MUT) {
                return QBrush(MUTATION_FILL);
            }
            if (code == QC_FAILURE) {
                return QBrush(FAILURE_FILL);
            }
            // Reached only when the verdict has no fill of its own, so a mutation or failure in a
            // control row keeps its colour.
            return row.control ? QVariant(QBrush(CONTROL_FILL)) : QVariant();
        default:
            return {};
    }
}

void ResultGridModel::set_highlighted_sample(const QString& sample) {
    // The null test is separate because == alone would treat a change from no highlight to an
    // empty name as no change.
    if (sample == highlighted_ && sample.isNull() == highlighted_.isNull()) {
        return;
    }
    highlighted_ = sample;
    if (!rows_.isEmpty()) {
        // Column 0 exists even without targets, so rows alone make the range valid. Naming the
        // role tells views that nothing else has changed.
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {HighlightRole});
    }
}

QVariant ResultGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    const bool shown = role == Qt::DisplayRole || role == Qt::ToolTipRole;
    if (orientation != Qt::Horizontal || !shown) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (section == 0) {
        return role == Qt::DisplayRole ? QVariant(u"Образец"_s) : QVariant();
    }
    if (section - 1 >= columns_.size()) {
        return {};
    }
    const ResultColumn& column = columns_[section - 1];
    if (role == Qt::ToolTipRole) {
        return column.label;
    }
    // The gene and exon over the codons, as the QC table heads the target: the columns share
    // a grid beside the table of wells, too narrow for "KRAS ex2 (c.12, 13)" on one line.
    const QString lines = targets_names_for_qc_table(column.key).trimmed();
    // A target with no heading in the QC table falls back to its report label, so the column is
    // not left blank.
    return lines.isEmpty() ? column.label : lines;
}

}  // namespace kt
