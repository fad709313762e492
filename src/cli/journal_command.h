#pragma once
// `journal`: the journal read back, as a table, as it is, or checked.

namespace kt {

enum class JournalOutput { table, json, check };

// Exit code: 0 when the journal could be read (and, for `check`, every line is a whole entry
// and every protocol that still exists names the export recorded for it); 1 otherwise.
int run_journal(JournalOutput output);

}  // namespace kt
