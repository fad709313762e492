#pragma once
// Matching typed text against sample names whatever the letter case and whichever of two
// look-alike letters (Latin c and Cyrillic с, for example) either side uses.

#include <QString>
#include <QStringView>

namespace kt {

// `text` case-folded, with each Cyrillic letter that looks like a Latin one replaced by it.
// For matching only; never shown.
QString fold_for_match(QStringView text);

// Whether `name` contains `typed`, both folded.
bool name_matches(QStringView name, QStringView typed);

}  // namespace kt
