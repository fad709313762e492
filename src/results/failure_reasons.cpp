#include "results/failure_reasons.h"

#include <cerrno>

using namespace Qt::StringLiterals;

namespace kt {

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
            return FOLDER_REASON;
        case ENOENT:
        case ENOTDIR:
            return u"папка не найдена"_s;
        case ENAMETOOLONG:
            return u"слишком длинное имя файла"_s;
        case EFBIG:
            return u"файл слишком велик для этой файловой системы"_s;
        case ETXTBSY:
        case EBUSY:
        case EWOULDBLOCK:
            return u"файл занят другой программой"_s;
        case EIO:
            return u"ошибка ввода-вывода на диске"_s;
        case ENXIO:
        case ENODEV:
            return NOT_REGULAR_FILE_REASON;
        default:
            break;
    }
    return error_number == 0 ? u"ошибка записи"_s
                             : u"ошибка записи (код системы %1)"_s.arg(error_number);
}

}  // namespace kt
