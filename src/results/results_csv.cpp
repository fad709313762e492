#include "results/results_csv.h"

#include <QHash>

#include "codes/result_codes.h"
#include "model/visible_text.h"
#include "results/result_table.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

constexpr char UTF8_BOM[] = "\xEF\xBB\xBF";
const QString SEPARATOR = u";"_s;
const QString LINE_END = u"\r\n"_s;

// Whether a field needs the leading apostrophe: a spreadsheet would run it as a formula, or
// it begins with the apostrophe itself.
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

// A name spelt so that two different names never read alike: printable ASCII and Cyrillic
// as they are, every other character as "⟨U+XXXX⟩" (the brackets themselves included, so an
// escape can never be mistaken for typed text).
QString code_point_text(const QString& name) {
    QString out;
    for (const char32_t c : name.toUcs4()) {
        if ((c >= 0x20 && c < 0x7F) || (c >= 0x0400 && c <= 0x04FF)) {
            out += QString::fromUcs4(&c, 1);
        } else {
            out += u"\u27E8U+"_s + QString::number(uint(c), 16).toUpper().rightJustified(4, u'0') +
                   u'\u27E9';
        }
    }
    return out;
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

QString csv_field(const QString& text) {
    QString field = needs_apostrophe(text) ? u'\'' + text : text;
    if (field.contains(u';') || field.contains(u'"') || field.contains(u'\r') ||
        field.contains(u'\n')) {
        field.replace(u"\""_s, u"\"\""_s);
        field = u'"' + field + u'"';
    }
    return field;
}

std::optional<QString> results_csv_refusal(const RunModel& model) {
    if (model.LAST_ERROR != SUCCESS) {
        return std::nullopt;
    }
    QHash<QString, QString> written;  // the sample field as written -> the name
    for (const QString& sample : result_samples(model)) {
        const QString field = csv_field(visible_text(sample));
        const auto seen = written.constFind(field);
        if (seen != written.cend()) {
            return u"Имена образцов \u00AB%1\u00BB и \u00AB%2\u00BB записываются в файл CSV "
                   u"одинаково (\u00AB%3\u00BB), их результаты нельзя различить. Файл CSV не "
                   u"создан; переименуйте один из образцов."_s.arg(code_point_text(*seen),
                                                                   code_point_text(sample), field);
        }
        written.insert(field, sample);
    }
    return std::nullopt;
}

QByteArray results_csv(const RunModel& model) {
    QString text = csv_line({u"sample"_s, u"target"_s, u"label"_s, u"result"_s});
    if (model.LAST_ERROR == SUCCESS) {
        const ResultTable table = result_table(model);
        for (const ResultRow& row : table.rows) {
            const QString sample = visible_text(row.sample);
            for (qsizetype c = 0; c < table.columns.size(); ++c) {
                text +=
                    csv_line({sample, table.columns[c].key, table.columns[c].label, row.cells[c]});
            }
        }
    }
    return QByteArray(UTF8_BOM) + text.toUtf8();
}

}  // namespace kt
