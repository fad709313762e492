#pragma once
// What a load keeps about its file beyond the wells the analysis uses: the layout the file
// was read in, what its header says of the run, and which wells the checks took out and
// where. The analysis never reads these; the results window shows them.

#include <QString>

namespace kt {

// The layout a file was recognised in.
enum class ExportLayout { unknown, abi7500, cfx96, cfx96_russian, rdml };

// What the lines above a text export's table say of the run, as written there; empty where
// the file says nothing.
struct ExportRunInfo {
    QString instrument;
    QString experiment;
    QString run_date;
};

// The step of a load that took a well out of the well store.
enum class RemovingStage {
    load_consolidation,
    check_loaded_data,
    check_wells_ipc,
    check_replays,
    check_ntc_pko,
};

struct RemovedWell {
    QString id;  // as the well store keyed it
    RemovingStage stage;
};

// Data of one well and target that the file itself keeps out of the analysis, as the
// operator chose on the instrument. Never analysed, but always named where the run is.
struct ExcludedData {
    QString well;    // plate position ("B1")
    QString sample;  // as the file names it; empty when the reaction names none
    QString target;  // as the file names it
    QString reason;  // the file's text, trimmed; empty when it gives none
    bool operator==(const ExcludedData&) const = default;
};

}  // namespace kt
