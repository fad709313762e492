/*
 * Decides whether a protocol may be written and supplies the text shown when it may not.
 * report_refusal goes from the analysis result to the filled fields to the date format and returns
 * at the first failure, so one reason is given at a time.
 */
#include "report/report_checks.h"

#include <QDate>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kt {

namespace {

const QString QC_REFUSAL =
    u"Не прошел контроль качества ПЦР или не анализировались данные. Вывести результаты невозможно."_s;
const QString EMPTY_FIELDS_BY_SAMPLE =
    u"Не заполнены поля \"Оператор\" и/или \"Дата проведения исследования\""_s;
const QString EMPTY_FIELDS_ALL_SAMPLES =
    u"Не заполнены поля \"Оператор\" и\\или \"Дата проведения исследования\""_s;
const QString INVALID_DATE =
    u"Не верный формат поля \"Дата проведения исследования\"\n"
    u"Введите дату в формате \"ГГГГ-ММ-ДД\""_s;

}  // namespace

// The pattern checks the form and QDate the calendar: "2024-2-29" passes, while "2023-02-29"
// matches but names no real day.
bool valid_date(const QString& date_str) {
    // ASCII digits only: \d would also take digits of other scripts.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(u"([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})"_s));
    const QRegularExpressionMatch match = pattern.match(date_str);
    if (!match.hasMatch()) {
        return false;
    }
    const int year = match.captured(1).toInt();
    const int month = match.captured(2).toInt();
    const int day = match.captured(3).toInt();
    return year > 0 && QDate(year, month, day).isValid();
}

// Trimming comes before the emptiness check, so a field of spaces counts as empty.
ProtocolFields protocol_fields(const QString& operator_text, const QString& date_text) {
    return {operator_text.trimmed(), date_text.trimmed()};
}

std::optional<QString> results_refusal(const RunModel& model) {
    if (model.LAST_ERROR != SUCCESS) {
        return QC_REFUSAL;
    }
    return std::nullopt;
}

std::optional<QString> report_refusal(const RunModel& model, const QString& operator_text,
                                      const QString& date_text, ReportKind kind) {
    if (std::optional<QString> refusal = results_refusal(model)) {
        return refusal;
    }
    const ProtocolFields fields = protocol_fields(operator_text, date_text);
    if (fields.operator_name.isEmpty() || fields.date.isEmpty()) {
        // The two texts differ only in the slash between the Russian words for "and" and "or".
        return kind == ReportKind::by_sample ? EMPTY_FIELDS_BY_SAMPLE : EMPTY_FIELDS_ALL_SAMPLES;
    }
    if (!valid_date(fields.date)) {
        return INVALID_DATE;
    }
    return std::nullopt;
}

}  // namespace kt
