#include "results/written_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/file_identity.h"
#include "platform/path_spelling.h"
#include "platform/system_error.h"
#include "platform/write_failure.h"
#include "results/journal.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

bool is_journal(const FileIdentity& target) {
    return target == file_identity(journal_path());
}

// "протоколом": what the loaded export would be replaced with.
QString replacement(WrittenFile kind) {
    switch (kind) {
        case WrittenFile::protocol:
            return u"протоколом"_s;
        case WrittenFile::csv:
            return u"файлом CSV"_s;
        case WrittenFile::hl7:
            return u"файлом HL7"_s;
        case WrittenFile::curve_image:
            return u"изображением кривых"_s;
        case WrittenFile::verification_record:
            return u"протоколом проверки установки"_s;
    }
    return {};
}

}  // namespace

std::optional<QString> file_target_refusal(const RunModel& model, const QString& path,
                                           WrittenFile kind) {
    const std::optional<FileIdentity> target = file_identity(path);
    if (!target) {
        // Nothing there yet (a folder that is missing fails the save), or a name that the
        // system keeps for a device.
        return path_kind(path) == PathKind::other ? std::optional(NOT_REGULAR_FILE_REASON)
                                                  : std::nullopt;
    }
    if (is_journal(*target)) {
        return JOURNAL_TARGET_REASON;
    }
    // The file as it was read, and whatever the export's path names now.
    if (target == model.loaded_file_identity || target == file_identity(model.loaded_file)) {
        return u"это загруженный файл данных, его нельзя заменить %1. Выберите другое имя "
               u"файла"_s.arg(replacement(kind));
    }
    switch (path_kind(path)) {
        case PathKind::directory:
            return FOLDER_REASON;
        case PathKind::other:
            return NOT_REGULAR_FILE_REASON;
        case PathKind::missing:
        case PathKind::regular:
            break;
    }
    return std::nullopt;
}

std::optional<QString> replace_file(const QString& target, const QByteArray& bytes) {
    const QString path = toolkit_path(target);
    if (const SystemFailure bad_name = file_name_failure(path); bad_name != SystemFailure::none) {
        return save_failure_reason(bad_name);
    }
    // Unbuffered, so that a failing write is seen, with its system error, where it happens.
    QSaveFile file(path);
    clear_system_error();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const int error_number = last_system_error();
        // A folder that exists but takes no new files (as /proc) also answers "no such file".
        if (system_failure(error_number) == SystemFailure::no_folder &&
            QFileInfo(path).absoluteDir().exists()) {
            return u"в этой папке нельзя создавать файлы"_s;
        }
        return save_failure_reason(write_failure(path, error_number), error_number);
    }
    clear_system_error();
    if (file.write(bytes) != bytes.size()) {
        const int error_number = last_system_error();
        file.cancelWriting();
        return save_failure_reason(error_number);
    }
    clear_system_error();
    if (!file.commit()) {
        // Windows says only "access denied" when a viewer holds the old protocol open or the
        // old one is read-only.
        const int error_number = last_system_error();
        return save_failure_reason(write_failure(path, error_number), error_number);
    }
    return std::nullopt;
}

std::optional<QString> write_file(const RunModel& model, const QString& path, WrittenFile kind,
                                  const QByteArray& bytes) {
    if (std::optional<QString> refusal = file_target_refusal(model, path, kind)) {
        return refusal;
    }
    return replace_file(path, bytes);
}

QString save_failure_text(const QString& path, const QString& reason) {
    return u"Не удалось сохранить файл \u00AB%1\u00BB: %2."_s.arg(QDir::toNativeSeparators(path),
                                                                  reason);
}

}  // namespace kt
