#pragma once
// Why a file could not be written, told in Russian: for the protocols, the CSV and the
// journal alike, so that no system or toolkit text in English reaches the user.

#include <QString>

#include "platform/system_error.h"

namespace kt {

// A path that names a folder where a file was expected.
inline const QString FOLDER_REASON = QStringLiteral(u"это папка, а не файл");

// A path that names a device, a FIFO or a socket where a regular file was expected.
inline const QString NOT_REGULAR_FILE_REASON =
    QStringLiteral(u"это не обычный файл (устройство, канал или сокет)");

// A file that another program keeps open, as a PDF viewer does on Windows.
inline const QString IN_USE_REASON = QStringLiteral(u"файл открыт в другой программе");

// The Russian reason for a write that failed with the system error `error_number`; a general
// one when the number tells nothing.
QString save_failure_reason(int error_number);

// The same for a failure already sorted by kind (the error number is shown for "other").
QString save_failure_reason(SystemFailure failure, int error_number = 0);

}  // namespace kt
