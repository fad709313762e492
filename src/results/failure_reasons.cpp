/*
 * Turns a failed write into a Russian phrase for the user. A raw system error number is first
 * sorted into a SystemFailure, and the kind then selects the phrase; a caller that already knows
 * the kind enters at the second step.
 */
#include "results/failure_reasons.h"

#include "platform/system_error.h"

using namespace Qt::StringLiterals;

namespace kt {

QString save_failure_reason(int error_number) {
    return save_failure_reason(system_failure(error_number), error_number);
}

QString save_failure_reason(SystemFailure failure, int error_number) {
    // There is no default label, so a compiler that checks enum switches can point out a kind
    // added later without a phrase. Until then such a kind gets the numbered text below.
    switch (failure) {
        case SystemFailure::no_space:
            return u"нет места на диске"_s;
        case SystemFailure::no_permission:
            return u"нет прав на запись в эту папку или в этот файл"_s;
        case SystemFailure::read_only:
            return u"файловая система доступна только для чтения"_s;
        case SystemFailure::read_only_file:
            return u"файл доступен только для чтения"_s;
        case SystemFailure::bad_name:
            return u"в имени файла есть знаки, которые Windows не допускает в именах файлов "
                   u"(: * ? \" < > |)"_s;
        case SystemFailure::is_directory:
            return FOLDER_REASON;
        case SystemFailure::no_folder:
            return u"папка не найдена"_s;
        case SystemFailure::name_too_long:
            return u"слишком длинное имя файла"_s;
        case SystemFailure::too_big:
            return u"файл слишком велик для этой файловой системы"_s;
        case SystemFailure::busy:
            return u"файл занят другой программой"_s;
        case SystemFailure::in_use:
            return IN_USE_REASON;
        case SystemFailure::io_error:
            return u"ошибка ввода-вывода на диске"_s;
        case SystemFailure::not_regular:
            return NOT_REGULAR_FILE_REASON;
        case SystemFailure::none:
            return u"ошибка записи"_s;
        case SystemFailure::other:
            break;
    }
    // For "other" the number is all there is to tell: 5 gives "(код системы 5)", and a caller that
    // leaves the number out gets 0.
    return u"ошибка записи (код системы %1)"_s.arg(error_number);
}

}  // namespace kt
