/*
 * Implements the append-only file over a Win32 handle. open_for_append turns away device names
 * before opening and handles that are not on disk after it, then gives the handle to an object
 * that closes it on destruction. Reads and writes carry their own offset in an OVERLAPPED, so
 * neither relies on the file pointer. A failed call leaves its GetLastError() value in error_,
 * which is worth reading only right after a failure, as a success may leave an older value there.
 */
#include <windows.h>

#include <algorithm>

#include "platform/append_file.h"
#include "platform/device_names.h"
#include "platform/native_path.h"

namespace kt {

namespace {

// Splits the offset into two 32-bit halves: 0x100000005 gives Offset 5 and OffsetHigh 1.
OVERLAPPED at_offset(quint64 offset) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFF);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return at;
}

// At most this much per call: a DWORD counts the bytes.
constexpr qint64 MAX_CALL_BYTES = qint64{1} << 30;

class WindowsAppendFile final : public AppendFile {
  public:
    explicit WindowsAppendFile(HANDLE handle) : handle_(handle) {}
    ~WindowsAppendFile() override { ::CloseHandle(handle_); }
    WindowsAppendFile(const WindowsAppendFile&) = delete;
    WindowsAppendFile& operator=(const WindowsAppendFile&) = delete;

    LockAttempt try_lock() override {
        OVERLAPPED at{};
        // The range starts at byte 0 with both halves of its length at the maximum, so it also
        // covers bytes appended later. A lock held elsewhere fails at once with
        // ERROR_LOCK_VIOLATION instead of waiting.
        if (::LockFileEx(handle_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                         MAXDWORD, &at)) {
            return LockAttempt::locked;
        }
        error_ = static_cast<int>(::GetLastError());
        if (error_ == ERROR_LOCK_VIOLATION) {
            return LockAttempt::busy;
        }
        return LockAttempt::unsupported;
    }

    qint64 size() override {
        LARGE_INTEGER size{};
        if (!::GetFileSizeEx(handle_, &size)) {
            error_ = static_cast<int>(::GetLastError());
            return -1;
        }
        return size.QuadPart;
    }

    qint64 read_at(qint64 offset, char* buffer, qint64 count) override {
        OVERLAPPED at = at_offset(static_cast<quint64>(offset));
        DWORD read = 0;
        // A count above MAX_CALL_BYTES is cut down before the cast to DWORD, so a large request
        // comes back short and the caller has to go on from there.
        if (!::ReadFile(handle_, buffer, static_cast<DWORD>(std::min(count, MAX_CALL_BYTES)), &read,
                        &at)) {
            error_ = static_cast<int>(::GetLastError());
            // With an OVERLAPPED, a read starting at the end of the file fails with
            // ERROR_HANDLE_EOF; that is reported as 0 bytes, not as an error.
            return error_ == ERROR_HANDLE_EOF ? 0 : -1;
        }
        return read;
    }

    qint64 append(const char* data, qint64 count) override {
        // Both offsets all ones: the write goes to the end of the file, whoever wrote last.
        OVERLAPPED at = at_offset(~quint64{0});
        DWORD written = 0;
        ::SetLastError(ERROR_SUCCESS);
        if (!::WriteFile(handle_, data, static_cast<DWORD>(std::min(count, MAX_CALL_BYTES)),
                         &written, &at)) {
            error_ = static_cast<int>(::GetLastError());
            // Bytes that landed before the failure are still reported, since the file has grown by
            // them.
            return written > 0 ? qint64{written} : -1;
        }
        // A write to a file on disk that succeeds without writing anything had no room.
        error_ = written == 0 && count > 0 ? ERROR_DISK_FULL : 0;
        return written;
    }

    bool truncate(qint64 size) override {
        FILE_END_OF_FILE_INFO end{};
        end.EndOfFile.QuadPart = size;
        if (!::SetFileInformationByHandle(handle_, FileEndOfFileInfo, &end, sizeof end)) {
            error_ = static_cast<int>(::GetLastError());
            return false;
        }
        return true;
    }

    int error_number() const override { return error_; }

  private:
    HANDLE handle_;
    int error_ = 0;
};

}  // namespace

std::variant<std::unique_ptr<AppendFile>, AppendFileRefusal> open_for_append(const QString& path) {
    // A name that Windows keeps for a device is a device in any folder: never opened.
    if (is_windows_device_path(path)) {
        return AppendFileRefusal{.not_regular = true, .error_number = 0};
    }
    // OPEN_ALWAYS keeps the content of an existing file. Without FILE_SHARE_DELETE, others can
    // read and write the file but not delete or rename it while it is open.
    const HANDLE handle = ::CreateFileW(native_path(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return AppendFileRefusal{.not_regular = false,
                                 .error_number = static_cast<int>(::GetLastError())};
    }
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        ::CloseHandle(handle);
        return AppendFileRefusal{.not_regular = true, .error_number = 0};
    }
    return std::make_unique<WindowsAppendFile>(handle);
}

}  // namespace kt
