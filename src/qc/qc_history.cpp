/*
 * Turns the merged journals into the control history of one lot. qc_history picks the lot, gathers
 * its runs, settles the limits of each quantity through limits_of, turns values into z scores and
 * hands the table to westgard_rules; the period is applied last. The rows of that table follow
 * lot_runs and its columns follow keys, and the marks come back in the same shape, so neither
 * order may change between the steps.
 */
#include "qc/qc_history.h"

#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "qc/journal_history_reader.h"
#include "qc/qc_quantities.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// The lab's limits win over calculated ones. `runs` must be the lot's runs in time order, because
// the calculation takes the earliest that qualify.
QuantityLimits limits_of(const JournalHistory& journals, const std::vector<const HistoryRun*>& runs,
                         const QString& lot, const QString& quantity) {
    // Searched from the end, so the first match is the latest entry: limits journaled again for
    // the same lot and quantity replace the earlier ones.
    for (auto it = journals.limits.crbegin(); it != journals.limits.crend(); ++it) {
        if (it->lot == lot && it->quantity == quantity) {
            return {.source = LimitsSource::lab,
                    .mean = it->mean,
                    .sd = it->sd,
                    .runs_used = 0,
                    .runs_needed = 0};
        }
    }
    std::vector<double> values;
    for (const HistoryRun* run : runs) {
        // A stopped run, or one without this quantity, does not count, so two quantities of a lot
        // may rest on different runs. Stopping at LIMIT_RUNS freezes the limits: the 21st passed
        // run no longer moves them.
        if (run->last_error == 0 && run->values.contains(quantity)) {
            values.push_back(run->values.value(quantity));
            if (values.size() == std::size_t(LIMIT_RUNS)) {
                break;
            }
        }
    }
    const int have = int(values.size());
    if (have < LIMIT_RUNS) {
        return {.source = LimitsSource::none,
                .mean = 0,
                .sd = 0,
                .runs_used = have,
                .runs_needed = LIMIT_RUNS - have};
    }
    double sum = 0;
    for (const double v : values) {
        sum += v;
    }
    const double mean = sum / have;
    double squares = 0;
    for (const double v : values) {
        squares += (v - mean) * (v - mean);
    }
    // The sample SD, with 19 as the divisor for 20 runs. Equal values can give an SD of 0; the z
    // scores are then not finite, and westgard_rules leaves them out.
    return {.source = LimitsSource::runs,
            .mean = mean,
            .sd = std::sqrt(squares / (have - 1)),
            .runs_used = have,
            .runs_needed = 0};
}

bool in_period(const HistoryRun& run, const HistoryFilter& filter) {
    // Compared as local calendar days, so a run at 23:59 on the last day is still inside. A bound
    // that is not set does not limit.
    const QDate date = QDateTime::fromMSecsSinceEpoch(run.time_ms).toLocalTime().date();
    return (!filter.from || date >= *filter.from) && (!filter.to || date <= *filter.to);
}

// "запуск", "запуска" or "запусков" after `n`.
QString runs_word(int n) {
    // The last two digits are needed for the teens: 1 and 21 take "запуск" but 11 takes
    // "запусков"; 3 takes "запуска" but 13 "запусков".
    const int last_two = n % 100;
    const int last = n % 10;
    if (last == 1 && last_two != 11) {
        return u"запуск"_s;
    }
    if (last >= 2 && last <= 4 && (last_two < 12 || last_two > 14)) {
        return u"запуска"_s;
    }
    return u"запусков"_s;
}

}  // namespace

QStringList existing_journals(const QStringList& paths) {
    QStringList out;
    for (const QString& path : paths) {
        if (QFileInfo::exists(path)) {
            out.append(path);
        }
    }
    return out;
}

JournalHistory read_journals(const QStringList& paths) {
    // A new reader has kept nothing, so every call parses the journals in full.
    return JournalHistoryReader().read(paths);
}

QcHistory qc_history(const JournalHistory& journals, const HistoryFilter& filter) {
    QcHistory out;
    // An empty lot in the filter is a choice of its own, the runs before the first lot; only a
    // filter without a lot falls back to the last one started.
    out.lot =
        filter.lot ? *filter.lot : (journals.lots.isEmpty() ? QString() : journals.lots.last().lot);
    std::vector<const HistoryRun*> lot_runs;
    for (const HistoryRun& run : journals.runs) {
        if (run.lot == out.lot) {
            lot_runs.push_back(&run);
        }
    }
    QStringList keys;
    for (const QString& key : qc_quantity_keys()) {
        const bool has_values =
            std::any_of(lot_runs.begin(), lot_runs.end(),
                        [&](const HistoryRun* r) { return r->values.contains(key); });
        const bool has_limits =
            std::any_of(journals.limits.begin(), journals.limits.end(),
                        [&](const LabLimits& l) { return l.lot == out.lot && l.quantity == key; });
        // Limits alone are enough for a series, which then has no points. Values are looked for in
        // the whole lot, so a series can also be empty just for the chosen period.
        if (has_values || has_limits) {
            keys.append(key);
        }
    }
    // A cell stays empty where the run has no value or the quantity has no limits yet.
    ZTable z(lot_runs.size(), std::vector<std::optional<double>>(std::size_t(keys.size())));
    for (const QString& key : keys) {
        const qsizetype q = keys.indexOf(key);
        QuantitySeries series{.key = key,
                              .label = qc_quantity_label(key),
                              .limits = limits_of(journals, lot_runs, out.lot, key),
                              .points = {}};
        if (series.limits.source != LimitsSource::none) {
            // With mean 24 and SD 0.2, a value of 24.5 gives z = 2.5. Stopped runs are scored as
            // well, though they never help to set the limits.
            for (std::size_t r = 0; r < lot_runs.size(); ++r) {
                if (lot_runs[r]->values.contains(key)) {
                    z[r][std::size_t(q)] =
                        (lot_runs[r]->values.value(key) - series.limits.mean) / series.limits.sd;
                }
            }
        }
        out.quantities.push_back(std::move(series));
    }
    const std::vector<std::vector<RuleSet>> marks = westgard_rules(z);
    for (std::size_t r = 0; r < lot_runs.size(); ++r) {
        if (!in_period(*lot_runs[r], filter)) {
            continue;
        }
        // The index among the runs shown, not among those of the lot: if the period drops the
        // first five, the sixth gets 0. Points and violations both refer to out.runs by it.
        const int shown = int(out.runs.size());
        out.runs.push_back(*lot_runs[r]);
        for (qsizetype q = 0; q < keys.size(); ++q) {
            QuantitySeries& series = out.quantities[std::size_t(q)];
            if (!lot_runs[r]->values.contains(keys[q])) {
                continue;
            }
            const RuleSet rules = marks[r][std::size_t(q)];
            series.points.push_back({shown, lot_runs[r]->values.value(keys[q]), rules});
            for (const WestgardRule rule : rules.rules()) {
                out.violations.push_back({shown, keys[q], rule});
            }
        }
    }
    return out;
}

QString limits_source_text(const QuantityLimits& limits) {
    switch (limits.source) {
        case LimitsSource::lab:
            return u"Границы введены лабораторией"_s;
        case LimitsSource::runs:
            return u"Границы рассчитаны по первым %1 запускам серии, прошедшим контроль"_s.arg(
                limits.runs_used);
        case LimitsSource::none:
            break;
    }
    // The participle must agree with the number as runs_word does. With 17 passed runs 3 are
    // missing, which gives "3 запуска" and "прошедших"; with 19 it is "1 запуск" and "прошедший".
    const int n = limits.runs_needed;
    const bool one = n % 10 == 1 && n % 100 != 11;
    return u"Для расчёта границ нужно ещё %1 %2 серии, %3 контроль"_s.arg(
        QString::number(n), runs_word(n), one ? u"прошедший"_s : u"прошедших"_s);
}

}  // namespace kt
