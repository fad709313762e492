#include "export_reader.h"

#include <QHash>
#include <set>

#include "code_point_order.h"
#include "cq_value.h"
#include "export_header.h"
#include "load_consolidation.h"
#include "name_lists.h"
#include "result_codes.h"
#include "target_catalogue.h"
#include "text_cleaning.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// What one read collects besides the well store.
struct ReadSets {
    std::set<QString> not_our_target_set;
    TargetSet wrong_target_channel_set;
    std::set<QString> pure_wells_set;
    // An export repeats a handful of target texts on every row: normalise each once.
    QHash<QString, std::optional<QString>> target_keys;
};

std::optional<QString> cached_search_target(ReadSets& sets, const QString& target) {
    auto it = sets.target_keys.constFind(target);
    if (it == sets.target_keys.cend()) {
        it = sets.target_keys.insert(target, search_target(target));
    }
    return *it;
}

// A row letter A-H (either case) and a column 1-9, 01-09 or 10-12.
bool is_plate_position(const QString& id) {
    if (id.size() < 2 || id.size() > 3) {
        return false;
    }
    const char16_t row = id[0].unicode();
    if (!((row >= u'A' && row <= u'H') || (row >= u'a' && row <= u'h'))) {
        return false;
    }
    const auto digit = [&id](qsizetype i) {
        const char16_t c = id[i].unicode();
        return c >= u'0' && c <= u'9' ? c - u'0' : -1;
    };
    if (id.size() == 2) {
        return digit(1) >= 1;
    }
    const int tens = digit(1);
    const int ones = digit(2);
    return (tens == 0 && ones >= 1) || (tens == 1 && ones >= 0 && ones <= 2);
}

QString sample_name(const QString& cell) {
    if (match_ntc(cell)) {
        return SAMPLE_NTC;
    }
    if (match_pko(cell)) {
        return SAMPLE_PKO;
    }
    return cell;
}

// Checks one data row and stores it. Returns a result only when the row stops the read.
std::optional<StageResult> read_row(RunModel& model, ReadSets& sets, const QStringList& cells) {
    const QString& id = cells[COLUMN_ID];
    if (!is_plate_position(id)) {
        return StageResult{.error = WRONG_WELL_ID_READ_ERROR, .value = id};
    }
    const QString dye = cells[COLUMN_DYE].toUpper();
    if (dye != FAM && dye != model.HEX) {
        return std::nullopt;
    }
    const std::optional<double> cq = read_cq(cells[COLUMN_CQ]);
    if (!cq) {
        return StageResult{.error = WRONG_CQ_READED_ERROR, .value = id};
    }
    const QString& target = cells[COLUMN_TARGET];
    if (target.isEmpty()) {
        return StageResult{.error = TARGET_NAME_EMPTY_ERROR, .value = id.toUpper()};
    }
    const std::optional<QString> key = cached_search_target(sets, target);
    if (!key) {
        sets.not_our_target_set.insert(target);
        return std::nullopt;
    }
    if (dye != channel_of_target(*key, model.HEX)) {
        sets.wrong_target_channel_set.insert(*key);
    }
    if (dye == FAM) {
        model.fam_targets_set.insert(*key);
    }
    QString sample;
    if (cells[COLUMN_SAMPLE].isEmpty()) {
        sets.pure_wells_set.insert(id);
    } else {
        sample = sample_name(cells[COLUMN_SAMPLE]);
        model.all_samples_set.insert(sample);
    }
    WellRecord& well = model.d_res.insert_if_absent(id, sample);
    (dye == FAM ? well.FAM : well.VIC) = ChannelEntry{*key, *cq};
    return std::nullopt;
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

StageResult tolvane_csv_reader(RunModel& model, StatusPanes& panes, const QStringList& lines,
                               QChar delimiter) {
    return tolvane_csv_reader(
        model, [&panes](const StageResult& r) { output_error_message(panes, r); }, lines,
        delimiter);
}

StageResult tolvane_csv_reader(RunModel& model, const WarningSink& warn, const QStringList& lines,
                               QChar delimiter) {
    const ExportHeader header = scan_export_header(model, lines, delimiter);
    if (!header.found()) {
        return StageResult{.error = NO_ALL_FIELDS_OR_WRONG_FILE_ERROR,
                           .value = required_columns_description()};
    }
    const ColumnPositions& positions = header.data_fields_position_dict;
    const qsizetype last_needed = *std::max_element(positions.begin(), positions.end());

    ReadSets sets;
    QStringList cells(EXPORT_COLUMN_COUNT);
    for (qsizetype i = header.header_line + 1; i < lines.size(); ++i) {
        const QStringView line(lines[i]);
        // Counting first keeps lines of another shape from ever being split.
        if (line.count(delimiter) + 1 != header.HOW_MUCH_FIELDS) {
            continue;
        }
        if (last_needed >= header.HOW_MUCH_FIELDS) {
            return StageResult{.error = DATAFILE_LOAD_ERROR};
        }
        const QList<QStringView> fields = line.split(delimiter);
        for (int c = 0; c < EXPORT_COLUMN_COUNT; ++c) {
            cells[c] = trim_unicode(fields[positions[c]]);
        }
        if (auto stop = read_row(model, sets, cells)) {
            return *stop;
        }
    }

    if (!sets.not_our_target_set.empty()) {
        return StageResult{.error = WRONG_TARGET_FOUND_ERROR,
                           .targets = wrong_targets_text(sets.not_our_target_set)};
    }
    if (!sets.wrong_target_channel_set.empty()) {
        return StageResult{.error = WRONG_CHANNEL_FOR_TARGET_FOUND_ERROR,
                           .targets = wrong_channel_targets_text(sets.wrong_target_channel_set)};
    }
    return consolidate_load(model, warn, sets.pure_wells_set);
}

}  // namespace kt
