#include <windows.h>

#include "platform/device_names.h"
#include "platform/file_identity.h"
#include "platform/native_path.h"

namespace kt {

namespace {

// Opens `path` only to examine it: no read or write access, every sharing mode, and
// folders too. Names of devices are never opened.
HANDLE open_to_examine(const QString& path) {
    if (path.isEmpty() || is_windows_device_path(path)) {
        return INVALID_HANDLE_VALUE;
    }
    return ::CreateFileW(native_path(path).c_str(), 0,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

std::optional<FileIdentity> file_identity(const QString& path) {
    const HANDLE file = open_to_examine(path);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(file, &info) != 0;
    ::CloseHandle(file);
    if (!known) {
        return std::nullopt;
    }
    return FileIdentity{info.dwVolumeSerialNumber,
                        (quint64{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

PathKind path_kind(const QString& path) {
    if (!path.isEmpty() && is_windows_device_path(path)) {
        return PathKind::other;
    }
    const HANDLE file = open_to_examine(path);
    if (file == INVALID_HANDLE_VALUE) {
        return PathKind::missing;
    }
    PathKind kind = PathKind::other;
    BY_HANDLE_FILE_INFORMATION info{};
    if (::GetFileType(file) == FILE_TYPE_DISK && ::GetFileInformationByHandle(file, &info)) {
        kind = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::directory
                                                                  : PathKind::regular;
    }
    ::CloseHandle(file);
    return kind;
}

bool held_open_elsewhere(const QString& path) {
    if (path.isEmpty() || is_windows_device_path(path)) {
        return false;
    }
    // Replacing needs the right to delete; a program that opened the file without sharing
    // that right (or writing) makes this open fail with a sharing violation.
    const HANDLE file = ::CreateFileW(native_path(path).c_str(), DELETE | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        ::CloseHandle(file);
        return false;
    }
    return ::GetLastError() == ERROR_SHARING_VIOLATION;
}

}  // namespace kt
