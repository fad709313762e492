#pragma once
// Whether a protocol is genuine, for the auditor who holds one: is it byte for byte the PDF
// that an intact journal recorded, and, given the export it names, does analysing that
// export again give the calls the protocol holds? The calls are read from the protocol's
// XMP, which its journaled digest covers, never from its drawing.

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

#include "results/journal_check.h"

namespace kt {

// What the protocol says of itself, from its XMP.
struct ProtocolClaims {
    QString export_file;
    QString export_sha256;
    QString rdml_choice;
    QString operator_name;
    QString date;
    std::optional<QString> journal_head;  // absent: written before entries were chained
    QString calls;                        // protocol_calls_json when written
};

enum class ExportFinding {
    not_given,
    unreadable,       // no regular file to read
    digest_differs,   // not the export the protocol was made from
    run_missing,      // the recorded RDML run is not in it
    analysis_failed,  // its analysis did not pass
    calls_differ,     // analysed again, it gives other calls
    consistent,       // same digest, same calls
};

struct ProtocolVerification {
    bool readable = false;     // the PDF could be read
    bool is_protocol = false;  // it carries this program's metadata
    QString pdf_sha256;
    ProtocolClaims claims;
    QString journal;
    ProtocolRecord record;
    bool anchored = false;      // its chain head is a line of the journal before its entry
    QStringList disagreements;  // fields where its metadata and its entry differ
    ExportFinding export_finding = ExportFinding::not_given;
    QString export_sha256;         // of the export given
    QStringList call_differences;  // "SAMPLE TARGET: protocol X, analysis Y", the first few
    // Byte for byte the PDF an intact journal recorded, anchored in it, its metadata as its
    // entry records, and, when an export was given, consistent with it.
    bool genuine() const;
    bool chain_whole() const { return !record.first_break; }
};

// Verifies the protocol at `pdf_path` against the journal at `journal` and, when
// `export_path` is not empty, against that export.
ProtocolVerification verify_protocol(const QString& pdf_path, const QString& export_path,
                                     const QString& journal);

}  // namespace kt
