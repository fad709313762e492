#pragma once
// kestrin-tolvane-cli verify-installation [-o RECORD.pdf]: the installation check, its record
// and its journal entry.

#include <QString>

namespace kt {

// `record`: the record's path; empty for the user's documents folder. Exit 0 when every case
// passed and the record was written, 1 otherwise.
int run_verify_installation(const QString& record);

}  // namespace kt
