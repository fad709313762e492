#include "import/export_reader.h"

#include <algorithm>
#include <array>
#include <set>
#include <unordered_map>

#include "codes/result_codes.h"
#include "import/cq_value.h"
#include "import/export_header.h"
#include "import/load_consolidation.h"
#include "model/code_point_order.h"
#include "model/name_lists.h"
#include "model/plate_position.h"
#include "model/target_catalogue.h"
#include "model/text_cleaning.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// The canonical key of a target text; a text outside the catalogue is collected the first
// time it is met.
const std::optional<QString>& cached_search_target(ExportRowSets& sets, QStringView target) {
    auto it = sets.target_keys.find(target);
    if (it == sets.target_keys.end()) {
        const QString text = target.toString();
        it = sets.target_keys.emplace(text, search_target(text)).first;
        if (!it->second) {
            sets.not_our_target_set.insert(text);
        }
    }
    return it->second;
}

// Whether `text` upper-cased is `upper` (an upper-case ASCII name). ASCII text is compared
// in place; anything else goes through Unicode upper-casing.
bool upper_equals(QStringView text, const QString& upper) {
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            return text.toString().toUpper() == upper;
        }
    }
    return text.compare(upper, Qt::CaseInsensitive) == 0;
}

using RowCells = std::array<QStringView, EXPORT_COLUMN_COUNT>;

// The five cells of a data line, trimmed of Unicode white space (U+00A0 and U+202F
// included). The line has a field at every position.
void take_cells(QStringView line, QChar delimiter, const ColumnPositions& positions,
                RowCells& cells) {
    qsizetype index = 0;
    for (auto start = line.begin(); start <= line.end(); ++index) {
        const auto end = std::find(start, line.end(), delimiter);
        for (int c = 0; c < EXPORT_COLUMN_COUNT; ++c) {
            if (positions[c] == index) {
                cells[c] = QStringView(start, end).trimmed();
            }
        }
        if (end == line.end()) {
            break;
        }
        start = end + 1;
    }
}

// Whether a line of another field count than the header's is a well's row all the same: a
// row whose Cq cell was split by a decimal comma, or one cut short. Such a row must not
// vanish from the analysis, so the caller stops the read with an unreadable Cq. Returns the
// row's trimmed well id when the line reaches the well and dye positions and holds a plate
// position and a dye of FAM or the second channel there.
std::optional<QString> misshapen_well_row(const RunModel& model, QStringView line, QChar delimiter,
                                          const ColumnPositions& positions) {
    const qsizetype fields = line.count(delimiter) + 1;
    if (positions[COLUMN_ID] >= fields || positions[COLUMN_DYE] >= fields) {
        return std::nullopt;
    }
    ColumnPositions wanted{-1, -1, -1, -1, -1};
    wanted[COLUMN_ID] = positions[COLUMN_ID];
    wanted[COLUMN_DYE] = positions[COLUMN_DYE];
    RowCells cells;
    take_cells(line, delimiter, wanted, cells);
    const QStringView id = cells[COLUMN_ID];
    const QStringView dye = cells[COLUMN_DYE];
    if (!plate_position(id) || !(upper_equals(dye, FAM) || upper_equals(dye, model.HEX))) {
        return std::nullopt;
    }
    return id.toString();
}

QString wrong_targets_text(const std::set<QString>& names) {
    QStringList quoted;
    for (const QString& name : names) {
        quoted.append(u'"' + name + u'"');
    }
    return quoted.join(u',');
}

QString wrong_channel_targets_text(const TargetSet& keys) {
    QStringList sorted(keys.begin(), keys.end());
    sort_by_code_point(sorted);
    QStringList labels;
    for (const QString& key : sorted) {
        labels.append(targets_names_for_report(key).toUpper());
    }
    return quoted_list(labels);
}

}  // namespace

QStringView stored_sample_name(QStringView cell) {
    if (match_ntc(cell)) {
        return SAMPLE_NTC;
    }
    if (match_pko(cell)) {
        return SAMPLE_PKO;
    }
    return cell;
}

std::optional<StageResult> read_export_row(RunModel& model, ExportRowSets& sets,
                                           const ExportRow& row) {
    const QStringView id = row.well;
    if (!plate_position(id)) {
        return StageResult{.error = WRONG_WELL_ID_READ_ERROR, .value = id.toString()};
    }
    const QStringView dye_cell = row.dye;
    const QString* dye = upper_equals(dye_cell, FAM)         ? &FAM
                         : upper_equals(dye_cell, model.HEX) ? &model.HEX
                                                             : nullptr;
    if (!dye) {
        return std::nullopt;
    }
    const std::optional<double> cq = read_cq(row.cq);
    if (!cq) {
        return StageResult{.error = WRONG_CQ_READED_ERROR, .value = id.toString()};
    }
    const QStringView target = row.target;
    if (target.isEmpty()) {
        return StageResult{.error = TARGET_NAME_EMPTY_ERROR, .value = id.toString().toUpper()};
    }
    const std::optional<QString>& key = cached_search_target(sets, target);
    if (!key) {
        return std::nullopt;
    }
    if (*dye != channel_of_target(*key, model.HEX)) {
        sets.wrong_target_channel_set.insert(*key);
    }
    if (dye == &FAM) {
        model.fam_targets_set.insert(*key);
    }
    QStringView sample;
    if (row.sample.isEmpty()) {
        sets.pure_wells_set.insert(id.toString());
    } else {
        sample = stored_sample_name(row.sample);
        if (!model.all_samples_set.contains(sample)) {
            model.all_samples_set.insert(sample.toString());
        }
    }
    WellRecord& well = model.d_res.insert_if_absent(id, sample);
    (dye == &FAM ? well.FAM : well.VIC) = ChannelEntry{*key, *cq};
    return std::nullopt;
}

StageResult finish_export_rows(RunModel& model, const WarningSink& warn,
                               const ExportRowSets& sets) {
    if (!sets.not_our_target_set.empty()) {
        return StageResult{.error = WRONG_TARGET_FOUND_ERROR,
                           .targets = wrong_targets_text(sets.not_our_target_set)};
    }
    if (!sets.wrong_target_channel_set.empty()) {
        return StageResult{.error = WRONG_CHANNEL_FOR_TARGET_FOUND_ERROR,
                           .targets = wrong_channel_targets_text(sets.wrong_target_channel_set)};
    }
    model.read_wells.assign(model.d_res.begin(), model.d_res.end());
    return consolidate_load(model, warn, sets.pure_wells_set);
}

StageResult tolvane_csv_reader(RunModel& model, const WarningSink& warn,
                               const QList<QStringView>& lines, QChar delimiter) {
    const ExportHeader header = scan_export_header(model, lines, delimiter);
    if (!header.found()) {
        return StageResult{.error = NO_ALL_FIELDS_OR_WRONG_FILE_ERROR,
                           .value = required_columns_description()};
    }
    model.export_layout = header.layout;
    const ColumnPositions& positions = header.data_fields_position_dict;
    const qsizetype last_needed = *std::max_element(positions.begin(), positions.end());

    ExportRowSets sets;
    RowCells cells;
    for (qsizetype i = header.header_line + 1; i < lines.size(); ++i) {
        const QStringView line = lines[i];
        // Counting first keeps lines of another shape from being split whole.
        if (line.count(delimiter) + 1 != header.HOW_MUCH_FIELDS) {
            if (std::optional<QString> id = misshapen_well_row(model, line, delimiter, positions)) {
                return StageResult{.error = WRONG_CQ_READED_ERROR, .value = *id};
            }
            continue;
        }
        if (last_needed >= header.HOW_MUCH_FIELDS) {
            return StageResult{.error = DATAFILE_LOAD_ERROR};
        }
        take_cells(line, delimiter, positions, cells);
        const ExportRow row{.well = cells[COLUMN_ID],
                            .sample = cells[COLUMN_SAMPLE],
                            .target = cells[COLUMN_TARGET],
                            .dye = cells[COLUMN_DYE],
                            .cq = cells[COLUMN_CQ]};
        if (auto stop = read_export_row(model, sets, row)) {
            return *stop;
        }
    }
    return finish_export_rows(model, warn, sets);
}

}  // namespace kt
