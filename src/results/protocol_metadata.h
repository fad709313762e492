#pragma once
// What a protocol's XMP packet says about the protocol, read back from the PDF's bytes: the
// journal's check, the protocol's own journal entry and `verify` read it.

#include <QByteArray>
#include <QString>
#include <optional>

#include "model/run_model.h"

namespace kt {

// The namespace of the protocol's own XMP properties.
inline const QString PROTOCOL_XMP_NAMESPACE = QStringLiteral("urn:kestrin-tolvane:protocol:1");

// The chain head of the journal when the protocol was written: the SHA-256 of its last line.
inline const QString PROTOCOL_JOURNAL_HEAD = QStringLiteral("JournalHead");

// The calls the protocol prints, in machine-readable form.
inline const QString PROTOCOL_CALLS = QStringLiteral("Calls");

// The calls of the run as a protocol prints them, as compact JSON:
// {"targets":[KEY,...],"rows":[[SAMPLE,CODE,...],...]}, the table the protocols and the CSV
// read (result_table). Analysing the same export again gives the same text.
QString protocol_calls_json(const RunModel& model);

// The XMP property kt:NAME of a protocol's bytes, its XML escapes undone; absent when the PDF
// carries none. The protocols keep their metadata as one uncompressed packet; the last one
// counts, as a PDF's later update replaces an earlier one.
std::optional<QString> protocol_xmp_field(const QByteArray& pdf, const QString& name);

}  // namespace kt
