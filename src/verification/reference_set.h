#pragma once
// The reference set built into the program: export files of known content, and for each the
// values a correct build gives (calls, QC table, both status panes, both protocols' content).
// How each expected value was obtained is written in docs/validation/reference-set.md.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace kt {

// What a protocol command gives: the refusal text, or the lines of its laid-out content
// (protocol_content_lines).
struct ReferenceProtocol {
    std::optional<QString> refusal;
    QStringList lines;
    friend bool operator==(const ReferenceProtocol&, const ReferenceProtocol&) = default;
};

using ReferenceCalls = QMap<QString, QMap<QString, QString>>;  // sample -> research key -> code

struct ReferenceCase {
    QString id;      // "R01"
    QString file;    // the export's name; its extension chooses the reader
    QString checks;  // what the case checks, in Russian
    int last_error = 0;
    ReferenceCalls calls;
    QMap<QString, QStringList> qc_table;  // "PKO", "NTC" -> the shown cells in column order
    QStringList samples_pane;             // texts, each appended with two line breaks
    QStringList qc_pane;
    ReferenceProtocol all_samples;
    ReferenceProtocol by_sample;
};

struct ReferenceSet {
    QString operator_name;  // the protocols' header fields
    QString date;
    QList<ReferenceCase> cases;
};

// The built-in set; absent when its description cannot be read (a damaged program).
std::optional<ReferenceSet> builtin_reference_set();

// The bytes of the built-in export `file`; absent when the set holds none of that name.
std::optional<QByteArray> builtin_reference_export(const QString& file);

}  // namespace kt
