#pragma once
// Where a protocol may be written, and why a save failed, told in Russian.

#include <QByteArray>
#include <QString>
#include <optional>

#include "model/run_model.h"
#include "results/failure_reasons.h"

namespace kt {

inline const QString JOURNAL_TARGET_REASON =
    QStringLiteral(u"это журнал программы, его нельзя заменить. Выберите другое имя файла");

// The Russian reason for refusing `path` as a protocol's file, or nothing when it may be
// written: it is the loaded export itself or the program's journal (by device and inode,
// whatever link or spelling names them), or it exists and is not a regular file (a folder,
// a device, a FIFO, a socket).
std::optional<QString> protocol_target_refusal(const RunModel& model, const QString& path);

// The refusal of `path` as any file the program writes (a curve image, for one) when it is
// the program's journal, by identity as above.
std::optional<QString> journal_target_refusal(const QString& path);

// Writes `bytes` to `path`, replacing the file there only once all of them are written.
// Returns the Russian reason when that failed; the file at `path` is then left as it was.
std::optional<QString> save_protocol_file(const QString& path, const QByteArray& bytes);

// The text shown for a protocol that was not saved: the path (as plain text) and the reason.
QString save_failure_text(const QString& path, const QString& reason);

}  // namespace kt
