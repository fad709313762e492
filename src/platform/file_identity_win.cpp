#include <windows.h>

#include "platform/device_names.h"
#include "platform/file_identity.h"
#include "platform/handle_identity_win.h"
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

// The path of the open file with every link resolved, as the system names it.
QString final_path_of(HANDLE file) {
    std::wstring name(MAX_PATH, L'\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        const DWORD n =
            ::GetFinalPathNameByHandleW(file, name.data(), static_cast<DWORD>(name.size()),
                                        FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (n == 0) {
            return {};
        }
        if (n < name.size()) {
            return QString::fromWCharArray(name.data(), static_cast<qsizetype>(n));
        }
        name.resize(n + 1);  // n is the size needed, its terminating zero included
    }
    return {};
}

}  // namespace

std::optional<FileIdentity> identity_of_handle(HANDLE file,
                                               const BY_HANDLE_FILE_INFORMATION& info) {
    FileIdentity id{
        info.dwVolumeSerialNumber, (quint64{info.nFileIndexHigh} << 32) | info.nFileIndexLow, {}};
    if (id.device == 0) {
        id.final_path = final_path_of(file);
        if (id.final_path.isEmpty()) {
            return std::nullopt;  // nothing tells this file apart from others
        }
    }
    return id;
}

std::optional<FileIdentity> file_identity(const QString& path) {
    const HANDLE file = open_to_examine(path);
    if (file == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    std::optional<FileIdentity> id;
    if (::GetFileInformationByHandle(file, &info)) {
        id = identity_of_handle(file, info);
    }
    ::CloseHandle(file);
    return id;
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
    // An open that shares nothing fails with a sharing violation while any other handle with
    // access to the file's data is open, whatever that handle shares itself: a holder that
    // shares reading, writing and deleting still keeps the file from being replaced. Reading
    // is asked first; a file that may not be read is asked for the right to delete it.
    const std::wstring native = native_path(path);
    for (const DWORD access : {DWORD{GENERIC_READ}, DWORD{DELETE}}) {
        const HANDLE file = ::CreateFileW(native.c_str(), access, 0, nullptr, OPEN_EXISTING,
                                          FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            ::CloseHandle(file);
            return false;
        }
        const DWORD error = ::GetLastError();
        if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) {
            return true;
        }
        if (error != ERROR_ACCESS_DENIED) {
            return false;
        }
    }
    return false;
}

}  // namespace kt
