/*
 * Gathers a run's values once in the constructor and then answers lookups for one sample and
 * target at a time. The maps and messages are held as members, so the lookups need neither the
 * model nor the panes again. cell gives the numbers behind a call, and messages_about the texts
 * that concern it.
 */
#include "view/run_details.h"

#include <algorithm>

namespace kt {

RunDetails::RunDetails(const RunModel& model, const StatusPanes& panes)
    : o_means_(model.sample_o_cpcq_dict),
      pko_dcqs_(model.pko_target_dmo_dict),
      messages_(panes.samples_messages) {
    for (const auto& [id, well] : model.read_wells) {
        if (well.FAM) {
            // A well that was read but has no entry in d_res is marked removed; its Cq is still
            // listed.
            replicates_[well.SAMPLE][well.FAM->target].append(
                {id, well.FAM->cq, !model.d_res.contains(id)});
        }
    }
}

CellDetails RunDetails::cell(const QString& sample, const QString& target) const {
    CellDetails out;
    out.replicates = replicates_.value(sample).value(target);
    if (const auto o = o_means_.constFind(sample); o != o_means_.cend()) {
        out.o_mean = *o;
    }
    if (const auto dcq = pko_dcqs_.constFind(target); dcq != pko_dcqs_.cend()) {
        out.pko_dcq = *dcq;
    }
    out.range = targets_dmo_etalon_range(target);
    return out;
}

QStringList RunDetails::messages_about(const QString& sample, const QString& target) const {
    QStringList out;
    for (const PaneMessage& message : messages_) {
        const bool names_sample = message.samples.contains(sample);
        const bool names_target = message.targets.contains(target);
        const bool research_named =
            std::any_of(message.samples.cbegin(), message.samples.cend(),
                        [](const QString& name) { return !is_control_sample(name); });
        // A text naming sample S1 and target A is given for S1 on A, but not for S2 on A, as it
        // names a research sample. One naming only A, or NTC and A, is given for both.
        if ((names_sample && (names_target || message.targets.isEmpty())) ||
            (names_target && !research_named)) {
            out.append(message.text);
        }
    }
    return out;
}

void RunDetails::append_messages_about(QStringList& lines, const QString& sample,
                                       const QString& target) const {
    const QStringList texts = messages_about(sample, target);
    if (!texts.isEmpty()) {
        lines.append(QString());
        lines.append(texts.join(QStringLiteral("\n\n")));
    }
}

}  // namespace kt
