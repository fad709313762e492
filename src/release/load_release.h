#pragma once
// A load, then its journal entry: the one way both front ends load an export.

#include <QString>
#include <optional>

#include "analysis/pipeline.h"

namespace kt {

// Loads and analyses `path` (load_file), then journals the load. A failure around the load
// (out of memory, for one) ends as a failed read of the file: the run's data, the curves and
// the panes are emptied, the panes give the failed read's texts and the QC table is blanked.
// Returns the reason when the journal could not be written.
std::optional<QString> load_and_journal(RunModel& model, StatusPanes& panes, const QString& path,
                                        const WindowHooks& hooks = {},
                                        const LoadOptions& options = {});

}  // namespace kt
