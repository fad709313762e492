#pragma once
// The journal: which export was loaded, with what outcome, and which protocol was written
// from it. One JSON object per line (JSON Lines), only ever appended to, in
// journal.jsonl of the program's data folder (QStandardPaths::AppDataLocation, which
// follows XDG_DATA_HOME). The window and the command-line tool keep the same journal.
//
// A journal that cannot be written never stops the work: the caller tells the user and
// goes on.

#include <QJsonObject>
#include <QString>
#include <optional>

#include "model/run_model.h"

namespace kt {

// The organisation and application names that place the program's data folder; both front
// ends set them before anything is journaled.
void set_program_identity();

// AppDataLocation/journal.jsonl, or the empty text when the platform has no data folder.
QString journal_path();

// {"event":"load", "time", "path", "sha256", "last_error", "version"} for the load of `path`
// just finished. "path" is absolute; "sha256" is null when nothing could be read.
QJsonObject load_entry(const RunModel& model, const QString& path);

// {"event":"protocol", "time", "kind", "path", "operator", "date", "sha256", "pdf_sha256",
// "version"} for a protocol just written to `pdf_path` from the run's export. `kind` is
// "all" or "by-sample".
QJsonObject protocol_entry(const RunModel& model, const QString& kind, const QString& pdf_path,
                           const QString& operator_name, const QString& date);

// Appends `entry` as one line to the journal (creating its folder and file when missing).
// Returns the reason when it could not be written.
std::optional<QString> append_journal(const QJsonObject& entry);

// SHA-256 (lower-case hex) of the file's bytes, or the empty text when it cannot be read.
QString file_sha256(const QString& path);

// The line a user is shown when the journal could not be written.
QString journal_warning(const QString& reason);

}  // namespace kt
