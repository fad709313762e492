#include "view/curve_scene.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>

#include "model/target_catalogue.h"
#include "model/visible_text.h"
#include "view/plate_layout.h"
#include "view/well_selection.h"
#include "view/well_texts.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

constexpr double CURVE_WIDTH = 2.0;

// The Okabe–Ito palette, told apart with every common colour vision deficiency, in the order
// targets take it; yellow last, as it is the faintest on white.
constexpr quint32 TARGET_COLOURS[] = {0xFF0072B2, 0xFFD55E00, 0xFF009E73, 0xFFCC79A7,
                                      0xFFE69F00, 0xFF56B4E9, 0xFF000000, 0xFFC8B400};
constexpr qsizetype TARGET_COLOUR_COUNT = std::size(TARGET_COLOURS);
constexpr quint32 IPC_COLOUR = 0xFF8C8C8C;
// Wells the checks removed: grey at half opacity, thin and solid, and without a Cq mark, so
// that no replicate of any target looks like them.
constexpr quint32 REMOVED_COLOUR = 0x80808080;
constexpr double REMOVED_WIDTH = 1.5;
constexpr Qt::PenStyle REPLICATE_DASHES[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                             Qt::DashDotLine, Qt::DashDotDotLine};

bool is_ipc(const AmplificationCurve& curve) {
    return curve.dye == VIC;
}

// The name a target sorts and is coloured by: its canonical key when it has one.
QString target_key(const AmplificationCurve& curve) {
    return search_target(curve.target).value_or(curve.target);
}

QString target_label(const AmplificationCurve& curve) {
    const std::optional<QString> key = search_target(curve.target);
    const QString label = key ? targets_names_for_report(*key) : QString();
    return label.isEmpty() ? visible_text(curve.target) : label;
}

// The legend's name of a curve's target: its report label with its channel.
QString legend_name(const AmplificationCurve& curve) {
    return u"%1 (%2)"_s.arg(target_label(curve), curve.dye);
}

// The run's FAM targets in canonical order, then those outside the catalogue as they come.
QStringList colour_order(const RunCurves& run) {
    QStringList keys;
    for (const AmplificationCurve& curve : run.curves) {
        const QString key = target_key(curve);
        if (!is_ipc(curve) && !keys.contains(key)) {
            keys.append(key);
        }
    }
    const auto rank = [](const QString& key) {
        const qsizetype at = qc_table_columns_ordered_list.indexOf(key);
        return at < 0 ? qc_table_columns_ordered_list.size() : at;
    };
    std::stable_sort(keys.begin(), keys.end(),
                     [&](const QString& a, const QString& b) { return rank(a) < rank(b); });
    return keys;
}

QString sample_message(const RunCurves& run, const QString& sample) {
    if (run.empty()) {
        return NO_CURVES_TEXT;
    }
    if (sample.isEmpty()) {
        return CHOOSE_SAMPLE_TEXT;
    }
    return u"Для образца \u00AB%1\u00BB кривых амплификации нет."_s.arg(visible_text(sample));
}

// The file's thresholds among `curves`, each labelled with the channels that use it when
// there are several (one threshold for every curve needs no channel).
QList<SceneThreshold> thresholds_of(const QList<AmplificationCurve>& curves, bool log) {
    QList<double> values;
    QList<QStringList> channels;
    for (const AmplificationCurve& curve : curves) {
        if (!curve.threshold || (log && !(*curve.threshold > 0))) {
            continue;
        }
        qsizetype at = values.indexOf(*curve.threshold);
        if (at < 0) {
            at = values.size();
            values.append(*curve.threshold);
            channels.append(QStringList());
        }
        if (!channels[at].contains(curve.dye)) {
            channels[at].append(curve.dye);
        }
    }
    QList<SceneThreshold> out;
    for (qsizetype i = 0; i < values.size(); ++i) {
        out.append({values[i],
                    threshold_label(values[i], values.size() > 1 ? channels[i] : QStringList())});
    }
    std::sort(out.begin(), out.end(),
              [](const SceneThreshold& a, const SceneThreshold& b) { return a.value < b.value; });
    return out;
}

}  // namespace

QString baseline_text(const CorrectedCurve& corrected) {
    const QString cycles = u"%1\u2013%2"_s.arg(window_value(corrected.first_cycle),
                                               window_value(corrected.last_cycle));
    switch (corrected.kind) {
        case BaselineKind::line:
            return u"линия по циклам %1"_s.arg(cycles);
        case BaselineKind::level:
            return u"уровень по циклам %1"_s.arg(cycles);
        case BaselineKind::instrument:
            return u"задана прибором"_s;
        case BaselineKind::unstated:
            return u"уже вычтена в данных файла"_s;
    }
    return {};
}

QString curve_tooltip(const AmplificationCurve& curve, std::optional<RemovingStage> removed_by,
                      const ReadableCurve& read, const std::optional<CorrectedCurve>& corrected) {
    QString out = u"Лунка: %1\nОбразец: %2\nМишень: %3\nКанал: %4\nCq: %5"_s.arg(
        visible_text(curve.well), visible_text(curve.sample), target_label(curve), curve.dye,
        curve.cq ? window_number(*curve.cq) : u"\u2014"_s);
    if (removed_by) {
        out += u"\nИсключена из анализа на этапе: %1"_s.arg(removing_stage_name(*removed_by));
    }
    if (corrected) {
        out += u"\nБазовая линия: %1"_s.arg(baseline_text(*corrected));
    }
    if (read.repeated > 0) {
        out +=
            u"\nПовторные показания циклов не показаны: %1 (показано первое показание цикла)"_s.arg(
                read.repeated);
    }
    if (read.unreadable > 0) {
        out += u"\nНечитаемые точки не показаны: %1"_s.arg(read.unreadable);
    }
    return out;
}

QString threshold_label(double threshold, const QStringList& channels) {
    const QString value = window_value(threshold);
    return channels.isEmpty() ? u"Порог %1"_s.arg(value)
                              : u"Порог %1 %2"_s.arg(channels.join(u", "_s), value);
}

namespace {

// A control's curves beside research samples: which look tells them apart.
enum class LineKind { sample, pko, ntc };

LineKind line_kind(const AmplificationCurve& curve, bool beside_samples) {
    if (!beside_samples) {
        return LineKind::sample;
    }
    return curve.sample == SAMPLE_PKO   ? LineKind::pko
           : curve.sample == SAMPLE_NTC ? LineKind::ntc
                                        : LineKind::sample;
}

// The lines, legend, thresholds, notes and ranges of `curves` (not empty) out of `run`.
CurveScene scene_of(const RunCurves& run, const QList<AmplificationCurve>& curves,
                    const QList<RemovedWell>& removed, CurveSwitches switches) {
    CurveScene scene;
    const bool beside_samples =
        std::any_of(curves.cbegin(), curves.cend(),
                    [](const AmplificationCurve& c) { return !is_control_sample(c.sample); });
    const bool log = switches.logarithmic;
    scene.logarithmic = log;
    scene.value_title = switches.raw ? RAW_AXIS_TITLE : CORRECTED_AXIS_TITLE;
    const QStringList targets = colour_order(run);

    // The points of each line, before the log axis clips them.
    QList<QList<QPointF>> shown;
    QList<std::optional<RemovingStage>> removed_by;
    QList<ReadableCurve> read;
    QList<std::optional<CorrectedCurve>> corrected;
    double top = 0.0;
    bool by_instrument = false;
    bool unstated = false;
    for (const AmplificationCurve& curve : curves) {
        read.append(readable_points(curve.points));
        corrected.append(switches.raw ? std::nullopt
                                      : std::optional<CorrectedCurve>(corrected_curve(curve)));
        shown.append(switches.raw ? read.last().points : corrected.last()->points);
        by_instrument |= corrected.last() && corrected.last()->kind == BaselineKind::instrument;
        unstated |= corrected.last() && corrected.last()->kind == BaselineKind::unstated;
        for (const QPointF& p : shown.last()) {
            top = std::max(top, p.y());
        }
        const auto by = std::find_if(removed.cbegin(), removed.cend(),
                                     [&](const RemovedWell& w) { return w.id == curve.well; });
        removed_by.append(by == removed.cend() ? std::nullopt
                                               : std::optional<RemovingStage>(by->stage));
    }

    // The file's threshold applies to the baseline-corrected signal, as instruments set it:
    // on the raw signal a note says why it is missing.
    const QList<SceneThreshold> thresholds = thresholds_of(curves, log);
    if (switches.raw) {
        if (!thresholds.isEmpty()) {
            scene.notes.append(THRESHOLD_RAW_NOTE);
        }
    } else {
        scene.thresholds = thresholds;
    }
    // Curves drawn as the file gives them say so, under the axis.
    if (by_instrument) {
        scene.notes.append(INSTRUMENT_BASELINE_NOTE);
    }
    if (unstated) {
        scene.notes.append(UNSTATED_BASELINE_NOTE);
    }
    // The log scale's floor: a fraction of the highest value shown, low enough for the
    // thresholds to show too.
    double floor = top > 0 ? top * LOG_FLOOR_FRACTION : 1.0;
    for (const SceneThreshold& t : scene.thresholds) {
        if (t.value > 0) {
            floor = std::min(floor, t.value / 2);
        }
    }

    QHash<QString, int> replicates;  // group -> lines drawn so far
    for (qsizetype i = 0; i < curves.size(); ++i) {
        const AmplificationCurve& curve = curves[i];
        SceneLine line;
        line.curve = i;
        line.well = well_key(curve.well);
        const LineKind kind = line_kind(curve, beside_samples);
        // A removed well counts as no replicate: the wells left keep the dashes of their order.
        // A control beside samples: one entry for each control, its marks in the legend.
        line.group = removed_by[i]              ? REMOVED_LEGEND_TEXT
                     : kind == LineKind::sample ? legend_name(curve)
                                                : curve.sample;
        const int replicate = replicates[line.group]++;
        if (removed_by[i]) {
            line.argb = REMOVED_COLOUR;
            line.width = REMOVED_WIDTH;
        } else {
            line.argb = IPC_COLOUR;
            if (!is_ipc(curve)) {
                const qsizetype at = std::max<qsizetype>(0, targets.indexOf(target_key(curve)));
                line.argb = TARGET_COLOURS[at % TARGET_COLOUR_COUNT];
                if (at >= TARGET_COLOUR_COUNT) {
                    line.marks = PointMark::circle;
                }
            }
            if (kind != LineKind::sample) {
                line.marks = kind == LineKind::pko ? PointMark::triangle : PointMark::cross;
            }
            line.width = CURVE_WIDTH;
            line.dash = REPLICATE_DASHES[replicate % std::size(REPLICATE_DASHES)];
        }
        for (const QPointF& p : shown[i]) {
            line.points.append(QPointF(p.x(), log ? std::max(p.y(), floor) : p.y()));
        }
        if (curve.cq && !removed_by[i]) {
            if (const std::optional<double> y = value_at(shown[i], *curve.cq)) {
                line.cq = QPointF(*curve.cq, log ? std::max(*y, floor) : *y);
            }
        }
        line.tooltip = curve_tooltip(curve, removed_by[i], read[i], corrected[i]);
        scene.lines.append(line);
    }

    // The legend in colour order: the samples' targets and internal control, then the PKO's
    // and the NTC's alike, the removed wells, Cq.
    const auto rank = [&](const SceneLine& line) {
        const qsizetype per_kind = targets.size() + 1;
        if (line.group == REMOVED_LEGEND_TEXT) {
            return 3 * per_kind;
        }
        const AmplificationCurve& curve = curves[line.curve];
        const qsizetype target =
            is_ipc(curve) ? targets.size() : targets.indexOf(target_key(curve));
        return qsizetype(line_kind(curve, beside_samples)) * per_kind + target;
    };
    QList<const SceneLine*> firsts;
    for (const SceneLine& line : scene.lines) {
        if (std::none_of(firsts.cbegin(), firsts.cend(),
                         [&](const SceneLine* f) { return f->group == line.group; })) {
            firsts.append(&line);
        }
    }
    std::stable_sort(firsts.begin(), firsts.end(),
                     [&](const SceneLine* a, const SceneLine* b) { return rank(*a) < rank(*b); });
    for (const SceneLine* line : firsts) {
        scene.legend.append(line->group);
    }
    scene.legend.append(CQ_LEGEND_TEXT);

    // The ranges: whole cycles around what is drawn, the thresholds in view also above curves
    // that never reach them (an NTC).
    constexpr double inf = std::numeric_limits<double>::infinity();
    double x_low = inf;
    double x_high = -inf;
    double y_low = inf;
    double y_high = -inf;
    for (const SceneLine& line : scene.lines) {
        for (const QPointF& p : line.points) {
            x_low = std::min(x_low, p.x());
            x_high = std::max(x_high, p.x());
            y_low = std::min(y_low, p.y());
            y_high = std::max(y_high, p.y());
        }
    }
    if (!(x_low <= x_high)) {  // nothing readable to draw
        x_low = 0;
        x_high = 1;
        y_low = 0;
        y_high = 0;
    }
    scene.cycles = {std::floor(x_low), std::max(std::ceil(x_high), std::floor(x_low) + 1)};
    for (const SceneThreshold& t : scene.thresholds) {
        y_high = std::max(y_high, t.value * 1.1);
    }
    if (log) {
        scene.values = {floor, std::max(y_high, floor * 10) * 2};
    } else {
        // Corrected curves start from zero and may dip below it; raw ones start from zero.
        const double lower = std::min(0.0, y_low);
        const double margin = (y_high - lower) * 0.05;
        scene.values = {lower < 0 ? lower - margin : 0.0, y_high + (margin > 0 ? margin : 1.0)};
    }
    return scene;
}

// "S1", "S1, S2, S3", "S1, S2, S3 и ещё 4": the research samples of a scene's title, or its
// controls when it has no research sample.
// `*sample` is set to the exact name when there is one such sample.
QString title_names(const QList<AmplificationCurve>& curves, bool* beside_samples,
                    QString* sample) {
    QStringList samples;
    QStringList controls;
    for (const AmplificationCurve& curve : curves) {
        QStringList& names = is_control_sample(curve.sample) ? controls : samples;
        if (!names.contains(curve.sample)) {
            names.append(curve.sample);
        }
    }
    *beside_samples = !samples.isEmpty() && !controls.isEmpty();
    QStringList names = samples.isEmpty() ? controls : samples;
    if (names.size() == 1) {
        *sample = names.first();
    }
    for (QString& name : names) {
        name = visible_text(name);
    }
    constexpr qsizetype NAMED = 3;
    if (names.size() <= NAMED) {
        return names.join(u", "_s);
    }
    return u"%1 и ещё %2"_s.arg(names.mid(0, NAMED).join(u", "_s)).arg(names.size() - NAMED);
}

}  // namespace

CurveScene curve_scene(const RunCurves& run, const QString& sample,
                       const QList<RemovedWell>& removed, CurveSwitches switches) {
    const QList<AmplificationCurve> curves = curves_of_sample(run, sample);
    if (run.empty() || curves.isEmpty()) {
        CurveScene scene;
        scene.message = sample_message(run, sample);
        return scene;
    }
    CurveScene scene = scene_of(run, curves, removed, switches);
    scene.title = u"%1: %2"_s.arg(CURVES_TITLE, visible_text(sample));
    scene.sample = sample;
    return scene;
}

CurveScene curve_scene(const RunCurves& run, const QStringList& wells,
                       const QList<RemovedWell>& removed, CurveSwitches switches) {
    QSet<QString> wanted;
    for (const QString& well : wells) {
        wanted.insert(well_key(well));
    }
    QList<AmplificationCurve> curves;
    for (const AmplificationCurve& curve : run.curves) {
        if (wanted.contains(well_key(curve.well))) {
            curves.append(curve);
        }
    }
    if (run.empty() || curves.isEmpty()) {
        CurveScene scene;
        scene.message = run.empty()       ? NO_CURVES_TEXT
                        : wells.isEmpty() ? CHOOSE_SAMPLE_TEXT
                                          : NO_WELL_CURVES_TEXT;
        return scene;
    }
    CurveScene scene = scene_of(run, curves, removed, switches);
    bool beside_samples = false;
    const QString names = title_names(curves, &beside_samples, &scene.sample);
    scene.title = beside_samples ? u"%1: %2, %3"_s.arg(CURVES_TITLE, names, WITH_CONTROLS_TITLE)
                                 : u"%1: %2"_s.arg(CURVES_TITLE, names);
    return scene;
}

QList<qsizetype> lines_of_well(const CurveScene& scene, const QString& well) {
    QList<qsizetype> out;
    if (well.isEmpty()) {
        return out;
    }
    const QString key = well_key(well);
    for (qsizetype i = 0; i < scene.lines.size(); ++i) {
        if (scene.lines[i].well == key) {
            out.append(i);
        }
    }
    return out;
}

}  // namespace kt
