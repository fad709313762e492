/*
 * Hashes bytes with SHA-256 and returns 64 lower-case hex digits.
 */
#include "model/sha256.h"

#include <QCryptographicHash>

namespace kt {

QString sha256_hex(QByteArrayView bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

}  // namespace kt
