/*
 * Builds the table's rows from the run, sorts them and writes them as text. well_rows settles Cq,
 * ΔCq and status once and keeps the numbers as numbers, so sort_well_rows can compare them by
 * value. well_cell_text makes the text of a cell, and well_rows_tsv copies that same text, passing
 * the columns that are not numbers through spreadsheet_text.
 */
#include "view/well_table.h"

#include <QHash>
#include <algorithm>

#include "model/target_catalogue.h"
#include "model/visible_text.h"
#include "model/well_store.h"
#include "results/results_csv.h"
#include "view/plate_layout.h"
#include "view/well_selection.h"
#include "view/well_texts.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

QString target_label(const QString& key) {
    const QString label = targets_names_for_report(key);
    return label.isEmpty() ? visible_text(key) : label;
}

// The mean Cq of target O that the sample's ΔCq values are taken against.
std::optional<double> o_mean_of(const RunModel& model, const QString& sample) {
    // The sample's own mean comes first; the PKO falls back on its mean for target O among the
    // PKO's targets. With neither there is no value, and ΔCq stays empty instead of being taken
    // against 0.
    if (const auto o = model.sample_o_cpcq_dict.constFind(sample);
        o != model.sample_o_cpcq_dict.cend()) {
        return *o;
    }
    if (sample == SAMPLE_PKO) {
        if (const auto o = model.pko_target_cpcq_dict.constFind(TARGET_O);
            o != model.pko_target_cpcq_dict.cend()) {
            return *o;
        }
    }
    return std::nullopt;
}

QString number_text(const std::optional<double>& value) {
    return value ? window_number(*value) : QString();
}

}  // namespace

QString well_column_title(WellColumn column) {
    switch (column) {
        case WellColumn::well:
            return u"Лунка"_s;
        case WellColumn::sample:
            return u"Образец"_s;
        case WellColumn::target:
            return u"Мишень"_s;
        case WellColumn::channel:
            return u"Канал"_s;
        case WellColumn::cq:
            return u"Cq"_s;
        case WellColumn::dcq:
            return u"ΔCq"_s;
        case WellColumn::status:
            return u"Статус"_s;
    }
    return {};
}

QList<WellRow> well_rows(const RunModel& model, const QStringList& wells, bool calls_shown) {
    // The record first stored under each position, as the plate shows it.
    QHash<QString, const WellRecord*> records;
    // The id as the file wrote it is kept beside the record because removing_stage_of is asked
    // with that id, not with the normalised key.
    QHash<QString, QString> ids;
    each_well(model, [&](const QString& key, const QString& id, const WellRecord& well) {
        records.insert(key, &well);
        ids.insert(key, id);
    });
    QList<WellRow> out;
    for (const QString& wanted : wells) {
        const QString key = well_key(wanted);
        // QHash::value gives a null pointer for a key it does not hold, which is how a well
        // unknown to the run is skipped.
        const WellRecord* well = records.value(key);
        if (well == nullptr) {
            continue;
        }
        const std::optional<RemovingStage> removed_by = removing_stage_of(model, ids.value(key));
        const QString removed_text =
            removed_by ? u"Исключена из анализа (%1)"_s.arg(removing_stage_name(*removed_by))
                       : QString();
        const bool control = is_control_sample(well->SAMPLE);
        const auto row = [&](const ChannelEntry& entry, const QString& channel) {
            WellRow r{key, well->SAMPLE, target_label(entry.target), channel, {}, {}, {}, control};
            // NO_CQ and above stand for a well without a Cq. The field then stays empty, so the
            // cell is blank, no ΔCq is worked out and the row sorts last.
            if (entry.cq < NO_CQ) {
                r.cq = entry.cq;
            }
            return r;
        };
        if (well->FAM) {
            WellRow fam = row(*well->FAM, FAM);
            const std::optional<double> o_mean = o_mean_of(model, well->SAMPLE);
            // A Cq of 28.5 against an O mean of 25.0 gives a ΔCq of 3.5. Without the test on O,
            // its own wells would show their distance from their mean.
            if (fam.cq && o_mean && well->FAM->target != TARGET_O && well->SAMPLE != SAMPLE_NTC) {
                fam.dcq = *fam.cq - *o_mean;
            }
            // A removal wins over the call, so a well taken out of the analysis shows the step
            // that removed it.
            fam.status = removed_by
                             ? removed_text
                             : well_call(model, well->SAMPLE, well->FAM->target, calls_shown);
            out.append(fam);
        }
        if (well->VIC) {
            // The second channel takes its name from the run and gets neither ΔCq nor call; its
            // status is empty unless the well was removed.
            WellRow vic = row(*well->VIC, model.HEX);
            vic.status = removed_text;
            out.append(vic);
        }
    }
    return out;
}

QString well_cell_text(const WellRow& row, WellColumn column) {
    switch (column) {
        case WellColumn::well:
            return visible_text(row.well);
        case WellColumn::sample:
            return visible_text(row.sample);
        case WellColumn::target:
            return row.target;
        case WellColumn::channel:
            return visible_text(row.channel);
        case WellColumn::cq:
            return number_text(row.cq);
        case WellColumn::dcq:
            return number_text(row.dcq);
        case WellColumn::status:
            return row.status;
    }
    return {};
}

void sort_well_rows(QList<WellRow>& rows, WellColumn column, Qt::SortOrder order) {
    const bool up = order == Qt::AscendingOrder;
    const auto by_number = [up](const std::optional<double>& a, const std::optional<double>& b) {
        if (!a || !b) {
            // This test stands outside the direction: 30, none, 28 sorts to 28, 30, none upwards
            // and to 30, 28, none downwards. Two missing numbers compare as equal.
            return a.has_value() && !b.has_value();  // the rows without one last
        }
        // Descending swaps the operands instead of negating the result, since a negated "<" would
        // put equal values before each other and break the strict order that the sort requires.
        return up ? *a < *b : *b < *a;
    };
    // Stability keeps a well's FAM row ahead of its second-channel row when the column compared is
    // equal for both.
    std::stable_sort(rows.begin(), rows.end(), [&](const WellRow& a, const WellRow& b) {
        switch (column) {
            case WellColumn::well: {
                const int ra = plate_order(a.well);
                const int rb = plate_order(b.well);
                if (ra != rb) {
                    return up ? ra < rb : rb < ra;
                }
                // Names off the plate share one plate_order number, so their text decides between
                // them.
                const int by_name = a.well.compare(b.well);
                return up ? by_name < 0 : by_name > 0;
            }
            case WellColumn::cq:
                return by_number(a.cq, b.cq);
            case WellColumn::dcq:
                return by_number(a.dcq, b.dcq);
            default: {
                const int by_text = well_cell_text(a, column).compare(well_cell_text(b, column),
                                                                      Qt::CaseInsensitive);
                return up ? by_text < 0 : by_text > 0;
            }
        }
    });
}

QString well_rows_tsv(const QList<WellRow>& rows) {
    QStringList lines;
    QStringList header;
    for (int c = 0; c < WELL_COLUMN_COUNT; ++c) {
        // The cast relies on the enumerators running from 0 to WELL_COLUMN_COUNT - 1, so a new
        // column needs the count changed too.
        header.append(well_column_title(WellColumn(c)));
    }
    lines.append(header.join(u'\t'));
    for (const WellRow& row : rows) {
        QStringList fields;
        for (int c = 0; c < WELL_COLUMN_COUNT; ++c) {
            const auto column = WellColumn(c);
            const QString text = well_cell_text(row, column);
            // A negative ΔCq stays a number; a name beginning "=" or "-" stays a name.
            const bool number = column == WellColumn::cq || column == WellColumn::dcq;
            fields.append(number ? text : spreadsheet_text(text));
        }
        lines.append(fields.join(u'\t'));
    }
    return lines.join(u"\r\n"_s) + u"\r\n"_s;
}

}  // namespace kt
