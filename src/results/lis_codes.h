#pragma once
// The codes a lab information system matches results by: LOINC for what was observed and for
// the coded answer of a call, HGNC for the gene studied.

#include <QString>
#include <optional>

namespace kt {

struct CodedValue {
    QString code;
    QString text;
    QString system;  // the HL7 name of the coding system: "LN", "HGNC" or "L" (local)
};

// LOINC 69548-6, "Genetic variant assessment": the call on one target.
extern const CodedValue LOINC_VARIANT_ASSESSMENT;
// LOINC 48018-6, "Gene studied [ID]": the gene of the target, as its HGNC id and symbol.
extern const CodedValue LOINC_GENE_STUDIED;
// LOINC 36908-2, "Gene mutations tested for": the region of the target.
extern const CodedValue LOINC_MUTATIONS_TESTED;

// The answer of 69548-6 (answer list LL1971-2) for a cell code: "M" is Present, "P" Absent,
// "Н/О" No call (no determination was made, which is not Absent); "—" and anything else has
// none, for nothing is reported then.
std::optional<CodedValue> variant_assessment_answer(const QString& cell);

// The gene of a research target as HGNC codes it: "HGNC:6407" and "KRAS"; absent for O, IPC
// and anything outside the catalogue.
std::optional<CodedValue> hgnc_gene(const QString& key);

}  // namespace kt
