/*
 * Holds the fixed tables about targets and answers lookups on them: order, labels, channels,
 * accepted dCq ranges and the recognition of typed names. A typed name enters through
 * search_target, which turns look-alike Cyrillic letters into Latin ones, cleans the text and
 * matches it against accepted_target_names. The canonical key that comes out is what the label,
 * channel and range functions take. The tables do not change once built, and the lists at
 * namespace scope are built from top to bottom, so one derived from another has to stand below it.
 */
#include "model/target_catalogue.h"

#include <QHash>

#include "model/text_cleaning.h"

using namespace Qt::StringLiterals;

namespace kt {

const QStringList QC_LIST = {SAMPLE_PKO, SAMPLE_NTC};
const QStringList qc_etalon_samples_list = {SAMPLE_PKO, SAMPLE_NTC};

bool is_control_sample(const QString& name) {
    return qc_etalon_samples_list.contains(name);
}

const QStringList qc_table_columns_ordered_list = {
    TARGET_O,       KRASEXON2C1213, KRASEXON3C5961, KRASEXON4C117, KRASEXON4C146,
    NRASEXON2C1213, NRASEXON3C5961, NRASEXON4C117,  NRASEXON4C146, BRAFC600,
};

// Dropping the first entry leaves the research targets only while O stays at the head of the list
// above.
const QStringList research_targets_ordered_list = qc_table_columns_ordered_list.mid(1);

namespace {

QList<AcceptedName> make_accepted_names() {
    const struct {
        const QString& key;
        QStringList aliases;
        const QString& channel;
    } rows[] = {
        {TARGET_O, {}, FAM},
        {KRASEXON2C1213, {u"KRASEX2C1213"_s, u"KRASC1213"_s, u"KRAS1213"_s}, FAM},
        {KRASEXON3C5961, {u"KRASEX3C5961"_s, u"KRASC5961"_s, u"KRAS5961"_s}, FAM},
        {KRASEXON4C117, {u"KRASEX4C117"_s, u"KRASC117"_s, u"KRAS117"_s, u"KRASEX4117"_s}, FAM},
        {KRASEXON4C146, {u"KRASEX4C146"_s, u"KRASC146"_s, u"KRAS146"_s, u"KRASEX4146"_s}, FAM},
        {NRASEXON2C1213, {u"NRASEX2C1213"_s, u"NRASC1213"_s, u"NRAS1213"_s}, FAM},
        {NRASEXON3C5961, {u"NRASEX3C5961"_s, u"NRASC5961"_s, u"NRAS5961"_s}, FAM},
        {NRASEXON4C117, {u"NRASEX4C117"_s, u"NRASC117"_s, u"NRAS117"_s, u"NRASEX4117"_s}, FAM},
        {NRASEXON4C146, {u"NRASEX4C146"_s, u"NRASC146"_s, u"NRAS146"_s, u"NRASEX4146"_s}, FAM},
        {BRAFC600, {}, FAM},
        {TARGET_IPC, {}, VIC},
    };
    QList<AcceptedName> out;
    for (const auto& row : rows) {
        // The key is accepted as a name of itself and comes before its aliases, so a row with
        // three aliases yields four entries that share one key and channel.
        out.append({row.key, row.key, row.channel});
        for (const QString& alias : row.aliases) {
            out.append({alias, row.key, row.channel});
        }
    }
    return out;
}

// A field left empty means that the target has no such label: O and IPC have no table labels or
// region, and IPC has no QC heading either.
struct Labels {
    QString report;
    QString table_compact;
    QString table_wide;
    QString region_wide;  // the compact and medium forms derive from it
    QString qc_first;
    QString qc_second;
};

// The letter before a codon number is the Cyrillic с (U+0441), except in the labels of
// KRAS exon 2, where it is the Latin c.
const QHash<QString, Labels>& labels() {
    static const QHash<QString, Labels> table = {
        {TARGET_O, {u"O"_s, {}, {}, {}, u"O"_s, {}}},
        {KRASEXON2C1213,
         {u"KRAS ex2 (c.12, 13)"_s, u"KRAS ex2<br />c.12, 13"_s, u"KRAS ex2 c.12, 13"_s,
          u"chr12: 25245343-25245355"_s, u"KRAS ex2"_s, u"(c.12, 13)"_s}},
        {KRASEXON3C5961,
         {u"KRAS ex3 (\u0441.59, 61)"_s, u"KRAS ex3<br />\u0441.59, 61"_s,
          u"KRAS ex3 \u0441.59, 61"_s, u"chr12: 25227339-25227351"_s, u"KRAS ex3"_s,
          u"(\u0441.59, 61)"_s}},
        {KRASEXON4C117,
         {u"KRAS ex4 \u0441.117"_s, u"KRAS ex4<br />\u0441.117"_s, u"KRAS ex4 \u0441.117"_s,
          u"chr12: 25225705-25225721"_s, u"KRAS ex4"_s, u"\u0441.117"_s}},
        {KRASEXON4C146,
         {u"KRAS ex4 \u0441.146"_s, u"KRAS ex4<br />\u0441.146"_s, u"KRAS ex4 \u0441.146"_s,
          u"chr12: 25225622-25225635"_s, u"KRAS ex4"_s, u"\u0441.146"_s}},
        {NRASEXON2C1213,
         {u"NRAS ex2 (\u0441.12, 13)"_s, u"NRAS ex2<br />\u0441.12, 13"_s,
          u"NRAS ex2 \u0441.12, 13"_s, u"chr1: 114716119-114716131"_s, u"NRAS ex2"_s,
          u"(\u0441.12, 13)"_s}},
        {NRASEXON3C5961,
         {u"NRAS ex3 (\u0441.59, 61)"_s, u"NRAS ex3<br />\u0441.59, 61"_s,
          u"NRAS ex3 \u0441.59, 61"_s, u"chr1: 114713918-114713906"_s, u"NRAS ex3"_s,
          u"(\u0441.59, 61)"_s}},
        {NRASEXON4C117,
         {u"NRAS ex4 \u0441.117"_s, u"NRAS ex4<br />\u0441.117"_s, u"NRAS ex4 \u0441.117"_s,
          u"chr1: 114709676-114709663"_s, u"NRAS ex4"_s, u"\u0441.117"_s}},
        {NRASEXON4C146,
         {u"NRAS ex4 \u0441.146"_s, u"NRAS ex4<br />\u0441.146"_s, u"NRAS ex4 \u0441.146"_s,
          u"chr1: 114709587-114709576"_s, u"NRAS ex4"_s, u"\u0441.146"_s}},
        {BRAFC600,
         {u"BRAF \u0441.600"_s, u"BRAF<br />\u0441.600"_s, u"BRAF \u0441.600"_s,
          u"chr7: 140753329-140753343"_s, u"BRAF"_s, u"\u0441.600"_s}},
        {TARGET_IPC, {u"IPC"_s, {}, {}, {}, {}, {}}},
    };
    return table;
}

// The pointer leads into the static table, which is never modified, so it stays valid; it is null
// for a key without an entry, and callers have to allow for that.
const Labels* labels_of(const QString& key) {
    const auto it = labels().constFind(key);
    return it == labels().cend() ? nullptr : &*it;
}

}  // namespace

const QList<AcceptedName> accepted_target_names = make_accepted_names();

QString channel_of_target(const QString& key, const QString& hex) {
    // IPC is answered before the table is consulted, because its channel name is the caller's and
    // not the VIC stored in its row.
    if (key == TARGET_IPC) {
        return hex;
    }
    // Filled once, on the first call that gets here, so accepted_target_names must already be
    // built by then. A key missing from it gives an empty text.
    static const QHash<QString, QString> channels = [] {
        QHash<QString, QString> out;
        for (const AcceptedName& accepted : accepted_target_names) {
            out.insert(accepted.name, accepted.channel);
        }
        return out;
    }();
    return channels.value(key);
}

QString targets_names_for_report(const QString& key) {
    const Labels* l = labels_of(key);
    return l ? l->report : QString();
}

QString targets_names_for_report_table(const QString& key, LabelVariant variant) {
    const Labels* l = labels_of(key);
    if (!l) {
        return {};
    }
    return variant == LabelVariant::compact ? l->table_compact : l->table_wide;
}

QString target_researched_region_for_report(const QString& key, RegionVariant variant) {
    const Labels* l = labels_of(key);
    if (!l || l->region_wide.isEmpty()) {
        return {};
    }
    // The replacements below work on this copy, so the stored wide form stays intact. For BRAFC600
    // the medium form is "chr7: 140753329-<br />140753343", and the compact form also breaks after
    // the colon, replacing the space there.
    QString region = l->region_wide;
    if (variant == RegionVariant::wide) {
        return region;
    }
    region.replace(u'-', u"-<br />"_s);
    if (variant == RegionVariant::compact) {
        region.replace(u": "_s, u":<br />"_s);
    }
    return region;
}

QString targets_names_for_qc_table(const QString& key) {
    // This test keeps out IPC, which has labels but no QC column. It also stands in for a null
    // check below: every key in the column list must have an entry in labels(). For O the second
    // line is empty, so the result still ends in a line break.
    if (!qc_table_columns_ordered_list.contains(key)) {
        return {};
    }
    const Labels* l = labels_of(key);
    return l->qc_first + u'\n' + l->qc_second;
}

QString target_gene(const QString& key) {
    if (!research_targets_ordered_list.contains(key)) {
        return {};
    }
    return key.left(4);  // every research key begins with its gene's four-letter symbol
}

std::optional<DmoRange> targets_dmo_etalon_range(const QString& key) {
    static const QHash<QString, DmoRange> ranges = {
        {KRASEXON2C1213, {3.5, 11.0}}, {KRASEXON3C5961, {3.5, 11.0}}, {KRASEXON4C117, {4.0, 14.0}},
        {KRASEXON4C146, {1.8, 11.0}},  {NRASEXON2C1213, {1.8, 11.0}}, {NRASEXON3C5961, {3.5, 11.0}},
        {NRASEXON4C117, {4.0, 14.0}},  {NRASEXON4C146, {4.0, 14.0}},  {BRAFC600, {4.0, 14.0}},
    };
    const auto it = ranges.constFind(key);
    if (it == ranges.cend()) {
        return std::nullopt;
    }
    return *it;
}

namespace {

// Compares without regard to case by also accepting each letter 32 code units higher, as 'n' is to
// 'N'. This works only if `upper` holds three capital Latin letters. Cyrillic look-alikes do not
// match, since repl is not applied here.
bool match_latin_triple(QStringView text, const char* upper) {
    if (text.size() != 3) {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        const char16_t c = text[i].unicode();
        const char16_t u = static_cast<char16_t>(upper[i]);
        if (c != u && c != u + (u'a' - u'A')) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool match_ntc(QStringView text) {
    return match_latin_triple(text, "NTC");
}

bool match_pko(QStringView text) {
    return match_latin_triple(text, "PKO");
}

bool match_o(const QString& cleaned) {
    if (cleaned.size() != 1) {
        return false;
    }
    switch (cleaned[0].unicode()) {
        case u'O':
        case u'o':
        case u'\u041E':
        case u'\u043E':
        case u'0':
            return true;
        default:
            return false;
    }
}

// Works on whole code points. Most lower-case letters become Latin capitals, but U+0430 and U+043A
// keep their lower case.
char32_t repl(char32_t c) {
    switch (c) {
        case U'\u0410':
            return U'A';
        case U'\u0430':
            return U'a';
        case U'\u0412':
            return U'B';
        case U'\u041A':
            return U'K';
        case U'\u043A':
            return U'k';
        case U'\u0415':
            return U'E';
        case U'\u0435':
            return U'E';
        case U'\u0425':
            return U'X';
        case U'\u0445':
            return U'X';
        case U'\u041E':
            return U'O';
        case U'\u043E':
            return U'O';
        case U'\u0421':
            return U'C';
        case U'\u0441':
            return U'C';
        case U'\u041C':
            return U'M';
        case U'\u043C':
            return U'M';
        case U'\u0420':
            return U'P';
        case U'\u0440':
            return U'P';
        default:
            return c;
    }
}

std::optional<QString> search_target(const QString& loaded_target) {
    // Going through UCS-4 keeps a surrogate pair together as one character while repl is applied.
    QList<uint> chars = loaded_target.toUcs4();
    for (uint& c : chars) {
        c = repl(c);
    }
    const QString cleaned = clean_letters_and_digits(
        QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), chars.size()));
    // A lone O must be settled before the length test, which would reject it, and before the
    // substring search, where it would occur in several names.
    if (match_o(cleaned)) {
        return TARGET_O;
    }
    // Short fragments could hit a single name by chance: "BR" occurs only in BRAFC600. The test
    // also stops an empty text, which every name would contain.
    if (code_point_count(cleaned) < 3) {
        return std::nullopt;
    }
    const AcceptedName* found = nullptr;
    for (const AcceptedName& accepted : accepted_target_names) {
        // The typed text may be just a part of an accepted name, but it must occur in exactly one
        // of them. A cleaned "BRAF" leads to BRAFC600, whereas "KRAS" occurs in many names and is
        // refused at the second hit. Names are counted, not keys, so two hits with the same key
        // would be refused as well; a new alias can therefore make a fragment ambiguous that was
        // accepted before.
        if (accepted.name.contains(cleaned)) {
            if (found) {
                return std::nullopt;
            }
            found = &accepted;
        }
    }
    if (!found) {
        return std::nullopt;
    }
    return found->key;
}

}  // namespace kt
