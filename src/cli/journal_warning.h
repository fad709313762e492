#pragma once
// The tool's side of the journal: an entry that cannot be written is a warning on stderr.

#include <QJsonObject>
#include <QString>

namespace kt {

void journal_or_warn(const QJsonObject& entry);

}  // namespace kt
