#include <windows.h>

#include <algorithm>

#include "platform/device_names.h"
#include "platform/file_identity.h"
#include "platform/native_path.h"
#include "platform/write_failure.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// The last part of `path`: after the last separator, or after the drive of "C:name".
QString file_name_of(const QString& path) {
    const qsizetype separator = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    if (separator >= 0) {
        return path.mid(separator + 1);
    }
    return path.size() >= 2 && path.at(1) == u':' ? path.mid(2) : path;
}

}  // namespace

SystemFailure file_name_failure(const QString& path) {
    // The device namespace and the \\?\ spelling are checked by what they name, not here.
    if (is_windows_device_path(path)) {
        return SystemFailure::none;
    }
    const QString name = file_name_of(path);
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || u":*?\"<>|"_s.contains(c)) {
            return SystemFailure::bad_name;
        }
    }
    return name.size() > 255 ? SystemFailure::name_too_long : SystemFailure::none;
}

SystemFailure write_failure(const QString& path, int error_number) {
    // A replace that a holder or the read-only mark stopped says "access denied", or (after
    // the toolkit's clean-up) nothing that tells.
    const SystemFailure failure = system_failure(error_number);
    if (failure != SystemFailure::no_permission && failure != SystemFailure::none &&
        failure != SystemFailure::other) {
        return failure;
    }
    if (held_open_elsewhere(path)) {
        return SystemFailure::in_use;
    }
    const DWORD attributes = ::GetFileAttributesW(native_path(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
        (attributes & FILE_ATTRIBUTE_READONLY)) {
        return SystemFailure::read_only_file;
    }
    return failure;
}

}  // namespace kt
