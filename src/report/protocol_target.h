#pragma once
// Where a protocol may be written, and why a save failed, told in Russian.

#include <QByteArray>
#include <QString>
#include <optional>

#include "model/run_model.h"

namespace kt {

// The Russian reason for refusing `path` as a protocol's file, or nothing when it may be
// written: it is the loaded export itself (by device and inode, whatever link or spelling
// names it), or it exists and is not a regular file (a folder, a device, a FIFO, a socket).
std::optional<QString> protocol_target_refusal(const RunModel& model, const QString& path);

// Writes `bytes` to `path`, replacing the file there only once all of them are written.
// Returns the Russian reason when that failed; the file at `path` is then left as it was.
std::optional<QString> save_protocol_file(const QString& path, const QByteArray& bytes);

// The Russian reason for a save that failed with the system error `error_number`; a general
// one when the number tells nothing.
QString save_failure_reason(int error_number);

// The text shown for a protocol that was not saved: the path (as plain text) and the reason.
QString save_failure_text(const QString& path, const QString& reason);

}  // namespace kt
