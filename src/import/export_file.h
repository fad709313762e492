#pragma once
// Reading the bytes of a chosen export file, safely for whatever the user picked.

#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/readable_file.h"

namespace kt {

// Real exports are well under a megabyte; anything above this is not an export.
inline constexpr qint64 MAX_EXPORT_BYTES = MAX_WHOLE_FILE_BYTES;

using ExportBytes = WholeFile;

// The whole content of the regular file at `path`. Absent when it cannot be opened or read,
// is not a regular file (a FIFO, device, socket or directory: examined before anything
// could block or run without end), or holds more than MAX_EXPORT_BYTES (not read whole).
// `why`, when given, then tells why the file could not be opened (SystemFailure::in_use:
// another program holds it open).
std::optional<ExportBytes> read_export_bytes(const QString& path, SystemFailure* why = nullptr);

}  // namespace kt
