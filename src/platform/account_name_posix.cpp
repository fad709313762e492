#include <pwd.h>
#include <unistd.h>

#include <vector>

#include "platform/account_name.h"

namespace kt {

QString account_name() {
    // The effective account, as the system's user database names it: $USER may say anything.
    passwd entry{};
    passwd* found = nullptr;
    const long hint = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(hint > 0 ? std::size_t(hint) : std::size_t{16384});
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_name) {
        return QString::fromLocal8Bit(found->pw_name);
    }
    return QString();
}

}  // namespace kt
