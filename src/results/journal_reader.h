#pragma once
// Reading the journal back a line at a time, in bounded memory whatever its size: each
// line's text (when it is short enough to be an entry), its SHA-256 for the chain, and
// whether it is a whole entry.

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <optional>

#include "platform/readable_file.h"

namespace kt {

// Far above any entry the program writes; a longer line is no entry, and is hashed without
// being held.
inline constexpr qsizetype MAX_ENTRY_BYTES = qsizetype{1} << 20;

// The largest journal the tool reads: decades of daily use are far below it.
inline constexpr qint64 MAX_JOURNAL_BYTES = qint64{1} << 30;

struct JournalLine {
    qint64 number = 0;                 // 1-based
    QByteArray text;                   // without its line end; empty for a line too long
    QByteArray sha256;                 // of the line's bytes without its line end, hex
    bool ended = false;                // a line end follows
    bool too_long = false;             // longer than MAX_ENTRY_BYTES
    std::optional<QJsonObject> entry;  // absent: not a whole entry
};

// A whole entry is one JSON object with a text "event", and no raw control character inside
// a string (JSON allows none there), ended by a line end: a last line without one was cut
// short and is not an entry.
std::optional<QJsonObject> whole_entry(const QByteArray& text);

class JournalReader {
  public:
    explicit JournalReader(ReadableFile file);

    // The next line, or absent at the end of the file or after a read error (see failed).
    std::optional<JournalLine> next();
    bool failed() const { return failed_; }

  private:
    bool refill();

    ReadableFile file_;
    QByteArray buffer_;
    qsizetype at_ = 0;
    qsizetype used_ = 0;
    qint64 number_ = 0;
    bool at_end_ = false;
    bool failed_ = false;
};

// Every line of a journal's bytes held in memory, as the reader gives them.
QList<JournalLine> journal_lines(const QByteArray& contents);

}  // namespace kt
