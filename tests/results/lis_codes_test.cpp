// The codes a lab system matches results by, for every target and every cell code.
#include "results/lis_codes.h"

#include <gtest/gtest.h>

#include <QHash>

#include "model/target_catalogue.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

// Verifies: REQ-OUT-001
TEST(LisCodes, EveryResearchTargetHasItsHgncGene) {
    const QList<std::pair<QString, QString>> genes = {
        {KRASEXON2C1213, u"KRAS"_s}, {KRASEXON3C5961, u"KRAS"_s}, {KRASEXON4C117, u"KRAS"_s},
        {KRASEXON4C146, u"KRAS"_s},  {NRASEXON2C1213, u"NRAS"_s}, {NRASEXON3C5961, u"NRAS"_s},
        {NRASEXON4C117, u"NRAS"_s},  {NRASEXON4C146, u"NRAS"_s},  {BRAFC600, u"BRAF"_s},
    };
    const QHash<QString, QString> ids = {
        {u"KRAS"_s, u"HGNC:6407"_s}, {u"NRAS"_s, u"HGNC:7989"_s}, {u"BRAF"_s, u"HGNC:1097"_s}};
    ASSERT_EQ(genes.size(), research_targets_ordered_list.size());
    for (const auto& [key, gene] : genes) {
        EXPECT_EQ(target_gene(key), gene);
        const std::optional<CodedValue> coded = hgnc_gene(key);
        ASSERT_TRUE(coded.has_value()) << key.toStdString();
        EXPECT_EQ(coded->code, ids.value(gene));
        EXPECT_EQ(coded->text, gene);
        EXPECT_EQ(coded->system, u"HGNC"_s);
    }
    for (const QString& other : {TARGET_O, TARGET_IPC, u"KRAS"_s, QString()}) {
        EXPECT_TRUE(target_gene(other).isEmpty()) << other.toStdString();
        EXPECT_FALSE(hgnc_gene(other).has_value()) << other.toStdString();
    }
}

// "Н/О" is No call, never Absent; "—" reports nothing, nor does a QC code.
// Verifies: REQ-OUT-001
TEST(LisCodes, EachCallHasItsVariantAssessmentAnswer) {
    const QList<std::pair<QString, QString>> answers = {
        {QC_MUT, u"LA9633-4"_s},
        {QC_REF, u"LA9634-2"_s},
        {QC_FAILURE, u"LA18198-4"_s},
        {QC_NOT_LOADED, {}},
        {QC_DONE, {}},
        {u"M "_s, {}},
        {u"Р"_s, {}},  // the Cyrillic Er looks like the call P
    };
    for (const auto& [cell, code] : answers) {
        const std::optional<CodedValue> answer = variant_assessment_answer(cell);
        EXPECT_EQ(answer ? answer->code : QString(), code) << cell.toStdString();
        if (answer) {
            EXPECT_EQ(answer->system, u"LN"_s);
        }
    }
    EXPECT_EQ(LOINC_VARIANT_ASSESSMENT.code, u"69548-6"_s);
    EXPECT_EQ(LOINC_GENE_STUDIED.code, u"48018-6"_s);
}

}  // namespace
}  // namespace kt
