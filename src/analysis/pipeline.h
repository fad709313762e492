#pragma once
// The analysis pipeline: one load of an export file from reset to final verdict.

#include <QString>
#include <functional>

#include "messages/status_sink.h"
#include "model/run_model.h"

namespace kt {

// The three places where a load reaches the window. Without a window they do nothing.
struct WindowHooks {
    std::function<void()> reset_window;          // empty the operator and date fields
    std::function<void()> draw_clean_tblQC;      // blank QC table
    std::function<void()> draw_QC_result_table;  // QC table from qc_tagert_result_dict
};

// The reset: the run model's data, both status panes, then the window.
void clear_all_data(RunModel& model, StatusPanes& panes, const WindowHooks& hooks = {});

// Loads and analyses the export at `path` (as the open dialog returned it).
void load_file(RunModel& model, StatusPanes& panes, const QString& path,
               const WindowHooks& hooks = {});

}  // namespace kt
