#pragma once
// Reading the journal back a line at a time, in bounded memory whatever its size: each
// line's text (when it is short enough to be an entry), its SHA-256 for the chain, and
// whether it is a whole entry. This is the one reader of the journal's lines: the check of
// the chain, the journal's table and the history of the controls all read through it.

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <any>
#include <functional>
#include <optional>
#include <vector>

#include "platform/readable_file.h"

namespace kt {

// Far above any entry the program writes; a longer line is no entry, and is hashed without
// being held.
inline constexpr qsizetype MAX_ENTRY_BYTES = qsizetype{1} << 20;

// The largest journal the tool reads: decades of daily use are far below it.
inline constexpr qint64 MAX_JOURNAL_BYTES = qint64{1} << 30;

struct JournalLine {
    qint64 number = 0;                 // 1-based
    QByteArray text;                   // without its line end (journal_lines only)
    qint64 bytes = 0;                  // the line's length without its line end
    QByteArray sha256;                 // of the bytes without the line end, hex (none via a step)
    size_t fingerprint = 0;            // a fast digest of the same bytes (see JournalReader)
    bool ended = false;                // a line end follows
    bool too_long = false;             // longer than MAX_ENTRY_BYTES
    bool whole = false;                // a whole entry
    QString event;                     // a whole entry's event
    QByteArray prev;                   // a whole entry's link, empty when it has none
    std::optional<QJsonObject> entry;  // a whole entry, when the reader keeps it
    std::any made;                     // what the reader's entry step made of a whole entry
};

enum class KeptEntries {
    all,        // every whole entry
    protocols,  // those of protocols only: a walk of the chain needs no more
};

// A whole entry is one JSON object with a text "event", and no raw control character inside
// a string (JSON allows none there), ended by a line end: a last line without one was cut
// short and is not an entry.
std::optional<QJsonObject> whole_entry(const QByteArray& text);

// What a reader makes of each whole entry on its threads, as the entry is parsed, for a reader
// that needs a little of every entry: the entry is then dropped, and the result handed out with
// the line. It runs on several threads at once.
using EntryStep = std::function<std::any(const JournalLine& line, const QJsonObject& entry)>;

// Lines are read a large block at a time; each block is cut at line ends into one share per
// thread, and the threads split, hash and parse their lines at once (lines do not depend on
// one another); the lines are then handed out in order. A line longer than any entry is
// hashed as it is read and never held. The reader's lines carry no text.
//
// A reader that has read the journal before and keeps what it found needs only to know that
// those lines are unchanged: the lines before `described_from` get their fingerprint alone,
// neither their SHA-256 nor their entry. A fingerprint is a 64-bit digest under a seed drawn
// for this process, so it tells lines apart within the process only, and no edit can be made
// to match it.
class JournalReader {
  public:
    explicit JournalReader(ReadableFile file, KeptEntries kept = KeptEntries::all,
                           qint64 described_from = 1);
    // A reader that follows no chain: its lines carry no SHA-256 and no entry, only what
    // `step` made of each whole entry.
    JournalReader(ReadableFile file, EntryStep step, qint64 described_from);

    // The next line, valid until the next call; null at the end of the file or after a read
    // error (see failed).
    const JournalLine* next();
    bool failed() const { return failed_; }

  private:
    bool read_more();
    bool fill();
    void read_long_line();
    void split(qsizetype end);

    ReadableFile file_;
    KeptEntries kept_;
    EntryStep step_;
    qint64 described_from_;
    QByteArray buffer_;
    qsizetype used_ = 0;  // bytes in buffer_, a line unfinished at its end
    qint64 number_ = 0;
    bool at_end_ = false;
    bool failed_ = false;
    std::vector<std::vector<JournalLine>> shares_;
    size_t share_ = 0;
    size_t index_ = 0;
};

// Every line of a journal's bytes held in memory, as the reader gives them.
QList<JournalLine> journal_lines(const QByteArray& contents);

}  // namespace kt
