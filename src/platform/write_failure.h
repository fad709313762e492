#pragma once
// Why a file could not be written, beyond what the system's error number says: a name that
// the system cannot take, and the causes that Windows answers alike with "access denied".

#include <QString>

#include "platform/system_error.h"

namespace kt {

// What in the file name of `path` (its last part) the system cannot take, told before
// anything is written: on Windows the characters it forbids in names (: * ? " < > | and the
// controls; a colon would name a hidden stream of another file) and a name over 255
// characters; elsewhere a name over the file system's limit. SystemFailure::none when the
// name is fine.
SystemFailure file_name_failure(const QString& path);

// Why writing or replacing the file at `path` failed with the system error `error_number`: on
// Windows a file that another program holds open, or one marked read-only, rather than the
// "access denied" that both give.
SystemFailure write_failure(const QString& path, int error_number);

}  // namespace kt
