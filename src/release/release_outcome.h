#pragma once
// How a release of results ended, in the shape that every release function returns.

#include <QString>
#include <optional>

namespace kt {

struct ReleaseOutcome {
    // Nothing left the program: the Russian text to show (a refusal, or the failed write with
    // its path and reason). Neither this nor `released`: the user cancelled.
    std::optional<QString> failure = std::nullopt;
    bool released = false;
    // The results left the program, but their journal entry could not be written: the reason,
    // as journal_warning() words it.
    std::optional<QString> journal_failure = std::nullopt;
};

}  // namespace kt
