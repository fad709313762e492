#include "report/protocol_target.h"

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

#include "results/journal.h"

using namespace Qt::StringLiterals;

namespace kt {

std::optional<QString> journal_target_refusal(const QString& path) {
    const std::optional<FileIdentity> target = file_identity(path);
    if (target && target == file_identity(journal_path())) {
        return JOURNAL_TARGET_REASON;
    }
    return std::nullopt;
}

std::optional<QString> protocol_target_refusal(const RunModel& model, const QString& path) {
    const std::optional<FileIdentity> target = file_identity(path);
    if (!target) {
        return std::nullopt;  // nothing there yet; a folder that is missing fails the save
    }
    if (std::optional<QString> journal = journal_target_refusal(path)) {
        return journal;
    }
    // The file as it was read, and whatever the export's path names now.
    if (target == model.loaded_file_identity || target == file_identity(model.loaded_file)) {
        return u"это загруженный файл данных, его нельзя заменить протоколом. Выберите другое "
               u"имя файла"_s;
    }
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        return std::nullopt;
    }
    if (S_ISDIR(st.st_mode)) {
        return FOLDER_REASON;
    }
    if (!S_ISREG(st.st_mode)) {
        return NOT_REGULAR_FILE_REASON;
    }
    return std::nullopt;
}

std::optional<QString> save_protocol_file(const QString& path, const QByteArray& bytes) {
    // Unbuffered, so that a failing write is seen, with its system error, where it happens.
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const int error_number = errno;
        // A folder that exists but takes no new files (as /proc) also answers "no such file".
        if (error_number == ENOENT && QFileInfo(path).absoluteDir().exists()) {
            return u"в этой папке нельзя создавать файлы"_s;
        }
        return save_failure_reason(error_number);
    }
    errno = 0;
    if (file.write(bytes) != bytes.size()) {
        const int error_number = errno;
        file.cancelWriting();
        return save_failure_reason(error_number);
    }
    errno = 0;
    if (!file.commit()) {
        return save_failure_reason(errno);
    }
    return std::nullopt;
}

QString save_failure_text(const QString& path, const QString& reason) {
    return u"Не удалось сохранить файл \u00AB%1\u00BB: %2."_s.arg(path, reason);
}

}  // namespace kt
