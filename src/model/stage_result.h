#pragma once
// The record that the read and every stage return, and that the status sink shows.

#include <QString>
#include <optional>

namespace kt {

struct StageResult {
    int error = 0;  // the result code
    std::optional<QString> value;
    std::optional<QString> values;
    std::optional<QString> targets;
    std::optional<QString> samples;
    std::optional<QString> sample;
    std::optional<QString> poor;

    bool ok() const { return error == 0; }
};

}  // namespace kt
