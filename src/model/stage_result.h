#pragma once
// The record that the read and every stage return, and that the status sink shows.

#include <QString>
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

    bool ok() const { return error == SUCCESS; }
};

}  // namespace kt
