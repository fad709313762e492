/*
 * Composes the text that names a build, the version followed by commit and date, in the form "V
 * (build C, D)".
 */
#include "version/version.h"

using namespace Qt::StringLiterals;

namespace kt {

QString build_id() {
    return QString::fromUtf16(build_commit()) + u", "_s + QString::fromUtf16(build_date());
}

QString version_with_build() {
    return QString::fromUtf16(PROGRAM_VERSION) + u" (build "_s + build_id() + u')';
}

}  // namespace kt
