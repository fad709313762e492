#pragma once
// What the results window says of a run whose analysis stopped after its wells were read: the
// plate, the Cq values and the curves are still shown, under a banner that names the failed
// control, its target, its wells and their Cq values, so that the operator sees why the run
// gives no calls.

#include <QString>
#include <QStringList>

#include "messages/status_sink.h"
#include "model/run_model.h"

namespace kt {

// Whether `model` is a run whose wells were read but whose analysis did not succeed.
bool is_failed_run(const RunModel& model);

// The banner's lines: one per control and target it failed on, such as
// "Контроль NTC не пройден: мишень O, лунки A2, B2, Cq 33.0", or, when no control cell is
// marked failed, the reason the samples pane gives. Empty for a run that is not a failed one.
QStringList failed_run_banner(const RunModel& model, const StatusPanes& panes);

// Why the protocols and the CSV cannot be written for a failed run: the buttons' tooltip.
inline const QString FAILED_RUN_NO_RELEASE_TEXT = QStringLiteral(
    u"Анализ запуска не пройден: протоколы, CSV и HL7 не формируются. Причина указана над "
    u"таблицей.");

}  // namespace kt
