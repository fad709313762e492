#pragma once
// Reading the journal back: its lines as entries, and the audit of `journal --check`.

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace kt {

struct JournalLine {
    int number = 0;                    // 1-based
    QByteArray text;                   // without its line end
    std::optional<QJsonObject> entry;  // absent: not a whole entry
};

// Every line of the journal's bytes. A whole entry is one JSON object with a text "event",
// ended by a line end: a last line without one was cut short and is not an entry.
QList<JournalLine> journal_lines(const QByteArray& contents);

enum class ProtocolState {
    matches,           // the PDF names the recorded export and is the file written
    export_differs,    // the export SHA-256 in its metadata is not the recorded one
    no_export_digest,  // it carries no export SHA-256 (not one of this program's protocols)
    file_differs,      // same export, but not the file that was written
    superseded,        // a later protocol was written to the same path
};

struct ProtocolCheck {
    int line = 0;
    QString path;
    QString rdml_choice;  // the RDML run or channels it reports, empty for other files
    ProtocolState state = ProtocolState::matches;
    QString recorded_sha256;  // of the export, as journaled
    QString found_sha256;     // in the PDF's metadata
    int superseded_by = 0;    // the later entry's line, for `superseded`
};

struct JournalCheck {
    QList<int> broken_lines;         // not whole entries
    QList<ProtocolCheck> protocols;  // protocol entries whose PDF still exists
    bool sound() const;
};

// The export SHA-256 that a protocol's metadata carries, or absent when it carries none.
std::optional<QString> protocol_export_sha256(const QByteArray& pdf);

// Checks every line, and each protocol entry whose PDF still exists (only the latest entry
// for a path is compared with the file; earlier ones are superseded).
JournalCheck check_journal(const QByteArray& contents);

}  // namespace kt
