#pragma once
// The constant vocabulary of targets, controls and cell codes, and the
// normalisation of target names as operators type them.

#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <iterator>
#include <optional>

namespace kt {

// Canonical target keys.
inline const QString TARGET_O = QStringLiteral("O");
inline const QString TARGET_IPC = QStringLiteral("IPC");
inline const QString KRASEXON2C1213 = QStringLiteral("KRASEXON2C1213");
inline const QString KRASEXON3C5961 = QStringLiteral("KRASEXON3C5961");
inline const QString KRASEXON4C117 = QStringLiteral("KRASEXON4C117");
inline const QString KRASEXON4C146 = QStringLiteral("KRASEXON4C146");
inline const QString NRASEXON2C1213 = QStringLiteral("NRASEXON2C1213");
inline const QString NRASEXON3C5961 = QStringLiteral("NRASEXON3C5961");
inline const QString NRASEXON4C117 = QStringLiteral("NRASEXON4C117");
inline const QString NRASEXON4C146 = QStringLiteral("NRASEXON4C146");
inline const QString BRAFC600 = QStringLiteral("BRAFC600");

// Channel names. The second channel's run-wide name lives in RunModel::HEX.
inline const QString FAM = QStringLiteral("FAM");
inline const QString VIC = QStringLiteral("VIC");

// Control samples.
inline const QString SAMPLE_PKO = QStringLiteral("PKO");
inline const QString SAMPLE_NTC = QStringLiteral("NTC");
extern const QStringList QC_LIST;                 // "PKO", "NTC": rows of the QC table
extern const QStringList qc_etalon_samples_list;  // "PKO", "NTC": the control samples
bool is_control_sample(const QString& name);      // name is exactly "PKO" or "NTC"

// Cell codes of the QC grid and the result grid.
inline const QString QC_DONE = QStringLiteral(u"\u041A\u041F");      // "КП"
inline const QString QC_FAILURE = QStringLiteral(u"\u041D/\u041E");  // "Н/О"
inline const QString QC_NOT_LOADED = QStringLiteral(u"\u2014");      // "—"
inline const QString QC_MUT = QStringLiteral("M");                   // Latin M
inline const QString QC_REF = QStringLiteral("P");                   // Latin P

// The ten FAM keys in canonical order.
extern const QStringList qc_table_columns_ordered_list;
// The nine research targets (the FAM keys other than O) in canonical order.
extern const QStringList research_targets_ordered_list;

struct AcceptedName {
    QString name;     // upper-case Latin letters and digits only
    QString key;      // canonical key (true_targets_dict)
    QString channel;  // channel it is read on (research_targets_channel_dict)
};
// The 39 accepted target names in table order: each canonical key followed by its aliases.
extern const QList<AcceptedName> accepted_target_names;
// research_targets_channel_dict for a canonical key; IPC is read on `hex`.
QString channel_of_target(const QString& key, const QString& hex);

// Labels. Each returns the empty text for a key without an entry.
QString targets_names_for_report(const QString& key);
enum class LabelVariant { compact, wide };
QString targets_names_for_report_table(const QString& key, LabelVariant variant);
enum class RegionVariant { compact, medium, wide };
QString target_researched_region_for_report(const QString& key, RegionVariant variant);
QString targets_names_for_qc_table(const QString& key);  // two lines joined by '\n'
// The HGNC symbol of a research target's gene ("KRAS", "NRAS" or "BRAF").
QString target_gene(const QString& key);

struct DmoRange {
    double min;
    double max;
};
// The PKO's accepted dCq range of a research target; absent for O and IPC.
std::optional<DmoRange> targets_dmo_etalon_range(const QString& key);

// Sample-name patterns (Latin letters only, any letter case).
bool match_ntc(QStringView text);
bool match_pko(QStringView text);
// The O rule: a cleaned name that is a single Latin or Cyrillic O (either case) or the digit 0.
bool match_o(const QString& cleaned);

// The homoglyph replacement of one character (repl_dict); other characters come back unchanged.
char32_t repl(char32_t c);

// Normalises a target name as typed in an export into a canonical key.
std::optional<QString> search_target(const QString& loaded_target);

// The ten FAM keys that are members of `in_targets`, in canonical order.
template <typename Collection>
QStringList get_targets_in_etalon_order(const Collection& in_targets) {
    QStringList out;
    for (const QString& key : qc_table_columns_ordered_list) {
        if (std::find(std::begin(in_targets), std::end(in_targets), key) != std::end(in_targets)) {
            out.append(key);
        }
    }
    return out;
}
template <typename Collection>
std::optional<QStringList> get_targets_in_etalon_order(
    const std::optional<Collection>& in_targets) {
    if (!in_targets) {
        return std::nullopt;
    }
    return get_targets_in_etalon_order(*in_targets);
}

}  // namespace kt
