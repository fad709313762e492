#pragma once
// The status sink: appends the catalogue texts of a stage result to the two status panes.

#include <QString>

#include "model/stage_result.h"

namespace kt {

// The two append-only text buffers that the window shows: the samples pane (upper)
// and the QC pane (lower).
struct StatusPanes {
    QString samples;
    QString qc;

    void clear() {
        samples.clear();
        qc.clear();
    }
};

// Appends the texts of result.error's catalogue entry, each followed by two line breaks.
// Field texts are inserted literally. A code outside the catalogue appends nothing.
void output_error_message(StatusPanes& panes, const StageResult& result);

}  // namespace kt
