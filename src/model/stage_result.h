#pragma once
// The record that the read and every stage return, and that the status sink shows.

#include <QString>
#include <QStringList>
#include <optional>

#include "codes/result_codes.h"

namespace kt {

struct StageResult {
    int error = SUCCESS;  // the result code
    std::optional<QString> value = std::nullopt;
    std::optional<QString> values = std::nullopt;
    std::optional<QString> targets = std::nullopt;
    std::optional<QString> samples = std::nullopt;
    std::optional<QString> sample = std::nullopt;
    std::optional<QString> poor = std::nullopt;
    // The names behind `samples` or `sample`, and the canonical keys behind `targets`, one by
    // one, so that a message can be found by the sample or target it names. No text reads them.
    QStringList sample_names = {};
    QStringList target_keys = {};

    bool ok() const { return error == SUCCESS; }
};

}  // namespace kt
