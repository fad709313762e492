#pragma once
// The name of the account the program runs under, as the system knows it.

#include <QString>

namespace kt {

// The login name of the current user (on Windows, the account's user name); the empty text
// when the system names none.
QString account_name();

}  // namespace kt
