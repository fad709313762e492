#pragma once
// What the window works on, without a widget: the run model, its curves and its status panes,
// and the commands that load an export and release its results (through src/release). The
// window gathers the input, hands it over and shows what comes back. It also holds the one
// rule for where each save dialog starts.

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <map>
#include <optional>

#include "analysis/pipeline.h"
#include "import/rdml_reader.h"
#include "messages/status_sink.h"
#include "model/run_curves.h"
#include "model/run_model.h"
#include "release/release_outcome.h"
#include "report/report_documents.h"
#include "results/written_file.h"
#include "ui/report_commands.h"
#include "ui/window_dialogs.h"

namespace kt {

class Session {
  public:
    RunModel& model() { return model_; }
    const RunModel& model() const { return model_; }
    const StatusPanes& panes() const { return panes_; }
    const RunCurves& curves() const { return curves_; }

    // The folder in which the save dialog of `kind` starts: the loaded export's until a dialog
    // of that kind has been answered, then the folder of the last answer (even when its write
    // failed); "./" before any export is loaded.
    QString save_folder(WrittenFile kind) const;
    // `dialogs` with its save dialog opened in save_folder(kind) and its answer remembered
    // for that kind, whatever folder the command itself asks for.
    UiDialogs saving_dialogs(WrittenFile kind, const UiDialogs& dialogs);
    // The name a save dialog offers for a file of this run that holds `what` (of `sample`,
    // where it is one sample's), with the extension of the first of `filter`: the export's
    // name, and the run where it was chosen from a file of several (suggested_file_name).
    QString suggested_name(const QString& what, const QString& filter,
                           const QString& sample = QString()) const;

    // Picks the run of an RDML file that needs a choice: the index into `offers`, or a
    // negative number when the user cancelled.
    using RunChooser = std::function<int(const QList<RdmlOffer>& offers)>;
    struct Loaded {
        std::optional<QString> journal_failure;
    };
    // Loads `path` and journals the load (load_and_journal); an RDML file of several runs
    // first asks `choose`. Nothing when the choice was cancelled: nothing changed.
    std::optional<Loaded> load(const QString& path, const RunChooser& choose,
                               const WindowHooks& hooks);

    // The commands that release results; each asks through `dialogs`, shows its refusal or
    // failure in an error box there, and says what it released.
    //
    // The save buttons: refused with the run's or the fields' reason before any dialog;
    // otherwise the path is asked (the dialog adds ".pdf" to a name typed without it; the path
    // it returns is taken as it is), its folder becomes model.save_dir, and the protocol of
    // `kind` is released (release_protocol) under the wait cursor.
    //
    // Printing: the same checks, then the protocol in the print preview, laid out as the PDF
    // writer lays it out, journaled once printed (release_print); answers the printer's name
    // or the file it printed to.
    //
    // The CSV: refused before any dialog when the analysis did not succeed or two sample
    // names would be written alike; otherwise asked for (".csv" added) and released
    // (release_csv). The HL7 messages alike, ".hl7" added (release_hl7).
    std::optional<Released> save_protocol(ReportKind kind, const QString& operator_text,
                                          const QString& date_text, const UiDialogs& dialogs);
    std::optional<Released> print_protocol(ReportKind kind, const QString& operator_text,
                                           const QString& date_text, const UiDialogs& dialogs);
    std::optional<Released> export_csv(const UiDialogs& dialogs);
    std::optional<Released> export_hl7(const UiDialogs& dialogs);
    // Writes a picture of the curves to `path` as every file is written, against this run.
    std::optional<QString> write_curve_image(const QString& path, const QByteArray& bytes) const;

  private:
    // A file for the lab system, unless `refusal` says why not: the save dialog of `kind`
    // with `filter`, then `release` of the path chosen; failures shown in `dialogs`.
    std::optional<Released> export_lab_file(
        const UiDialogs& dialogs, const std::optional<QString>& refusal, WrittenFile kind,
        const QString& filter, const std::function<ReleaseOutcome(const QString&)>& release);

    RunModel model_;
    RunCurves curves_;
    StatusPanes panes_;
    // The folder of the last answered save dialog of each kind.
    std::map<WrittenFile, QString> last_save_folder_;
    // The run was chosen from a file of several, so the names of its files say which.
    bool run_chosen_ = false;
};

}  // namespace kt
