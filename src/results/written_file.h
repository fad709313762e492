#pragma once
// Every file the program writes (a protocol, the CSV or HL7 messages for a lab system, a
// picture of the curves) goes through here: whether it may be written there, and the write
// itself, which replaces a file only once all of it is written. The reasons are told in Russian.

#include <QByteArray>
#include <QString>
#include <optional>

#include "model/run_model.h"
#include "results/failure_reasons.h"

namespace kt {

enum class WrittenFile { protocol, csv, hl7, curve_image, verification_record };

inline const QString JOURNAL_TARGET_REASON =
    QStringLiteral(u"это журнал программы, его нельзя заменить. Выберите другое имя файла");

// The Russian reason for refusing `path` as the target of a file of `kind`, or nothing when it
// may be written: it is the run's loaded export or the program's journal (by device and inode,
// whatever link or spelling names them), or it exists and is not a regular file (a folder, a
// device, a FIFO, a socket), which the write could hang on or would not replace.
std::optional<QString> file_target_refusal(const RunModel& model, const QString& path,
                                           WrittenFile kind);

// Writes `bytes` to `path`, replacing the file there only once all of them are written; the
// target must have passed file_target_refusal(). Returns the Russian reason when that failed;
// the file at `path` is then left as it was.
std::optional<QString> replace_file(const QString& path, const QByteArray& bytes);

// Both: the target check, then the write.
std::optional<QString> write_file(const RunModel& model, const QString& path, WrittenFile kind,
                                  const QByteArray& bytes);

// The text shown for a file that was not saved: the path (as plain text) and the reason.
QString save_failure_text(const QString& path, const QString& reason);

}  // namespace kt
