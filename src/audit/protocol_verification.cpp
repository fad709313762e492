/*
 * Checks a protocol PDF against a journal and, when an export is given, against a fresh analysis
 * of that export. verify_protocol fills one ProtocolVerification step by step and returns it early
 * when the PDF cannot be read or carries no export digest. The journal lookup has to come before
 * check_export, because an entry that was found replaces the PDF's own claims as the reference for
 * digest and run. The fields keep each finding apart, and genuine() folds them into one answer.
 */
#include "audit/protocol_verification.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "analysis/pipeline.h"
#include "import/rdml_choice.h"
#include "import/rdml_container.h"
#include "import/rdml_document.h"
#include "model/sha256.h"
#include "model/visible_text.h"
#include "platform/readable_file.h"
#include "results/journal_file.h"
#include "results/protocol_metadata.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// At most this many differing calls are named.
constexpr qsizetype MAX_NAMED_DIFFERENCES = 10;

// A missing field reads as an empty string, except the journal head, which stays absent so that a
// protocol without one can be told from one whose head is empty.
ProtocolClaims claims_of(const QByteArray& pdf) {
    const auto text = [&pdf](const QString& name) {
        return protocol_xmp_field(pdf, name).value_or(QString());
    };
    return {.export_file = text(u"ExportFile"_s),
            .export_sha256 = text(u"ExportSHA256"_s),
            .rdml_choice = text(u"RdmlRun"_s),
            .operator_name = text(u"Operator"_s),
            .date = text(u"StudyDate"_s),
            .journal_head = protocol_xmp_field(pdf, PROTOCOL_JOURNAL_HEAD),
            .calls = text(PROTOCOL_CALLS)};
}

// Where the protocol's metadata and its journal entry disagree.
QStringList disagreements(const ProtocolClaims& claims, const QJsonObject& entry) {
    QStringList out;
    // Only the entry's side passes through visible_text; the claim is compared as the metadata
    // holds it. The digest and the journal head are compared without that step.
    const auto differs = [&](const QString& claimed, const QString& key) {
        return claimed != visible_text(entry.value(key).toString());
    };
    if (claims.export_sha256 != entry.value(u"sha256"_s).toString()) {
        out << u"export SHA-256"_s;
    }
    if (differs(claims.rdml_choice, u"rdml_choice"_s)) {
        out << u"RDML run"_s;
    }
    if (differs(claims.operator_name, u"operator"_s)) {
        out << u"operator"_s;
    }
    if (differs(claims.date, u"date"_s)) {
        out << u"date"_s;
    }
    // An absent head is no disagreement.
    if (claims.journal_head && *claims.journal_head != entry.value(u"journal_head"_s).toString()) {
        out << u"journal head"_s;
    }
    return out;
}

// The selection of the RDML run recorded as `label`, absent when the RDML file `bytes` holds
// none such.
std::optional<RdmlSelection> recorded_run(const QByteArray& bytes, const QString& label) {
    // Stays absent when the bytes yield no XML or when listing throws, so both end as no
    // selection.
    std::optional<QList<RdmlRunId>> runs;
    try {
        if (const std::optional<QByteArray> xml = rdml_xml_of(bytes)) {
            runs = list_rdml_runs(*xml);
        }
    } catch (...) {
        // Out of memory or any other failure: no run can be named.
    }
    if (!runs) {
        return std::nullopt;
    }
    for (const RdmlChoice& choice : rdml_choices(*runs)) {
        if (rdml_choice_label(*runs, choice) == label) {
            return RdmlSelection{.runs = *runs, .choice = choice};
        }
    }
    return std::nullopt;
}

// Each call of `protocol` that `analysis` gives otherwise, as "SAMPLE TARGET: protocol X,
// analysis Y"; a sample or target that only one of them has counts as differing.
QStringList call_differences(const QString& protocol, const QString& analysis) {
    // Cell 0 of a row is the sample and cell i belongs to target i - 1: with targets A and B, the
    // row [S1, x, y] gives "S1 A" -> x and "S1 B" -> y. Cells beyond the targets are skipped, and
    // text that is not JSON gives an empty map.
    const auto rows_of = [](const QString& json) {
        const QJsonObject calls = QJsonDocument::fromJson(json.toUtf8()).object();
        const QJsonArray targets = calls.value(u"targets"_s).toArray();
        QMap<QString, QString> cells;  // "SAMPLE TARGET" -> code
        for (const QJsonValue& row : calls.value(u"rows"_s).toArray()) {
            const QJsonArray cells_of_row = row.toArray();
            const QString sample = visible_text(cells_of_row.at(0).toString());
            for (qsizetype i = 1; i < cells_of_row.size() && i - 1 < targets.size(); ++i) {
                cells.insert(sample + u' ' + targets.at(i - 1).toString(),
                             cells_of_row.at(i).toString());
            }
        }
        return cells;
    };
    const QMap<QString, QString> in_protocol = rows_of(protocol);
    const QMap<QString, QString> in_analysis = rows_of(analysis);
    QStringList out;
    QStringList keys = in_protocol.keys() + in_analysis.keys();
    keys.removeDuplicates();
    keys.sort();
    for (const QString& key : keys) {
        const QString a = in_protocol.value(key, u"none"_s);
        const QString b = in_analysis.value(key, u"none"_s);
        if (a != b) {
            out << u"%1: protocol %2, analysis %3"_s.arg(key, a, b);
        }
    }
    // The caller comes here only when the two JSON texts are unequal, so equal cells mean that the
    // difference lies in something the maps do not keep, such as the order of rows.
    if (out.isEmpty()) {
        out << u"the tables differ in their order or form"_s;
    }
    // With 13 differences the list keeps 10 and ends with "and 3 more"; exactly 10 stay as they
    // are.
    if (out.size() > MAX_NAMED_DIFFERENCES) {
        const qsizetype more = out.size() - MAX_NAMED_DIFFERENCES;
        out = out.mid(0, MAX_NAMED_DIFFERENCES);
        out << u"and %1 more"_s.arg(more);
    }
    return out;
}

// The export is read once: its digest and its analysis are of the same bytes, whatever is
// put in its place meanwhile.
void check_export(ProtocolVerification& v, const QString& export_path) {
    const std::optional<WholeFile> file = read_whole_file(export_path);
    if (!file) {
        v.export_finding = ExportFinding::unreadable;
        return;
    }
    v.export_sha256 = sha256_hex(file->bytes);
    // A line above 0 marks an entry that was found.
    const QString recorded =
        v.record.line > 0 ? v.record.entry.value(u"sha256"_s).toString() : v.claims.export_sha256;
    if (v.export_sha256 != recorded) {
        v.export_finding = ExportFinding::digest_differs;
        return;
    }
    const QString run = v.record.line > 0 ? v.record.entry.value(u"rdml_choice"_s).toString()
                                          : v.claims.rdml_choice;
    LoadOptions options;
    // With no run recorded, the file is loaded without a selection and the loader's default for
    // RDML applies.
    if (is_rdml_path(export_path) && !run.isEmpty()) {
        options.rdml = recorded_run(file->bytes, run);
        if (!options.rdml) {
            v.export_finding = ExportFinding::run_missing;
            return;
        }
    }
    RunModel model;
    StatusPanes panes;
    load_export_bytes(model, panes, export_path, file->bytes, {}, options);
    if (model.LAST_ERROR != SUCCESS || model.export_sha256 != recorded) {
        v.export_finding = ExportFinding::analysis_failed;
        return;
    }
    const QString calls = protocol_calls_json(model);
    // The texts are compared whole, so the order of rows and targets counts as well as the codes.
    if (calls != v.claims.calls) {
        v.export_finding = ExportFinding::calls_differ;
        v.call_differences = call_differences(v.claims.calls, calls);
        return;
    }
    v.export_finding = ExportFinding::consistent;
}

}  // namespace

// chain_whole() tells only that no break was noted, not that an entry exists, hence the separate
// test of record.line. A missing export does not count against the protocol.
bool ProtocolVerification::genuine() const {
    return readable && is_protocol && record.line > 0 && chain_whole() && anchored &&
           disagreements.isEmpty() &&
           (export_finding == ExportFinding::not_given ||
            export_finding == ExportFinding::consistent);
}

ProtocolVerification verify_protocol(const QString& pdf_path, const QString& export_path,
                                     const QString& journal) {
    ProtocolVerification v;
    v.journal = journal;
    const std::optional<WholeFile> pdf = read_whole_file(pdf_path);
    if (!pdf) {
        return v;
    }
    v.readable = true;
    v.pdf_sha256 = sha256_hex(pdf->bytes);
    v.claims = claims_of(pdf->bytes);
    // The presence of the field decides, not its content; in the claims an absent digest and an
    // empty one look the same.
    v.is_protocol = protocol_xmp_field(pdf->bytes, u"ExportSHA256"_s).has_value();
    if (!v.is_protocol) {
        return v;
    }
    v.record =
        find_protocol_record(journal, v.pdf_sha256, v.claims.journal_head.value_or(QString()));
    // Without an entry, anchored stays false and disagreements stays empty. A head that is absent
    // or equals CHAIN_START has no earlier line to be found, so it counts as anchored.
    if (v.record.line > 0) {
        v.anchored = !v.claims.journal_head || *v.claims.journal_head == CHAIN_START ||
                     v.record.anchor_line > 0;
        v.disagreements = disagreements(v.claims, v.record.entry);
    }
    if (!export_path.isEmpty()) {
        check_export(v, export_path);
    }
    return v;
}

}  // namespace kt
