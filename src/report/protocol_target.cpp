#include "report/protocol_target.h"

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

using namespace Qt::StringLiterals;

namespace kt {

std::optional<QString> protocol_target_refusal(const RunModel& model, const QString& path) {
    const std::optional<FileIdentity> target = file_identity(path);
    if (!target) {
        return std::nullopt;  // nothing there yet; a folder that is missing fails the save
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
        return u"это папка, а не файл"_s;
    }
    if (!S_ISREG(st.st_mode)) {
        return u"это не обычный файл (устройство, канал или сокет)"_s;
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

QString save_failure_reason(int error_number) {
    switch (error_number) {
        case ENOSPC:
        case EDQUOT:
            return u"нет места на диске"_s;
        case EACCES:
        case EPERM:
            return u"нет прав на запись в эту папку или в этот файл"_s;
        case EROFS:
            return u"файловая система доступна только для чтения"_s;
        case EISDIR:
            return u"это папка, а не файл"_s;
        case ENOENT:
        case ENOTDIR:
            return u"папка не найдена"_s;
        case ENAMETOOLONG:
            return u"слишком длинное имя файла"_s;
        case EFBIG:
            return u"файл слишком велик для этой файловой системы"_s;
        case ETXTBSY:
        case EBUSY:
            return u"файл занят другой программой"_s;
        case EIO:
            return u"ошибка ввода-вывода на диске"_s;
        default:
            break;
    }
    return error_number == 0 ? u"ошибка записи"_s
                             : u"ошибка записи (код системы %1)"_s.arg(error_number);
}

QString save_failure_text(const QString& path, const QString& reason) {
    return u"Не удалось сохранить файл \u00AB%1\u00BB: %2."_s.arg(path, reason);
}

}  // namespace kt
