/*
 * Turns a run's results into the bytes of a CSV file and tells beforehand whether its sample names
 * stay distinct there. results_csv writes one line per call of each sample that lis_results
 * returns; csv_line passes every field through csv_field, which first adds the apostrophe and then
 * quotes. results_csv does not consult results_csv_refusal itself, so a caller has to ask for the
 * refusal separately.
 */
#include "results/results_csv.h"

#include "model/visible_text.h"
#include "results/lis_results.h"
#include "results/names_written_alike.h"
#include "version/version.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

constexpr char UTF8_BOM[] = "\xEF\xBB\xBF";
// csv_field tests for this character with a literal of its own, so both must change together or a
// field holding the new separator would go unquoted.
const QString SEPARATOR = u";"_s;
const QString LINE_END = u"\r\n"_s;

// The empty text is turned away first because front() needs at least one character. Only the first
// character decides: "-1.25" needs the apostrophe, "1-2" does not.
bool needs_apostrophe(const QString& text) {
    if (text.isEmpty()) {
        return false;
    }
    switch (text.front().unicode()) {
        case u'=':
        case u'+':
        case u'-':
        case u'@':
        case u'\t':
        case u'\r':
        case u'\'':
            return true;
        default:
            return false;
    }
}

QString optional_number(const std::optional<double>& value) {
    return value ? lis_number(*value) : QString();
}

// "C3=4.12|D3=" : each replicate's well and ΔCq, the value empty without a Cq.
QString replicates_field(const QList<ReplicateDcq>& replicates) {
    QStringList parts;
    parts.reserve(replicates.size());
    for (const ReplicateDcq& replicate : replicates) {
        parts.append(visible_text(replicate.well) + u'=' + optional_number(replicate.dcq));
    }
    return parts.join(u'|');
}

QString csv_line(const QStringList& fields) {
    QStringList written;
    written.reserve(fields.size());
    for (const QString& field : fields) {
        written.append(csv_field(field));
    }
    return written.join(SEPARATOR) + LINE_END;
}

}  // namespace

QString spreadsheet_text(const QString& text) {
    return needs_apostrophe(text) ? u'\'' + text : text;
}

QString csv_field(const QString& text) {
    QString field = spreadsheet_text(text);
    if (field.contains(u';') || field.contains(u'"') || field.contains(u'\r') ||
        field.contains(u'\n')) {
        // Inner quotes are doubled before the outer pair is added, or that pair would be doubled
        // too. The apostrophe is already in place and so ends up inside the quotes: =a;b is
        // written as "'=a;b".
        field.replace(u"\""_s, u"\"\""_s);
        field = u'"' + field + u'"';
    }
    return field;
}

std::optional<QString> results_csv_refusal(const RunModel& model) {
    // The names are compared after the same two steps that results_csv and csv_line apply to them,
    // visible_text and then csv_field. A change to one path has to be made in the other, or the
    // check would compare texts that the file does not contain.
    return names_written_alike_refusal(
        model, [](const QString& sample) { return csv_field(visible_text(sample)); },
        {u"в файл CSV"_s, u"Файл CSV не создан"_s});
}

QByteArray results_csv(const RunModel& model) {
    // These 13 names stand in the same order as the 13 fields in the loop below; nothing checks
    // that they match.
    QString text = csv_line({u"sample"_s, u"target"_s, u"label"_s, u"result"_s, u"gene"_s,
                             u"region"_s, u"loinc_answer"_s, u"cq_mean_o"_s, u"dcq"_s, u"pko_dcq"_s,
                             u"run"_s, u"export_sha256"_s, u"program_version"_s});
    const QString run = visible_text(model.rdml_choice);
    const QString version = QString::fromUtf16(PROGRAM_VERSION);
    for (const LisSample& sample : lis_results(model)) {
        const QString name = visible_text(sample.sample);
        for (const LisCall& call : sample.calls) {
            text += csv_line({name, call.key, call.label, call.cell,
                              call.gene ? call.gene->text : QString(), call.region,
                              call.answer ? call.answer->code : QString(),
                              optional_number(call.o_mean), replicates_field(call.replicates),
                              optional_number(call.pko_dcq), run, model.export_sha256, version});
        }
    }
    return QByteArray(UTF8_BOM) + text.toUtf8();
}

}  // namespace kt
