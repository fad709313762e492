#include "results/names_written_alike.h"

#include <QHash>

#include "codes/result_codes.h"
#include "results/result_table.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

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

}  // namespace

std::optional<QString> names_written_alike_refusal(
    const RunModel& model, const std::function<QString(const QString&)>& write,
    const NameRefusalWords& words) {
    if (model.LAST_ERROR != SUCCESS) {
        return std::nullopt;
    }
    QHash<QString, QString> written;  // the sample field as written -> the name
    for (const QString& sample : result_samples(model)) {
        const QString field = write(sample);
        const auto seen = written.constFind(field);
        if (seen != written.cend()) {
            return u"Имена образцов \u00AB%1\u00BB и \u00AB%2\u00BB записываются %3 одинаково "
                   u"(\u00AB%4\u00BB), их результаты нельзя различить. %5; переименуйте один из "
                   u"образцов."_s.arg(code_point_text(*seen), code_point_text(sample),
                                      words.written_in, field, words.not_made);
        }
        written.insert(field, sample);
    }
    return std::nullopt;
}

}  // namespace kt
