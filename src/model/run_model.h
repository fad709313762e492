#pragma once
// All mutable state of one analysed run. The application owns exactly one; every
// operation takes it by reference.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <set>

#include "codes/result_codes.h"
#include "model/load_record.h"
#include "model/well_store.h"
#include "platform/file_identity.h"

namespace kt {

using TargetSet = std::set<QString>;
using SampleSet = std::set<QString, std::less<>>;  // searchable with QStringView
using CellRow = QMap<QString, QString>;            // canonical FAM key -> cell code
using CellGrid = QMap<QString, CellRow>;           // sample or control -> row
using ReplicateLists = QMap<QString, QMap<QString, QList<double>>>;  // sample -> key -> Cq values

struct RunModel {
    WellStore d_res;
    TargetSet fam_targets_set;
    SampleSet all_samples_set;
    TargetSet target_with_epmty_sample_set;
    CellGrid qc_tagert_result_dict;
    CellGrid sample_target_result_dict;
    ReplicateLists sample_target_cqs_dict;
    QStringList good_samples_list;
    QStringList good_targets_list;
    TargetSet poor_targets_set;
    QMap<QString, double> sample_o_cpcq_dict;
    QMap<QString, double> pko_target_cpcq_dict;
    QMap<QString, double> pko_target_dmo_dict;

    bool NO_NTC_OCCURRED = false;
    bool NO_REPETITIONS_PKO_OCCURRED = false;
    int LAST_ERROR = NOT_YET_ANALYZED;
    QString HEX = QStringLiteral("VIC");
    QString load_dir = QStringLiteral("./");
    QString save_dir = QStringLiteral("./");
    // The export file this run was read from, as given and as it was on disk when read, so
    // that no protocol is ever written over it. Empty and absent until a file is read.
    QString loaded_file;
    std::optional<FileIdentity> loaded_file_identity;
    // SHA-256 (lower-case hex) of the bytes read from that file; empty until a file is read.
    QString export_sha256;
    // For an RDML file, the run (or the channels of one plate) that was read, as the user is
    // shown it; empty for a text export.
    QString rdml_choice;
    // The layout the file was read in, and what its header says of the run.
    ExportLayout export_layout = ExportLayout::unknown;
    ExportRunInfo export_run_info;
    // Every well as the reader stored it, before any check removed one; and the wells the
    // load's checks removed since, in the order removed, with the step that removed each.
    std::vector<WellStore::Entry> read_wells;
    QList<RemovedWell> removed_wells_list;
    // The data the file marks as excluded, in file order; the analysis never sees them.
    QList<ExcludedData> excluded_data;
    // The checks after the read that ran, in order: what a stopped load got as far as.
    QList<RemovingStage> checks_run;
};

// The data half of the reset: empties every container, clears both flags and sets
// LAST_ERROR to -1 and forgets the loaded file, its digest, the RDML choice, the layout, the
// header's run information and the record of read, removed and excluded wells and of the
// checks run; HEX, load_dir and save_dir stay.
void clear_run_data(RunModel& model);

// The folder part of `path` as load_dir and save_dir remember it: everything before the
// last '/' (on Windows also '\\'), "/" for a file in the root, "./" when the path has no
// folder part.
QString folder_of(const QString& path);

// Rebuilds the replicate lists (FAM Cq values per sample and target, in store order).
void build_sample_target_cqs_dict(RunModel& model);

// Rebuilds good_samples_list and removes the wells of every other sample from d_res.
// The replicate lists are deliberately not rebuilt after the removal.
void build_good_sample_list(RunModel& model);

}  // namespace kt
