#include "analysis/pipeline.h"

#include "analysis/completeness_checks.h"
#include "analysis/control_checks.h"
#include "analysis/genotyping.h"
#include "codes/result_codes.h"
#include "import/export_decoding.h"
#include "import/export_file.h"
#include "import/export_header.h"
#include "import/export_reader.h"
#include "import/rdml_container.h"
#include "import/rdml_reader.h"
#include "model/name_lists.h"
#include "model/sha256.h"
#include "model/target_catalogue.h"

namespace kt {

namespace {

void call(const std::function<void()>& hook) {
    if (hook) {
        hook();
    }
}

// The guarded read: announcement, load_dir, decoding, reader and consolidation.
// A result of DATAFILE_LOAD_ERROR or DATAFILE_IN_USE_ERROR means the read itself failed.
// `given`: the export's bytes when they are already in memory; else they are read from `path`.
StageResult read_export(RunModel& model, const WarningSink& warn, const QString& path,
                        const LoadOptions& options, const QByteArray* given) {
    warn({.error = DATA_FILE_NAME_LOADED_INFO, .value = path});
    model.load_dir = folder_of(path);

    std::optional<QString> text;
    {
        // The bytes go as soon as they are decoded; the lines are views into the text.
        SystemFailure why = SystemFailure::none;
        std::optional<ExportBytes> file =
            given ? std::optional<ExportBytes>() : read_export_bytes(path, &why);
        if (!given && !file) {
            return {.error =
                        why == SystemFailure::in_use ? DATAFILE_IN_USE_ERROR : DATAFILE_LOAD_ERROR};
        }
        if (given) {
            file = ExportBytes{.bytes = *given, .identity = {}};
        } else {
            model.loaded_file_identity = file->identity;
        }
        model.loaded_file = path;
        model.export_sha256 = sha256_hex(file->bytes);
        if (is_rdml_path(path)) {
            model.export_layout = ExportLayout::rdml;
            return tolvane_rdml_reader(model, warn, file->bytes, options.rdml, options.curves);
        }
        text = decode_export(file->bytes);
    }
    if (!text) {
        return {.error = DATAFILE_LOAD_ERROR};
    }
    const QChar delimiter = delimiter_for_path(path);
    model.export_run_info = read_export_run_info(*text, delimiter);
    const QList<QStringView> lines = split_export_line_views(*text, delimiter, MIN_READ_FIELDS);
    return tolvane_csv_reader(model, warn, lines, delimiter);
}

// Notes the wells of `before` that `stage` took out of the store.
void note_removed(RunModel& model, const QStringList& before, RemovingStage stage) {
    if (before.size() == model.d_res.size()) {
        return;  // wells are only ever removed here
    }
    for (const QString& id : before) {
        if (!model.d_res.contains(id)) {
            model.removed_wells_list.append({id, stage});
        }
    }
}

// Records a stage's outcome; on failure shows its texts and the blank QC table.
bool passed(RunModel& model, const WarningSink& warn, const WindowHooks& hooks,
            const StageResult& result) {
    model.LAST_ERROR = result.error;
    if (result.error == SUCCESS) {
        return true;
    }
    warn(result);
    call(hooks.draw_clean_tblQC);
    return false;
}

void draw_qc_results(RunModel& model, const WarningSink& warn, const WindowHooks& hooks) {
    call(hooks.draw_QC_result_table);
    model.good_targets_list = get_targets_in_etalon_order(model.good_targets_list);
    const QStringList poor(model.poor_targets_set.begin(), model.poor_targets_set.end());
    warn({.error = QC_COMMON_SUCCESS,
          .targets = quoted_list(report_labels_in_etalon_order(model.good_targets_list)),
          .poor = quoted_list(report_labels_in_etalon_order(poor))});
}

}  // namespace

void clear_all_data(RunModel& model, StatusPanes& panes, const WindowHooks& hooks) {
    clear_run_data(model);
    call(hooks.draw_clean_tblQC);
    panes.clear();
    call(hooks.reset_window);
}

namespace {

void load_export(RunModel& model, StatusPanes& panes, const QString& path, const WindowHooks& hooks,
                 const LoadOptions& options, const QByteArray* given) {
    clear_all_data(model, panes, hooks);
    if (options.curves) {
        options.curves->clear();
    }
    const WarningSink warn = pane_sink(panes);

    StageResult read;
    try {
        read = read_export(model, warn, path, options, given);
    } catch (...) {
        // Whatever goes wrong while the file is read ends the load the same way.
        read = {.error = DATAFILE_LOAD_ERROR};
    }
    if (read.error == DATAFILE_LOAD_ERROR || read.error == DATAFILE_IN_USE_ERROR) {
        model.LAST_ERROR = NOT_YET_ANALYZED;
        call(hooks.draw_clean_tblQC);
        warn({.error = read.error});
        return;
    }

    if (model.read_wells.size() != std::size_t(model.d_res.size())) {
        for (const auto& [id, well] : model.read_wells) {
            if (!model.d_res.contains(id)) {
                model.removed_wells_list.append({id, RemovingStage::load_consolidation});
            }
        }
    }
    // Each check runs as before; the wells it takes out are noted beside the model.
    const auto stage = [&](RemovingStage which,
                           StageResult (*check)(RunModel&, const WarningSink&)) {
        const QStringList before = model.d_res.keys();
        const StageResult result = check(model, warn);
        model.checks_run.append(which);
        note_removed(model, before, which);
        return passed(model, warn, hooks, result);
    };
    if (!passed(model, warn, hooks, read) ||
        !stage(RemovingStage::check_loaded_data, check_loaded_data) ||
        !stage(RemovingStage::check_wells_ipc, check_wells_ipc) ||
        !stage(RemovingStage::check_replays, check_replays) ||
        !stage(RemovingStage::check_ntc_pko, check_ntc_pko)) {
        return;
    }
    compute_cpcq(model);
    if (!passed(model, warn, hooks, do_analyze_pko(model, warn))) {
        return;
    }
    do_samples_analyze(model, warn);
    draw_qc_results(model, warn, hooks);
}

}  // namespace

void load_file(RunModel& model, StatusPanes& panes, const QString& path, const WindowHooks& hooks,
               const LoadOptions& options) {
    load_export(model, panes, path, hooks, options, nullptr);
}

void load_export_bytes(RunModel& model, StatusPanes& panes, const QString& name,
                       const QByteArray& bytes, const WindowHooks& hooks,
                       const LoadOptions& options) {
    load_export(model, panes, name, hooks, options, &bytes);
}

}  // namespace kt
