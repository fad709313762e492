#pragma once
// The journal: which export was loaded, with what outcome, and every release of results from
// it (a protocol written or printed, a CSV or HL7 messages exported). One JSON object per
// line (JSON Lines), only ever appended to, in journal.jsonl of the program's data folder (see
// journal_path). The window and the command-line tool keep the same journal. Every entry also
// names the build that wrote it ("build": commit and date, see version_with_build).
//
// A journal that cannot be written never stops the work: the caller tells the user and
// goes on.

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <optional>

#include "model/run_model.h"

namespace kt {

// The program's name as the application's, without an organisation name; both front ends set
// it at start.
void set_program_identity();

// The journal's file: journal.jsonl in the program's data folder, "Kestrin Tolvane" under
// the user's data folder (program_data_folder: $XDG_DATA_HOME or ~/.local/share on Linux,
// %APPDATA% on Windows). A relative XDG_DATA_HOME is ignored, as the XDG base-directory rules
// require. The empty text when the platform has no data folder.
QString journal_path();

// {"event":"load", "time", "path", "sha256", "last_error", "rdml_choice", "version"} for the
// load of `path` just finished. "path" is absolute; "sha256" is null when nothing could be
// read; "rdml_choice" names the RDML run or channels read, null for other files; "controls"
// (run_controls.h) is there once the file's read passed; "excluded" lists the data the file
// kept out of the analysis ({"well", "sample", "target", "reason"}), when it kept any.
QJsonObject load_entry(const RunModel& model, const QString& path);

// {"event":"protocol", "time", "kind", "path", "operator", "date", "sha256", "pdf_sha256",
// "rdml_choice", "version"} for the protocol `pdf` just written to `pdf_path` from the run's
// export.
// `kind` is "all" or "by-sample". Every release entry names the RDML run or channels as the
// load entry does: one file may hold several plates.
QJsonObject protocol_entry(const RunModel& model, const QString& kind, const QString& pdf_path,
                           const QByteArray& pdf, const QString& operator_name,
                           const QString& date);

// {"event":"print", "time", "kind", "printer", "operator", "date", "sha256", "rdml_choice",
// "version"} for a
// protocol sent to the printer named `printer`.
QJsonObject print_entry(const RunModel& model, const QString& kind, const QString& printer,
                        const QString& operator_name, const QString& date);

// {"event":"csv", "time", "path", "sha256", "csv_sha256", "rdml_choice", "version"} for the
// CSV `csv`
// exported to `target` (a file's path, or what the tool's standard output was).
QJsonObject csv_entry(const RunModel& model, const QString& target, const QByteArray& csv);

// {"event":"hl7", "time", "path", "sha256", "hl7_sha256", "rdml_choice", "version"} for the
// HL7 messages `hl7` released to `target`, as for the CSV.
QJsonObject hl7_entry(const RunModel& model, const QString& target, const QByteArray& hl7);

// {"event":"lot", "time", "lot", "version"}: the lab starts the kit's lot `lot`; the runs
// after it belong to that lot.
QJsonObject lot_entry(const QString& lot);

// {"event":"limits", "time", "lot", "quantity", "mean", "sd", "version"}: the limits the lab
// set for one charted quantity (see qc/qc_quantities.h) of the lot.
QJsonObject limits_entry(const QString& lot, const QString& quantity, double mean, double sd);

// {"event":"verification", "time", "path", "sha256", "passed", "version", "build"} for the
// record of an installation check just written to `record_path`; "passed" is its verdict.
QJsonObject verification_entry(const QString& record_path, bool passed);

// Appends `entry` as one whole line to the journal (creating its folder and file when
// missing), never to anything but a regular file. Returns the Russian reason when it could
// not be written; the journal then holds what it held before.
std::optional<QString> append_journal(const QJsonObject& entry);

// SHA-256 (lower-case hex) of the regular file's bytes, or the empty text when it cannot be
// read.
QString file_sha256(const QString& path);

// The line a user is shown when the journal could not be written.
QString journal_warning(const QString& reason);

}  // namespace kt
