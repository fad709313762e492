#pragma once
// Small analysed runs for the report tests, filled the way a successful analysis leaves them.

#include <QString>
#include <QStringList>

#include "model/run_model.h"

namespace kt::test {

// O plus the first `n` research targets in canonical order.
QStringList first_research_targets(int n);

// A run with target O and `targets` loaded and passed, PKO and NTC, and `samples` whose
// result cells are "P" for every target.
RunModel analysed_run(const QStringList& targets, const QStringList& samples, bool no_ntc = false,
                      bool no_pko_repetitions = false);

// "S001", "S002", … — `count` names that sort in number order.
QStringList numbered_samples(int count);

}  // namespace kt::test
