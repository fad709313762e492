#pragma once
// The identity of an open file on Windows, shared by the files that examine and read one.
// Used only by the platform's Windows files.

#include <windows.h>

#include <optional>

#include "platform/file_identity.h"

namespace kt {

// Absent when the system tells nothing about the handle.
std::optional<FileIdentity> identity_of_handle(HANDLE file, const BY_HANDLE_FILE_INFORMATION& info);

}  // namespace kt
