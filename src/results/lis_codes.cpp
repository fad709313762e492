/*
 * Maps the program's cell codes and target keys to coded values: constants for the LOINC
 * questions, a chain of comparisons for the answers, a small table for the genes. Both lookups
 * give nothing for input they do not list, so a caller has to allow for a missing code.
 */
#include "results/lis_codes.h"

#include <QHash>

#include "model/target_catalogue.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// Has to stay above the constants that copy it: statics of one source file are initialised in
// order of definition.
const QString LOINC = u"LN"_s;
const QString HGNC = u"HGNC"_s;

}  // namespace

const CodedValue LOINC_VARIANT_ASSESSMENT{u"69548-6"_s, u"Genetic variant assessment"_s, LOINC};
const CodedValue LOINC_GENE_STUDIED{u"48018-6"_s, u"Gene studied [ID]"_s, LOINC};
const CodedValue LOINC_MUTATIONS_TESTED{u"36908-2"_s, u"Gene mutations tested for"_s, LOINC};

std::optional<CodedValue> variant_assessment_answer(const QString& cell) {
    if (cell == QC_MUT) {
        return CodedValue{u"LA9633-4"_s, u"Present"_s, LOINC};
    }
    if (cell == QC_REF) {
        return CodedValue{u"LA9634-2"_s, u"Absent"_s, LOINC};
    }
    if (cell == QC_FAILURE) {
        return CodedValue{u"LA18198-4"_s, u"No call"_s, LOINC};
    }
    return std::nullopt;
}

std::optional<CodedValue> hgnc_gene(const QString& key) {
    static const QHash<QString, QString> ids = {
        {u"KRAS"_s, u"HGNC:6407"_s},
        {u"NRAS"_s, u"HGNC:7989"_s},
        {u"BRAF"_s, u"HGNC:1097"_s},
    };
    const QString gene = target_gene(key);
    // Looked up by gene, not by target key, so targets with the same gene share one id.
    const auto id = ids.constFind(gene);
    if (id == ids.cend()) {
        return std::nullopt;
    }
    return CodedValue{*id, gene, HGNC};
}

}  // namespace kt
