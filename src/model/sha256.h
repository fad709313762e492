#pragma once
// The SHA-256 digest in the form the run information, the JSON and the journal show it.

#include <QByteArrayView>
#include <QString>

namespace kt {

// The SHA-256 of `bytes` as 64 lowercase hexadecimal digits.
QString sha256_hex(QByteArrayView bytes);

}  // namespace kt
