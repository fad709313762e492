#include "results/results_csv.h"

#include "codes/result_codes.h"
#include "model/visible_text.h"
#include "results/result_table.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

constexpr char UTF8_BOM[] = "\xEF\xBB\xBF";
const QString SEPARATOR = u";"_s;
const QString LINE_END = u"\r\n"_s;

bool runs_as_formula(const QString& text) {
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
            return true;
        default:
            return false;
    }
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
    QString field = runs_as_formula(text) ? u'\'' + text : text;
    if (field.contains(u';') || field.contains(u'"') || field.contains(u'\r') ||
        field.contains(u'\n')) {
        field.replace(u"\""_s, u"\"\""_s);
        field = u'"' + field + u'"';
    }
    return field;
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
