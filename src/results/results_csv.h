#pragma once
// The results for a laboratory information system: one CSV line per research sample and
// research target.
//
// UTF-8 with a byte-order mark, ';' between fields, CRLF line ends, RFC 4180 quoting. Header
// "sample;target;label;result;gene;region;loinc_answer;cq_mean_o;dcq;pko_dcq;run;
// export_sha256;program_version"; then the samples in the protocols' order and, for each, the
// targets in canonical order. `target` is the catalogue key, `label` the report label,
// `result` the cell code as printed; the columns after these four (which lab systems already
// read, and which stay as they were) give the target's HGNC gene and protocol region, the
// LOINC 69548-6 answer of the call, the numbers behind it (two decimals, a point; empty for
// "—"), the RDML run, the export's SHA-256 and the program's version. Sample names are
// written as the protocols show them (control and format characters as visible escapes), so
// that no name can pass for another.
// A field that a spreadsheet would run as a formula (one beginning with '=', '+', '-', '@',
// a tab or a carriage return) is written with a leading apostrophe; so is a field that
// begins with an apostrophe itself, so that no two texts are written alike ("=1" as "'=1",
// "'=1" as "''=1"): a reader takes one leading apostrophe off to get the text back.

#include <QByteArray>
#include <QString>
#include <optional>

#include "model/run_model.h"

namespace kt {

// `text` as a spreadsheet keeps it as text: with the leading apostrophe where it begins with
// a formula's first character or the apostrophe itself.
QString spreadsheet_text(const QString& text);

// One field as written: neutralised, then quoted when it holds ';', '"', CR or LF.
QString csv_field(const QString& text);

// The whole file. A run whose analysis did not succeed gives the header line alone.
QByteArray results_csv(const RunModel& model);

// The Russian refusal of the run's CSV when two different sample names would be written as
// one text (a name that spells out the escape of a hidden character, for one), naming both;
// nothing when every sample keeps a text of its own.
std::optional<QString> results_csv_refusal(const RunModel& model);

}  // namespace kt
