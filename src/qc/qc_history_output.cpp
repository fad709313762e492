/*
 * Writes a finished QcHistory as JSON or as CSV, without calculating anything anew. Points and
 * violations name their run by its index in history.runs, so they make sense only together with
 * the runs of the same QcHistory. JSON keeps that structure and passes the indexes on, while CSV
 * resolves them and repeats the run and the limits in every row. Both take the source of the
 * limits from source_key, so the two formats use the same words.
 */
#include "qc/qc_history_output.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// Null tells a reader that there is no such thing, for instance no lot started yet, where an empty
// string would look like a name.
QJsonValue text_or_null(const QString& text) {
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

QJsonValue date_or_null(const std::optional<QDate>& date) {
    return date ? QJsonValue(date->toString(Qt::ISODate)) : QJsonValue(QJsonValue::Null);
}

// These words are part of the output format, so renaming an enumerator must not change them.
QString source_key(LimitsSource source) {
    switch (source) {
        case LimitsSource::lab:
            return u"lab"_s;
        case LimitsSource::runs:
            return u"runs"_s;
        case LimitsSource::none:
            break;
    }
    return u"none"_s;
}

QJsonObject limits_json(const QuantityLimits& limits) {
    QJsonObject out{{u"source"_s, source_key(limits.source)},
                    {u"text"_s, limits_source_text(limits)},
                    {u"runs_used"_s, limits.runs_used},
                    {u"runs_needed"_s, limits.runs_needed}};
    // Without limits the mean and SD are left out, since their zeros would read as real numbers;
    // runs_needed then tells how far off the limits are.
    if (limits.source != LimitsSource::none) {
        out.insert(u"mean"_s, limits.mean);
        out.insert(u"sd"_s, limits.sd);
    }
    return out;
}

QJsonArray rules_json(const RuleSet& rules) {
    QJsonArray out;
    // The order is the fixed one of RuleSet::rules, not the order in which the rules were found
    // broken.
    for (const WestgardRule rule : rules.rules()) {
        out.append(rule_name(rule));
    }
    return out;
}

// A CSV field: quoted when it holds the separator, a quote or a line break.
QString csv_field(const QString& text) {
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r')) {
        return text;
    }
    // Quotes inside are doubled before the outer ones are added: a;"b" becomes "a;""b""". The
    // other way round, the outer quotes would be doubled too.
    return u'"' + QString(text).replace(u"\""_s, u"\"\""_s) + u'"';
}

}  // namespace

// The filter is only echoed here as the period, so it must be the one the history was made with.
// Lots and the counts of unread entries come from the journals as a whole, while runs, quantities
// and violations belong to the chosen lot and period.
QByteArray qc_history_json(const JournalHistory& journals, const QcHistory& history,
                           const HistoryFilter& filter) {
    QJsonArray lots;
    for (const LotStart& lot : journals.lots) {
        lots.append(QJsonObject{
            {u"lot"_s, lot.lot}, {u"time"_s, lot.time}, {u"account"_s, text_or_null(lot.account)}});
    }
    QJsonArray runs;
    for (const HistoryRun& run : history.runs) {
        // Both passed and stop_code come from last_error: 0 gives true and null, any other code
        // gives false and the code itself.
        runs.append(
            QJsonObject{{u"time"_s, run.time},
                        {u"file"_s, run.file},
                        {u"sha256"_s, run.sha256},
                        {u"rdml_run"_s, text_or_null(run.rdml_run)},
                        {u"passed"_s, run.last_error == 0},
                        {u"stop_code"_s, run.last_error == 0 ? QJsonValue(QJsonValue::Null)
                                                             : QJsonValue(run.last_error)}});
    }
    QJsonArray quantities;
    for (const QuantitySeries& series : history.quantities) {
        QJsonArray points;
        for (const HistoryPoint& point : series.points) {
            // The number is a position in the "runs" array above, which is written in the order of
            // history.runs.
            points.append(QJsonObject{{u"run"_s, point.run},
                                      {u"value"_s, point.value},
                                      {u"rules"_s, rules_json(point.rules)}});
        }
        quantities.append(QJsonObject{{u"key"_s, series.key},
                                      {u"label"_s, series.label},
                                      {u"limits"_s, limits_json(series.limits)},
                                      {u"points"_s, points}});
    }
    QJsonArray violations;
    for (const Violation& v : history.violations) {
        // A set holding this rule alone, so that rejects() answers for the rule and not for
        // everything the value broke.
        RuleSet one;
        one.add(v.rule);
        violations.append(QJsonObject{{u"run"_s, v.run},
                                      {u"time"_s, history.runs[std::size_t(v.run)].time},
                                      {u"file"_s, history.runs[std::size_t(v.run)].file},
                                      {u"quantity"_s, v.quantity},
                                      {u"rule"_s, rule_name(v.rule)},
                                      {u"rejection"_s, one.rejects()}});
    }
    // QJsonObject keeps its keys sorted, so the printed order is alphabetical and not the order
    // written here.
    const QJsonObject root{
        {u"lot"_s, text_or_null(history.lot)},
        {u"from"_s, date_or_null(filter.from)},
        {u"to"_s, date_or_null(filter.to)},
        {u"lots"_s, lots},
        {u"runs"_s, runs},
        {u"quantities"_s, quantities},
        {u"violations"_s, violations},
        {u"loads_without_controls"_s, journals.loads_without_controls},
        {u"unreadable_lines"_s, journals.unreadable_lines},
        {u"unreadable_journals"_s, QJsonArray::fromStringList(journals.unreadable_journals)},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QByteArray qc_history_csv(const QcHistory& history) {
    // The column names must stay in step with the row built below. The mark at the start lets
    // spreadsheet programs recognise UTF-8.
    QString out =
        u"\uFEFFtime;file;sha256;rdml_run;lot;passed;quantity;value;mean;sd;limits;rules\r\n"_s;
    // Rows are grouped by quantity and follow run order within each. A run appears once for each
    // quantity it has a value of, and one without values does not appear.
    for (const QuantitySeries& series : history.quantities) {
        const bool limited = series.limits.source != LimitsSource::none;
        for (const HistoryPoint& point : series.points) {
            const HistoryRun& run = history.runs[std::size_t(point.run)];
            // QString::number ignores the system's locale, so the decimal sign is a point
            // everywhere; ten significant digits turn a third into 0.3333333333. Mean and SD stay
            // empty without limits. Rule names are joined with a comma, which is not the separator
            // here, so they need no quoting.
            const QStringList row{
                run.time,
                csv_field(run.file),
                run.sha256,
                csv_field(run.rdml_run),
                csv_field(history.lot),
                run.last_error == 0 ? u"1"_s : u"0"_s,
                series.key,
                QString::number(point.value, 'g', 10),
                limited ? QString::number(series.limits.mean, 'g', 10) : QString(),
                limited ? QString::number(series.limits.sd, 'g', 10) : QString(),
                source_key(series.limits.source),
                rule_names(point.rules),
            };
            out += row.join(u';') + u"\r\n"_s;
        }
    }
    return out.toUtf8();
}

}  // namespace kt
