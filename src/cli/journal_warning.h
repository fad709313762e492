#pragma once
// The tool's side of the journal: an entry that cannot be written is a warning on stderr.

#include <QJsonObject>
#include <QString>

namespace kt {

void journal_or_warn(const QJsonObject& entry);

// Where the tool's standard output goes, for the journal: the file's path when it is a file,
// "-" otherwise (a terminal or a pipe).
QString standard_output_target();

}  // namespace kt
