#include <windows.h>

#include <chrono>
#include <thread>

#include "platform/device_names.h"
#include "platform/native_path.h"
#include "results/journal_file.h"

namespace kt {

namespace {

// Closes a handle (and so drops its lock) however the call ends.
struct Handle {
    HANDLE h;
    explicit Handle(HANDLE handle) : h(handle) {}
    ~Handle() {
        if (h != INVALID_HANDLE_VALUE) {
            ::CloseHandle(h);
        }
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
};

JournalFileFailure system_failure() {
    return {.not_regular = false, .error_number = static_cast<int>(::GetLastError())};
}

// The whole file locked, waited for at most about two seconds, as on other systems.
bool lock_briefly(HANDLE file) {
    for (int attempt = 0; attempt < 200; ++attempt) {
        OVERLAPPED at{};
        if (::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                         MAXDWORD, &at)) {
            return true;
        }
        if (::GetLastError() != ERROR_LOCK_VIOLATION) {
            return true;  // a file system without locks: go on without one
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::SetLastError(ERROR_LOCK_VIOLATION);
    return false;
}

OVERLAPPED at_offset(qint64 offset) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFF);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return at;
}

}  // namespace

std::optional<JournalFileFailure> append_whole_line(const QString& path, const QByteArray& line) {
    // A name that Windows keeps for a device is a device in any folder: never opened.
    if (is_windows_device_path(path)) {
        return JournalFileFailure{.not_regular = true, .error_number = 0};
    }
    const Handle file(::CreateFileW(native_path(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.h == INVALID_HANDLE_VALUE) {
        return system_failure();
    }
    if (::GetFileType(file.h) != FILE_TYPE_DISK) {
        return JournalFileFailure{.not_regular = true, .error_number = 0};
    }
    LARGE_INTEGER size{};
    if (!lock_briefly(file.h) || !::GetFileSizeEx(file.h, &size)) {
        return system_failure();
    }
    const qint64 size_before = size.QuadPart;
    QByteArray entry;
    char last = '\n';
    if (size_before > 0) {
        OVERLAPPED at = at_offset(size_before - 1);
        DWORD read = 0;
        if (!::ReadFile(file.h, &last, 1, &read, &at) || read != 1) {
            return system_failure();
        }
    }
    if (last != '\n') {
        entry.append('\n');
    }
    entry.append(line);

    // One write at the end of the file, where the size was taken under the lock.
    OVERLAPPED at = at_offset(size_before);
    DWORD written = 0;
    ::SetLastError(ERROR_SUCCESS);
    if (::WriteFile(file.h, entry.constData(), static_cast<DWORD>(entry.size()), &written, &at) &&
        written == static_cast<DWORD>(entry.size())) {
        return std::nullopt;
    }
    const int error_number = static_cast<int>(::GetLastError());
    // Never leave part of an entry behind.
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = size_before;
    ::SetFileInformationByHandle(file.h, FileEndOfFileInfo, &end, sizeof end);
    return JournalFileFailure{.not_regular = false, .error_number = error_number};
}

}  // namespace kt
