#pragma once
// The results for a laboratory information system as HL7 v2.5 results messages (ORU^R01),
// one message per research sample in the protocols' order, UTF-8 without a byte-order mark,
// every segment ended by a carriage return.
//
// A message is MSH (this program as the sending application), SFT (its version), OBR (the
// test; OBR-3, the filler's order number, is the sample name), an NTE for each QC warning of
// the run, per reported target a group of OBX segments sharing one sub-ID, and SPM (SPM-2,
// the specimen id, is the sample name again). There is no PID: the program knows no
// patient; a lab system matches the sample name to its own order. A target read "—" is not
// reported. Sample names are written as the protocols show them, and every text is escaped
// by HL7's rules, so that no name can break a field or pass for another.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

#include "model/run_model.h"

namespace kt {

// `text` as an HL7 text field holds it with the default delimiters "|^~\&": '|' as "\F\",
// '^' as "\S\", '&' as "\T\", '~' as "\R\", '\' as "\E\", and every other character below
// U+0020 (line breaks included) and U+007F as its hexadecimal escape, "\X0D\".
QString hl7_escaped(const QString& text);

// The messages of the run, made at `time` (MSH-7, and with each message's number MSH-10).
// Nothing unless the run's analysis succeeded.
QByteArray hl7_messages(const RunModel& model, const QDateTime& time);

// The Russian refusal of the run's messages when two different sample names would be written
// as one text, naming both; nothing when every sample keeps a text of its own.
std::optional<QString> hl7_refusal(const RunModel& model);

}  // namespace kt
