#include <windows.h>

#include "platform/account_name.h"

namespace kt {

QString account_name() {
    wchar_t name[257];  // UNLEN + 1
    DWORD size = sizeof(name) / sizeof(name[0]);
    if (!GetUserNameW(name, &size) || size == 0) {
        return QString();
    }
    // size counts the closing null.
    return QString::fromWCharArray(name, int(size) - 1);
}

}  // namespace kt
