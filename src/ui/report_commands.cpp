/*
 * Takes a save command from the check to the written file: refusal check, save dialog, then
 * release_protocol() under a wait cursor. An empty result means refused, cancelled or failed,
 * while a Released value may still carry a journal failure.
 */
#include "ui/report_commands.h"

#include <QGuiApplication>

#include "release/protocol_release.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// The wait cursor for as long as it lives.
class WaitCursor {
  public:
    // Override cursors form a stack, so each push needs exactly one pop; a copy would pop twice.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

std::optional<Released> run_report_command(RunModel& model, const QString& operator_text,
                                           const QString& date_text, ReportKind kind,
                                           const UiDialogs& dialogs) {
    if (const std::optional<QString> refusal =
            report_refusal(model, operator_text, date_text, kind)) {
        dialogs.show_error(REPORT_BOX_TITLE, *refusal);
        return std::nullopt;
    }
    const QString path = dialogs.save_file(SAVE_DIALOG_TITLE, model.save_dir, SAVE_DIALOG_FILTER);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    // Remembered before writing, so a failed write still moves the next dialog there.
    model.save_dir = folder_of(path);

    // The lambda bounds the cursor's life to the release call, so the normal cursor is back before
    // an error box opens.
    const ReleaseOutcome outcome = [&] {
        const WaitCursor wait;
        return release_protocol(model, kind, path, operator_text, date_text);
    }();
    if (outcome.failure) {
        dialogs.show_error(REPORT_BOX_TITLE, *outcome.failure);
        return std::nullopt;
    }
    return Released{path, outcome.journal_failure};
}

}  // namespace kt
