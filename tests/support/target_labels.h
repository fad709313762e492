#pragma once
// The report labels of the targets the stage tests use, each in straight double quotes as a
// message field shows it, at its exact code points (Cyrillic "с" in "с.600").

#include <QString>

namespace kt::test {

inline const QString kOLabel = QStringLiteral(u"\"O\"");
inline const QString kKras2Label = QStringLiteral(u"\"KRAS ex2 (c.12, 13)\"");
inline const QString kKras117Label = QStringLiteral(u"\"KRAS ex4 \u0441.117\"");
inline const QString kKras146Label = QStringLiteral(u"\"KRAS ex4 \u0441.146\"");
inline const QString kNras2Label = QStringLiteral(u"\"NRAS ex2 (\u0441.12, 13)\"");
inline const QString kBrafLabel = QStringLiteral(u"\"BRAF \u0441.600\"");

}  // namespace kt::test
