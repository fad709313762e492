#pragma once
// The audit of the journal (`journal --check`) and the search for a protocol's entry
// (`verify`): both walk the journal once, in bounded memory, following its chain.

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace kt {

enum class JournalState {
    read,        // read to its end
    missing,     // no journal at the path
    empty,       // a journal of no lines
    unreadable,  // not a regular file, unreadable, or a read failed
    too_large,   // more than MAX_JOURNAL_BYTES
};

enum class ChainFault {
    not_start,  // the first line follows a line that is not there: lines before it were removed
    mismatch,   // the line does not follow the one before it: changed, inserted, removed, moved
    unlinked,   // a line without a link after the chain began: added by other means
};

struct ChainBreak {
    qint64 line = 0;
    ChainFault fault = ChainFault::mismatch;
};

enum class ProtocolState {
    matches,           // the PDF names the recorded export, is the file written, and anchors
    export_differs,    // the export SHA-256 in its metadata is not the recorded one
    no_export_digest,  // it carries no export SHA-256 (not one of this program's protocols)
    file_differs,      // same export, but not the file that was written
    anchor_missing,    // the journal line it was written after is not in the journal before it
    superseded,        // a later protocol was written to the same file
};

struct ProtocolCheck {
    qint64 line = 0;
    QString path;
    QString rdml_choice;  // the RDML run or channels it reports, empty for other files
    ProtocolState state = ProtocolState::matches;
    QString recorded_sha256;   // of the export, as journaled
    QString found_sha256;      // in the PDF's metadata
    qint64 superseded_by = 0;  // the later entry's line, for `superseded`
};

// Lines named one by one at most; more are counted.
inline constexpr qsizetype MAX_NAMED_LINES = 100;

struct JournalCheck {
    JournalState state = JournalState::read;
    qint64 lines = 0;
    qint64 unchained_lines = 0;  // lines 1 to this, written before entries were chained
    QList<qint64> broken_lines;  // not whole entries (the first MAX_NAMED_LINES)
    qint64 broken_count = 0;
    std::optional<ChainBreak> first_break;
    qint64 break_count = 0;
    QList<ProtocolCheck> protocols;  // protocol entries whose PDF is still on disk
    bool sound() const;
};

// Checks every line and the chain through them, and each protocol entry whose PDF still
// exists: only the latest entry for one file (by its identity on disk, whatever the path's
// spelling) is compared with it; earlier ones are superseded.
JournalCheck check_journal(const QString& path);

// A protocol's entry as `verify` looks for it.
struct ProtocolRecord {
    JournalState state = JournalState::read;
    qint64 lines = 0;
    qint64 line = 0;  // the last protocol entry recording the PDF's SHA-256; 0: none
    QJsonObject entry;
    std::optional<ChainBreak> first_break;  // at or before `line` (anywhere when none found)
    qint64 anchor_line = 0;  // the line whose SHA-256 is `anchor`, before `line`; 0: none
};

// Walks the journal at `path` for the protocol entry that records `pdf_sha256`, and the line
// `anchor` (the chain head the protocol carries) names.
ProtocolRecord find_protocol_record(const QString& path, const QString& pdf_sha256,
                                    const QString& anchor);

}  // namespace kt
