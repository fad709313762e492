#pragma once
// The refusal of a release of results in which two different sample names would be written as
// one text, so that a lab system could not tell their results apart.

#include <QString>
#include <functional>
#include <optional>

#include "model/run_model.h"

namespace kt {

struct NameRefusalWords {
    QString written_in;  // where the names are written: "в файл CSV"
    QString not_made;    // what was not made: "Файл CSV не создан"
};

// The Russian refusal naming the first two research samples (in the protocols' order) that
// `write` turns into one text, both spelt code point by code point so that the user can tell
// them apart; nothing when every sample keeps a text of its own, or the analysis failed.
std::optional<QString> names_written_alike_refusal(
    const RunModel& model, const std::function<QString(const QString&)>& write,
    const NameRefusalWords& words);

}  // namespace kt
