/*
 * Explains in banner lines why a run with read wells has no calls. failed_run_banner first looks
 * for control cells marked QC_FAILURE and describes the wells behind each one; only when there are
 * none does it fall back on the text of the samples pane. NTC lines come before PKO lines, with
 * targets in the order get_targets_in_etalon_order gives.
 */
#include "view/run_failure.h"

#include "analysis/control_checks.h"
#include "codes/result_codes.h"
#include "model/target_catalogue.h"
#include "model/visible_text.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

struct FailedWell {
    QString well;
    double cq;
};

// The wells of `control` on `target` that show why it failed: for the NTC, those that
// amplified; for the PKO, every one it has.
QList<FailedWell> failed_wells(const RunModel& model, const QString& control,
                               const QString& target) {
    QList<FailedWell> wells;
    for (const auto& [id, well] : model.read_wells) {
        if (well.SAMPLE != control || !well.FAM || well.FAM->target != target) {
            continue;
        }
        // An NTC well above the threshold did not amplify, so it does not explain the failure. A
        // Cq equal to the threshold is kept.
        if (control == SAMPLE_NTC && well.FAM->cq > NTC_CQ_THRESHOLD) {
            continue;
        }
        wells.append({id, well.FAM->cq});
    }
    return wells;
}

QString cq_text(double cq) {
    // The same threshold as in failed_wells, so a PKO well above it reads "нет Cq" whether it
    // holds 255 or a late Cq.
    return cq > NTC_CQ_THRESHOLD ? u"нет Cq"_s : u"Cq %1"_s.arg(QString::number(cq, 'f', 1));
}

// "лунки A2, B2, Cq 33.0" when the wells agree, else "лунки A2 (Cq 33.0), B2 (Cq 34.1)".
QString wells_text(const QList<FailedWell>& wells) {
    if (wells.isEmpty()) {
        return {};
    }
    bool same = true;
    for (const FailedWell& well : wells) {
        // Wells are compared by their printed text, not by the raw numbers: 33.01 and 33.04 both
        // print as 33.0 and so share one Cq.
        same = same && cq_text(well.cq) == cq_text(wells.first().cq);
    }
    QStringList names;
    for (const FailedWell& well : wells) {
        names.append(same ? visible_text(well.well)
                          : u"%1 (%2)"_s.arg(visible_text(well.well), cq_text(well.cq)));
    }
    const QString noun = wells.size() == 1 ? u"лунка"_s : u"лунки"_s;
    return same ? u", %1 %2, %3"_s.arg(noun, names.join(u", "_s), cq_text(wells.first().cq))
                : u", %1 %2"_s.arg(noun, names.join(u", "_s));
}

}  // namespace

bool is_failed_run(const RunModel& model) {
    // Without read wells there is nothing to show under a banner, so such a run is not counted
    // here even when its analysis failed.
    return model.LAST_ERROR != SUCCESS && !model.read_wells.empty();
}

QStringList failed_run_banner(const RunModel& model, const StatusPanes& panes) {
    QStringList lines;
    if (!is_failed_run(model)) {
        return lines;
    }
    for (const QString& control : {SAMPLE_NTC, SAMPLE_PKO}) {
        const CellRow cells = model.qc_tagert_result_dict.value(control);
        QStringList failed;
        for (auto cell = cells.cbegin(); cell != cells.cend(); ++cell) {
            if (cell.value() == QC_FAILURE) {
                failed.append(cell.key());
            }
        }
        for (const QString& target : get_targets_in_etalon_order(failed)) {
            // The three texts go in by one arg() call, so a "%1" inside a name is not taken for a
            // place to fill. When no well matches, wells_text is empty and the line ends after the
            // target.
            lines.append(u"Контроль %1 не пройден: мишень %2%3"_s.arg(
                control, targets_names_for_report(target),
                wells_text(failed_wells(model, control, target))));
        }
    }
    if (lines.isEmpty()) {
        // Another check stopped the run: its own words from the samples pane, without the
        // pane's blank lines.
        QStringList reasons;
        for (const QString& paragraph : panes.samples.split(u"\n\n"_s, Qt::SkipEmptyParts)) {
            const QString text = paragraph.trimmed();
            if (!text.isEmpty() && text != u"Файл данных проанализирован."_s) {
                reasons.append(text);
            }
        }
        // Only the last remaining paragraph is quoted, and the general sentence stands alone when
        // none remains, so a failed run always gets at least one line.
        lines.append(reasons.isEmpty() ? u"Анализ запуска не пройден."_s
                                       : u"Анализ запуска не пройден: "_s + reasons.last());
    }
    return lines;
}

}  // namespace kt
