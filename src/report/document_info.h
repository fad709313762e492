#pragma once
// What a protocol file says about itself: which export it was made from (file name, SHA-256
// of its bytes and, for an RDML file, the run or channels read), by which version of the
// program, for which operator and date.
// The PDF carries it in its document information (title, creator) and in its XMP metadata.

#include <QByteArray>
#include <QList>
#include <QString>

#include "model/run_model.h"

class QPdfWriter;

namespace kt {

struct DocumentInfo {
    QString title;
    QString creator;  // the program and its version
    QString export_file;
    QString export_sha256;
    QString rdml_choice;  // empty for other files
    QString program_version;
    QString program_build;  // the build's id: commit and date
    QString operator_name;
    QString date;
    QList<ExcludedData> excluded;  // what the export kept out of the analysis
    QString journal_head;          // the journal's chain head when written; empty when unknown
    QString calls;                 // protocol_calls_json of the run
};

// The protocol's information for the run. The journal's chain head is read as it stands:
// the protocol is written after it, and its own entry follows.
DocumentInfo protocol_info(const RunModel& model, const QString& operator_name,
                           const QString& date);

// The XMP packet of `info`; every text is XML-escaped, control characters shown as escapes.
QByteArray document_xmp(const DocumentInfo& info);

void apply_document_info(QPdfWriter& writer, const DocumentInfo& info);

}  // namespace kt
