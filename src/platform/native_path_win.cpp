#include <windows.h>

#include <QDir>

#include "platform/native_path.h"

namespace kt {

namespace {

bool starts_with(const std::wstring& text, const wchar_t* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The full path as Windows' own tidying makes it: absolute, "." and ".." resolved, trailing
// dots and spaces of each name dropped. Empty when it cannot be had.
std::wstring full_path(const std::wstring& path) {
    const DWORD needed = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) {
        return {};
    }
    std::wstring full(needed, L'\0');
    const DWORD n = ::GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    if (n == 0 || n >= needed) {
        return {};
    }
    full.resize(n);
    return full;
}

}  // namespace

std::wstring native_path(const QString& path) {
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    if (starts_with(native, L"\\\\?\\") || starts_with(native, L"\\\\.\\")) {
        return native;
    }
    // Folders are held to 12 characters less than files; the same bound serves both.
    constexpr std::size_t LIMIT = MAX_PATH - 12;
    // The \\?\ spelling is taken as it is, without Windows' tidying: it is made from the
    // tidied full path, so that it names what the plain spelling names.
    const std::wstring full = full_path(native);
    if (full.size() < LIMIT) {
        return native;
    }
    if (full.size() >= 3 && full[1] == L':' && full[2] == L'\\') {
        return L"\\\\?\\" + full;
    }
    if (starts_with(full, L"\\\\") && !starts_with(full, L"\\\\?\\") &&
        !starts_with(full, L"\\\\.\\")) {
        return L"\\\\?\\UNC\\" + full.substr(2);
    }
    return native;
}

}  // namespace kt
