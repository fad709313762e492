/*
 * Runs the operator's commands on one run: load fills the model, the curves and the panes, and the
 * release commands then work from that model. Each release command first checks for a refusal,
 * then asks through the dialogs, releases, and shows a failure in an error box. An empty result
 * means that nothing was released, while a journal failure travels inside a successful result for
 * the caller to report. Save dialogs go through one wrapper that keeps a folder for each kind of
 * file.
 */
#include "ui/session.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QPrinter>

#include "import/rdml_container.h"
#include "release/csv_release.h"
#include "release/hl7_release.h"
#include "release/load_release.h"
#include "release/protocol_release.h"
#include "report/report_checks.h"
#include "report/report_documents.h"
#include "ui/results_commands.h"
#include "view/suggested_names.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// The wait cursor for as long as it lives.
class WaitCursor {
  public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time for a single override and so remove one set
    // elsewhere.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

// Loading another export does not clear the remembered folders, so the new file's folder counts
// only for kinds whose dialog has not been answered yet.
QString Session::save_folder(WrittenFile kind) const {
    if (const auto last = last_save_folder_.find(kind); last != last_save_folder_.end()) {
        return last->second;
    }
    return model_.loaded_file.isEmpty() ? u"./"_s : folder_of(model_.loaded_file);
}

UiDialogs Session::saving_dialogs(WrittenFile kind, const UiDialogs& dialogs) {
    UiDialogs saving = dialogs;
    // The folder passed by the command is the unnamed, ignored parameter. The wrapper captures
    // this session, so the returned dialogs must not outlive it; the original save_file is copied
    // into it.
    saving.save_file = [this, kind, ask = dialogs.save_file](const QString& title, const QString&,
                                                             const QString& filter,
                                                             const QString& name) {
        const QString path = ask(title, save_folder(kind), filter, name);
        // An empty path is a cancelled dialog and leaves the remembered folder as it was.
        if (!path.isEmpty()) {
            last_save_folder_[kind] = folder_of(path);
        }
        return path;
    };
    return saving;
}

QString Session::suggested_name(const QString& what, const QString& filter,
                                const QString& sample) const {
    // The run goes into the name only if the operator picked it at the last load; otherwise it is
    // passed as empty.
    const NameSubject subject{.export_path = model_.loaded_file,
                              .run = run_chosen_ ? model_.rdml_choice : QString(),
                              .sample = sample};
    return suggested_file_name(subject, what, filter_extension(filter));
}

// The chooser is called only when the file's runs can be read and have no default choice; in other
// cases options.rdml stays empty. The returned Loaded carries only the journal failure, so it does
// not tell whether the file itself was read.
std::optional<Session::Loaded> Session::load(const QString& path, const RunChooser& choose,
                                             const WindowHooks& hooks) {
    LoadOptions options{.rdml = std::nullopt, .curves = &curves_};
    bool chosen_run = false;
    if (is_rdml_path(path)) {
        // A file that cannot be read as RDML goes on to the load, which reports it.
        const std::optional<QList<RdmlRunId>> runs = rdml_runs(path);
        if (runs && !rdml_default_choice(*runs)) {
            const QList<RdmlOffer> offers = rdml_offers(*runs);
            const int chosen = choose(offers);
            // A negative index and one past the end both count as a cancel. This returns before
            // any member is touched, so the previous run stays complete.
            if (chosen < 0 || chosen >= offers.size()) {
                return std::nullopt;
            }
            options.rdml = RdmlSelection{.runs = *runs, .choice = offers[chosen].choice};
            chosen_run = true;
        }
    }
    // Set only once a cancel is ruled out; set earlier, a cancelled choice would change the file
    // names suggested for the run still loaded.
    run_chosen_ = chosen_run;
    return Loaded{load_and_journal(model_, panes_, path, hooks, options)};
}

std::optional<Released> Session::save_protocol(ReportKind kind, const QString& operator_text,
                                               const QString& date_text, const UiDialogs& dialogs) {
    if (const std::optional<QString> refusal =
            report_refusal(model_, operator_text, date_text, kind)) {
        dialogs.show_error(REPORT_BOX_TITLE, *refusal);
        return std::nullopt;
    }
    // save_dir has no effect on where this dialog opens: the wrapper puts in the folder kept for
    // protocols.
    const QString path =
        saving_dialogs(WrittenFile::protocol, dialogs)
            .save_file(
                SAVE_DIALOG_TITLE, model_.save_dir, SAVE_DIALOG_FILTER,
                suggested_name(kind == ReportKind::all_samples ? ALL_SAMPLES_NAME : BY_SAMPLE_NAME,
                               SAVE_DIALOG_FILTER));
    if (path.isEmpty()) {
        return std::nullopt;
    }
    // Remembered before writing, so a failed write still moves the next dialog there.
    model_.save_dir = folder_of(path);

    // The lambda ends the wait cursor's life as soon as the release returns, so the error box
    // below appears with the normal cursor.
    const ReleaseOutcome outcome = [&] {
        const WaitCursor wait;
        return release_protocol(model_, kind, path, operator_text, date_text);
    }();
    if (outcome.failure) {
        dialogs.show_error(REPORT_BOX_TITLE, *outcome.failure);
        return std::nullopt;
    }
    // The protocol is already written here, so a journal failure is handed back with the path and
    // does not turn the result into a failure.
    return Released{path, outcome.journal_failure};
}

std::optional<Released> Session::print_protocol(ReportKind kind, const QString& operator_text,
                                                const QString& date_text,
                                                const UiDialogs& dialogs) {
    if (const std::optional<QString> refusal =
            report_refusal(model_, operator_text, date_text, kind)) {
        dialogs.show_error(REPORT_BOX_TITLE, *refusal);
        return std::nullopt;
    }
    QString printer_name;
    // release_print calls the lambda with the fields to print; the lambda shows the preview and
    // reports back the printer used or the failure.
    const ReleaseOutcome outcome =
        release_print(model_, kind, operator_text, date_text, [&](const ProtocolFields& fields) {
            QPrinter printer(QPrinter::HighResolution);
            prepare_protocol_printer(printer);
            Printing printing;
            const bool printed = dialogs.print_preview(printer, [&](QPrinter* target) {
                // Paints with the fields release_print hands over, not with the raw texts of the
                // command. A failure is kept even if a later painting succeeds.
                const WriteOutcome painted =
                    paint_protocol(model_, kind, fields.operator_name, fields.date, *target);
                if (!painted.ok) {
                    printing.failure = painted.error;
                }
            });
            // A preview closed without printing sets neither a printer nor a failure. When the
            // output is a PDF, the file's name stands in for the printer's.
            if (printed && !printing.failure) {
                printer_name = printer.outputFormat() == QPrinter::PdfFormat
                                   ? printer.outputFileName()
                                   : printer.printerName();
                printing.printer = printer_name;
            }
            return printing;
        });
    if (outcome.failure) {
        dialogs.show_error(REPORT_BOX_TITLE, *outcome.failure);
    }
    // Tested apart from the failure: a closed preview has no error to show, yet still must not be
    // reported as released.
    if (!outcome.released) {
        return std::nullopt;
    }
    return Released{printer_name, outcome.journal_failure};
}

std::optional<Released> Session::export_csv(const UiDialogs& dialogs) {
    // The refusal is worked out as an argument, before any dialog opens; the lambda runs only once
    // a path has been chosen.
    return export_lab_file(dialogs, csv_refusal(model_), WrittenFile::csv, CSV_DIALOG_FILTER,
                           [this](const QString& path) { return release_csv(model_, path); });
}

std::optional<Released> Session::export_hl7(const UiDialogs& dialogs) {
    return export_lab_file(dialogs, hl7_export_refusal(model_), WrittenFile::hl7, HL7_DIALOG_FILTER,
                           [this](const QString& path) {
                               // The time is taken when the release runs, after the dialog is
                               // answered, so time spent choosing a file does not make it stale.
                               return release_hl7(model_, path, QDateTime::currentDateTimeUtc());
                           });
}

std::optional<Released> Session::export_lab_file(
    const UiDialogs& dialogs, const std::optional<QString>& refusal, WrittenFile kind,
    const QString& filter, const std::function<ReleaseOutcome(const QString&)>& release) {
    if (refusal) {
        dialogs.show_error(REPORT_BOX_TITLE, *refusal);
        return std::nullopt;
    }
    // The empty folder is replaced by the one kept for `kind`, so CSV and HL7 files each keep
    // their own. Both suggest the same base name and differ by the extension taken from `filter`.
    // Unlike save_protocol, this leaves model_.save_dir alone.
    const QString path = saving_dialogs(kind, dialogs)
                             .save_file(SAVE_DIALOG_TITLE, QString(), filter,
                                        suggested_name(LAB_SYSTEM_NAME, filter));
    if (path.isEmpty()) {
        return std::nullopt;
    }
    const ReleaseOutcome outcome = release(path);
    if (outcome.failure) {
        dialogs.show_error(REPORT_BOX_TITLE, *outcome.failure);
        return std::nullopt;
    }
    return Released{path, outcome.journal_failure};
}

// Asks nothing and shows no error box: the path comes ready, and the answer of write_file goes
// back unchanged for the caller to show.
std::optional<QString> Session::write_curve_image(const QString& path,
                                                  const QByteArray& bytes) const {
    return write_file(model_, path, WrittenFile::curve_image, bytes);
}

}  // namespace kt
