#pragma once
// Reading the history of the controls from journals again and again, as each load does: what
// a journal held is kept, and a journal that is the same file and only grew is read on from
// where it stopped. Its earlier lines are still read, to be sure they are unchanged, but not
// parsed again; a journal replaced, cut back or changed anywhere is read again from its start.

#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

#include "platform/file_identity.h"
#include "qc/qc_history.h"

namespace kt {

struct JournalLine;

// What one journal's lines give the history, in the order they were read.
struct JournalPart {
    std::vector<HistoryRun> runs;       // each run once, its latest load standing
    QHash<QString, std::size_t> index;  // run key -> its place in runs
    QList<LotStart> lots;
    QList<LabLimits> limits;
    int loads_without_controls = 0;
    int unreadable_lines = 0;

    void add(const JournalLine& line);
};

class JournalHistoryReader {
  public:
    // The history in the journals of `paths`, as read_journals gives it.
    JournalHistory read(const QStringList& paths);

    // Lines whose entries the last read parsed: those after the lines already kept.
    qint64 lines_parsed() const { return lines_parsed_; }

  private:
    // One journal as far as its last whole line: the file, how many lines, and a digest of
    // their fingerprints in order.
    struct Kept {
        FileIdentity identity;
        qint64 lines = 0;
        qint64 bytes = 0;
        size_t digest = 0;
        bool whole_read = false;  // to the end, without a read error
        JournalPart part;
    };

    // Reads on or again; what the journal gives is in kept_[path], with its last line when
    // it is not whole yet (it is not kept: a writer may still be finishing it). A reason in
    // Russian when the journal cannot be read, or was not read to its end.
    std::optional<QString> read_one(const QString& path, bool* trailing);

    std::map<QString, Kept> kept_;
    qint64 lines_parsed_ = 0;
};

}  // namespace kt
