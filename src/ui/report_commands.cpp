#include "ui/report_commands.h"

#include <QGuiApplication>

#include "results/written_file.h"
#include "report/report_documents.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// The wait cursor for as long as it lives.
class WaitCursor {
  public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

WriteOutcome write_with_wait_cursor(RunModel& model, ReportKind kind, const QString& path,
                                    const QString& operator_name, const QString& date) {
    const WaitCursor wait;
    return write_report(model, kind, path, operator_name, date);
}

}  // namespace

QString journal_kind(ReportKind kind) {
    return kind == ReportKind::by_sample ? u"by-sample"_s : u"all"_s;
}

QString run_report_command(RunModel& model, const QString& operator_text, const QString& date_text,
                           ReportKind kind, const UiDialogs& dialogs) {
    if (const std::optional<QString> refusal =
            report_refusal(model, operator_text, date_text, kind)) {
        dialogs.show_error(REPORT_BOX_TITLE, *refusal);
        return {};
    }
    const QString path = dialogs.save_file(SAVE_DIALOG_TITLE, model.save_dir, SAVE_DIALOG_FILTER);
    if (path.isEmpty()) {
        return {};
    }
    // Remembered before writing, so a failed write still moves the next dialog there.
    model.save_dir = folder_of(path);

    const WriteOutcome outcome =
        write_with_wait_cursor(model, kind, path, operator_text.trimmed(), date_text.trimmed());
    if (!outcome.ok) {
        dialogs.show_error(REPORT_BOX_TITLE, save_failure_text(path, outcome.error));
        return {};
    }
    return path;
}

}  // namespace kt
