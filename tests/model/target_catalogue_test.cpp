/*
 * Pins how free-form target names are mapped to catalogue keys, how keys are put in canonical
 * order, and which labels they get. search_target is run on a table of worked names, on the
 * accepted names in several spellings, and on names with Cyrillic look-alikes; a name it cannot
 * place gives an empty optional. The ordering and label functions then work on the keys.
 */
#include <gtest/gtest.h>

#include "model/target_catalogue.h"

using namespace kt;

struct NormalisationCase {
    const char16_t* name;
    const char16_t* expected;  // nullptr: matches nothing
};

// The tests written with TEST under this same suite name take no parameter and do not use this
// class.
class SearchTarget : public ::testing::TestWithParam<NormalisationCase> {};

// Verifies: REQ-IMP-004
TEST_P(SearchTarget, NormalisesAsTheCatalogueSays) {
    const auto& c = GetParam();
    const std::optional<QString> got = search_target(QString::fromUtf16(c.name));
    if (c.expected == nullptr) {
        EXPECT_FALSE(got.has_value()) << got.value_or(QString()).toStdString();
    } else {
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, QString::fromUtf16(c.expected));
    }
}

// Near misses stand beside matches: 600 alone names BRAF but 146 alone names nothing, 0 reads as O
// but O0 does not, and the Cyrillic U+0412 counts as B while U+0434 has no Latin twin. A name made
// only of separators matches nothing, like an empty one.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, SearchTarget,
    ::testing::Values(NormalisationCase{u"KRAS 12/13", u"KRASEXON2C1213"},
                      NormalisationCase{u"kras_ex4_c.146", u"KRASEXON4C146"},
                      NormalisationCase{u"NRAS \u0435\u04453", u"NRASEXON3C5961"},
                      NormalisationCase{u"KRAS exon 3", u"KRASEXON3C5961"},
                      NormalisationCase{u"Braf c.600", u"BRAFC600"},
                      NormalisationCase{u"600", u"BRAFC600"},
                      NormalisationCase{u"\u0412RAF", u"BRAFC600"},
                      NormalisationCase{u"ipc", u"IPC"}, NormalisationCase{u"(O)", u"O"},
                      NormalisationCase{u"\u043E", u"O"}, NormalisationCase{u"0", u"O"},
                      NormalisationCase{u"_O_", u"O"}, NormalisationCase{u"NRAS", nullptr},
                      NormalisationCase{u"EXON3", nullptr}, NormalisationCase{u"146", nullptr},
                      NormalisationCase{u"BRAF V600E", nullptr}, NormalisationCase{u"C1", nullptr},
                      NormalisationCase{u"OO", nullptr}, NormalisationCase{u"O0", nullptr},
                      NormalisationCase{u"O1", nullptr}, NormalisationCase{u"", nullptr},
                      NormalisationCase{u"-./_", nullptr}, NormalisationCase{u"C600", u"BRAFC600"},
                      NormalisationCase{u"\u0434RAF", nullptr}));

// Verifies: REQ-IMP-004
TEST(SearchTarget, EveryAcceptedNameNormalisesToItsOwnKey) {
    ASSERT_EQ(accepted_target_names.size(), 39);
    for (const AcceptedName& accepted : accepted_target_names) {
        EXPECT_EQ(search_target(accepted.name), accepted.key) << accepted.name.toStdString();
        EXPECT_EQ(search_target(accepted.name.toLower()), accepted.key);
        QString spaced;
        for (const QChar c : accepted.name) {
            spaced += c;
            // The index comes from the length so far: 1, 3, 5, 7, 9 give 1, 3, 0, 2, 4 modulo 5. A
            // name of five letters or more thus meets all five separators; IPC becomes I-P/C
            // followed by a space.
            spaced += u" -./_"[spaced.size() % 5];
        }
        EXPECT_EQ(search_target(spaced), accepted.key) << spaced.toStdString();
    }
}

// Verifies: REQ-IMP-004
TEST(SearchTarget, HomoglyphsActAsTheirLatinLookAlikes) {
    // KRAS with Cyrillic К and А, small and capital (Р is P, never R).
    EXPECT_EQ(search_target(QString::fromUtf16(u"\u041AR\u0410S 12/13")), KRASEXON2C1213);
    EXPECT_EQ(search_target(QString::fromUtf16(u"\u043Aras ex2 \u0441.12")), KRASEXON2C1213);
}

// Verifies: REQ-IMP-004
TEST(EtalonOrder, KeepsTheTenFamKeysOnceInCanonicalOrder) {
    // BRAFC600 comes twice and counts once, TARGET_IPC and the unknown KRAS1213 are dropped, and
    // the rest leave in canonical order with O first, whatever their order here.
    const QStringList in = {
        BRAFC600, TARGET_IPC, TARGET_O, BRAFC600, QStringLiteral("KRAS1213"), KRASEXON3C5961};
    EXPECT_EQ(get_targets_in_etalon_order(in), (QStringList{TARGET_O, KRASEXON3C5961, BRAFC600}));
    EXPECT_TRUE(get_targets_in_etalon_order(QStringList{}).isEmpty());
    EXPECT_TRUE(get_targets_in_etalon_order(QStringList{TARGET_IPC}).isEmpty());
    // An absent list stays absent and is not turned into an empty one.
    EXPECT_FALSE(get_targets_in_etalon_order(std::optional<QStringList>{}).has_value());
}

// Verifies: REQ-IMP-004, REQ-MSG-002
TEST(Labels, UseTheLatinCOnlyForKrasExon2) {
    EXPECT_EQ(targets_names_for_report(KRASEXON2C1213), QString::fromUtf16(u"KRAS ex2 (c.12, 13)"));
    EXPECT_EQ(targets_names_for_report(NRASEXON2C1213),
              QString::fromUtf16(u"NRAS ex2 (\u0441.12, 13)"));
    EXPECT_EQ(target_researched_region_for_report(NRASEXON3C5961, RegionVariant::compact),
              QString::fromUtf16(u"chr1:<br />114713918-<br />114713906"));
    EXPECT_EQ(target_researched_region_for_report(BRAFC600, RegionVariant::medium),
              QString::fromUtf16(u"chr7: 140753329-<br />140753343"));
    EXPECT_EQ(targets_names_for_qc_table(TARGET_O), QString::fromUtf16(u"O\n"));
    EXPECT_EQ(targets_names_for_qc_table(BRAFC600), QString::fromUtf16(u"BRAF\n\u0441.600"));
}
