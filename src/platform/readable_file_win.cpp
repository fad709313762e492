/*
 * Turns a path into an owned file handle in stages: device names are refused by spelling, the rest
 * are opened, and the open handle must then prove to be a disk file with an identity. The
 * resulting ReadableFile closes the handle, unless a move has passed it on.
 */
#include <windows.h>

#include <algorithm>

#include "platform/device_names.h"
#include "platform/handle_identity_win.h"
#include "platform/native_path.h"
#include "platform/readable_file.h"

namespace kt {

namespace {

HANDLE handle_of(std::intptr_t value) {
    return reinterpret_cast<HANDLE>(value);
}

}  // namespace

std::optional<ReadableFile> ReadableFile::open(const QString& path, SystemFailure* why) {
    const auto refuse = [why](SystemFailure failure) -> std::optional<ReadableFile> {
        if (why) {
            *why = failure;
        }
        return std::nullopt;
    };
    // NUL, CON, COM1 and \\.\ names are devices, which may never answer: refused unopened.
    if (path.isEmpty()) {
        return refuse(SystemFailure::no_folder);
    }
    if (is_windows_device_path(path)) {
        return refuse(SystemFailure::not_regular);
    }
    // Others may keep the file open for writing (the instrument's software often does).
    const HANDLE file = ::CreateFileW(native_path(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // A folder usually fails here with access denied, since CreateFileW opens one only with
    // FILE_FLAG_BACKUP_SEMANTICS; `why` is then no_permission, not not_regular.
    if (file == INVALID_HANDLE_VALUE) {
        return refuse(system_failure(static_cast<int>(::GetLastError())));
    }
    BY_HANDLE_FILE_INFORMATION info{};
    std::optional<FileIdentity> identity;
    // The order matters: `info` is filled by the second call and holds attributes only after it
    // succeeds. If any test fails, `identity` stays empty and the handle is closed below.
    if (::GetFileType(file) == FILE_TYPE_DISK && ::GetFileInformationByHandle(file, &info) &&
        !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        identity = identity_of_handle(file, info);
    }
    if (!identity) {
        ::CloseHandle(file);
        return refuse(SystemFailure::not_regular);
    }
    // The high half is widened before the shift: high 1 and low 5 give 4294967301.
    const qint64 size =
        static_cast<qint64>((quint64{info.nFileSizeHigh} << 32) | info.nFileSizeLow);
    return ReadableFile(reinterpret_cast<std::intptr_t>(file), size, *identity);
}

ReadableFile::ReadableFile(ReadableFile&& other) noexcept
    : handle_(other.handle_), size_(other.size_), identity_(other.identity_) {
    other.handle_ = -1;
}

ReadableFile::~ReadableFile() {
    // INVALID_HANDLE_VALUE is -1 as well, so one value marks "no handle".
    if (handle_ != -1) {
        ::CloseHandle(handle_of(handle_));
    }
}

qint64 ReadableFile::read(char* buffer, qint64 max) {
    DWORD n = 0;
    // ReadFile counts in 32 bits. Uncapped, a `max` of 4294967296 would be cast to 0 and look like
    // the end of the file; a shorter read only makes the caller ask again.
    const DWORD wanted = static_cast<DWORD>(std::min<qint64>(max, 1 << 30));
    if (!::ReadFile(handle_of(handle_), buffer, wanted, &n, nullptr)) {
        return -1;
    }
    return n;
}

}  // namespace kt
