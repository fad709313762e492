/*
 * Runs a load so that a journal entry is attempted whether it returns or throws, a thrown failure
 * first being turned into the state of an unreadable file.
 */
#include "release/load_release.h"

#include "codes/result_codes.h"
#include "results/journal.h"

namespace kt {

std::optional<QString> load_and_journal(RunModel& model, StatusPanes& panes, const QString& path,
                                        const WindowHooks& hooks, const LoadOptions& options) {
    try {
        load_file(model, panes, path, hooks, options);
    } catch (...) {
        clear_run_data(model);
        if (options.curves != nullptr) {
            options.curves->clear();
        }
        panes.clear();
        // Follows panes.clear(), which would otherwise wipe the text just put out.
        output_error_message(panes, {.error = DATAFILE_LOAD_ERROR});
        if (hooks.draw_clean_tblQC) {
            hooks.draw_clean_tblQC();
        }
    }
    return append_journal(load_entry(model, path));
}

}  // namespace kt
