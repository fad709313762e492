#pragma once
// The analysis pipeline: one load of an export file from reset to final verdict.

#include <QString>
#include <functional>
#include <optional>

#include "import/rdml_reader.h"

#include "messages/status_sink.h"
#include "model/run_curves.h"
#include "model/run_model.h"

namespace kt {

// The three places where a load reaches the window. Without a window they do nothing.
struct WindowHooks {
    std::function<void()> reset_window;          // empty the operator and date fields
    std::function<void()> draw_clean_tblQC;      // blank QC table
    std::function<void()> draw_QC_result_table;  // QC table from qc_tagert_result_dict
};

// What a load of an RDML file takes beyond the path; a text export ignores it.
struct LoadOptions {
    // The run (or channel runs) chosen from a file that holds several; none: the file's
    // only run, or the channel runs of its one plate.
    std::optional<RdmlSelection> rdml = std::nullopt;
    RunCurves* curves = nullptr;  // emptied, then given the run's amplification curves
};

// The reset: the run model's data, both status panes, then the window.
void clear_all_data(RunModel& model, StatusPanes& panes, const WindowHooks& hooks = {});

// Loads and analyses the export at `path` (as the open dialog returned it). A name ending
// in ".rdml" (any letter case) is read as RDML, every other name as a text export.
void load_file(RunModel& model, StatusPanes& panes, const QString& path,
               const WindowHooks& hooks = {}, const LoadOptions& options = {});

// The same load of an export already in memory (a reference built into the program): `name`
// stands for the path, shown in the panes and choosing the reader by its extension. The run
// then names no file on disk as its export.
void load_export_bytes(RunModel& model, StatusPanes& panes, const QString& name,
                       const QByteArray& bytes, const WindowHooks& hooks = {},
                       const LoadOptions& options = {});

}  // namespace kt
