/*
 * Goes between picked samples and picked wells by walking the run with each_well, so two ids of
 * one position count once, by the record stored first. Well names handed in pass through well_key
 * before they are compared, because the walk gives normalised keys and a raw "A01" would match
 * nothing. Lists of wells leave sorted by plate_order, with the controls sorted as a block of
 * their own.
 */
#include "view/well_selection.h"

#include <QSet>
#include <algorithm>

#include "model/plate_position.h"
#include "model/target_catalogue.h"

namespace kt {

namespace {

// Row by row, then what names no plate position in the order given.
void sort_by_plate(QStringList& wells) {
    std::stable_sort(wells.begin(), wells.end(), [](const QString& a, const QString& b) {
        return plate_order(a) < plate_order(b);
    });
}

}  // namespace

int plate_order(QStringView well) {
    const std::optional<PlatePosition> at = plate_position(well);
    // With rows and columns counted from 0 the last position gives PLATE_ROWS * PLATE_COLUMNS - 1,
    // so the product itself sorts behind it.
    return at ? at->row * PLATE_COLUMNS + at->column : PLATE_ROWS * PLATE_COLUMNS;
}

QString well_key(QStringView id) {
    const std::optional<PlatePosition> at = plate_position(id);
    return at ? plate_position_text(at->row, at->column) : id.toString();
}

QStringList wells_of_samples(const RunModel& model, const QStringList& samples) {
    const QSet<QString> wanted(samples.cbegin(), samples.cend());
    QStringList out;
    each_well(model, [&](const QString& key, const QString&, const WellRecord& well) {
        if (wanted.contains(well.SAMPLE)) {
            out.append(key);
        }
    });
    sort_by_plate(out);
    return out;
}

QStringList samples_of_wells(const RunModel& model, const QStringList& wells) {
    QSet<QString> wanted;
    for (const QString& well : wells) {
        wanted.insert(well_key(well));
    }
    QStringList out;
    each_well(model, [&](const QString& key, const QString&, const WellRecord& well) {
        if (wanted.contains(key) && !out.contains(well.SAMPLE)) {
            out.append(well.SAMPLE);
        }
    });
    return out;
}

QStringList wells_with_controls(const RunModel& model, const QStringList& picked) {
    QSet<QString> wanted;
    for (const QString& well : picked) {
        wanted.insert(well_key(well));
    }
    QStringList out;
    QSet<QString> targets;
    // The targets need a full walk of their own before the controls are sought: a control may be
    // stored ahead of the picked well that brings in its target.
    each_well(model, [&](const QString& key, const QString&, const WellRecord& well) {
        if (wanted.contains(key)) {
            out.append(key);
            if (well.FAM) {
                targets.insert(well.FAM->target);
            }
        }
    });
    sort_by_plate(out);
    QStringList controls;
    each_well(model, [&](const QString& key, const QString&, const WellRecord& well) {
        if (!wanted.contains(key) && is_control_sample(well.SAMPLE) && well.FAM &&
            targets.contains(well.FAM->target)) {
            controls.append(key);
        }
    });
    sort_by_plate(controls);
    return out + controls;
}

}  // namespace kt
