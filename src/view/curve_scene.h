#pragma once
// What the curve view shows of one sample, decided apart from the drawing: a line for each of
// its wells' curves, baseline-corrected unless the raw signal is asked for, with its colour,
// width and dash, its Cq mark and its tooltip; the legend's order; the file's thresholds with
// their labels; the notes under the plot; and the axes' ranges.
//
// Targets have colours of a colour-blind-safe palette that stay the same for every sample of
// a run, the internal control a neutral grey; replicate wells of a target differ by dash.
// Wells the checks removed are thin, grey and half transparent, without a Cq mark, under a
// legend entry of their own. Beside research samples, the PKO's and NTC's curves keep their
// target's colour and carry triangles (PKO) or crosses (NTC) on their points, under one
// legend entry for each control; a scene of controls alone draws them as any sample.

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <optional>

#include "model/load_record.h"
#include "model/run_curves.h"
#include "view/curve_baseline.h"

namespace kt {

inline const QString CURVES_TITLE = QStringLiteral(u"Кривые амплификации");
inline const QString NO_CURVES_TEXT = QStringLiteral(u"Файл не содержит кривых амплификации.");
inline const QString CHOOSE_SAMPLE_TEXT = QStringLiteral(
    u"Выберите образец в таблице или лунки на планшете, чтобы увидеть их кривые амплификации.");
inline const QString NO_WELL_CURVES_TEXT =
    QStringLiteral(u"Для выбранных лунок кривых амплификации нет.");
inline const QString WITH_CONTROLS_TITLE = QStringLiteral(u"с контролями");
inline const QString CORRECTED_AXIS_TITLE = QStringLiteral(u"Флуоресценция \u2212 базовая линия");
inline const QString RAW_AXIS_TITLE = QStringLiteral(u"Флуоресценция (исходный сигнал)");
inline const QString CQ_LEGEND_TEXT = QStringLiteral(u"Cq");
inline const QString REMOVED_LEGEND_TEXT = QStringLiteral(u"Исключены из анализа");
inline const QString THRESHOLD_RAW_NOTE = QStringLiteral(
    u"Порог из файла относится к сигналу за вычетом базовой линии: на исходном сигнале он не "
    u"показан.");

inline const QString INSTRUMENT_BASELINE_NOTE =
    QStringLiteral(u"данные прибора, базовая линия вычтена прибором");
inline const QString UNSTATED_BASELINE_NOTE = QStringLiteral(
    u"данные прибора, базовая линия уже вычтена (в файле это не указано): кривые показаны как "
    u"записаны");

// A hovered well's lines are drawn this much wider.
inline constexpr double EMPHASIS_WIDTH_FACTOR = 2.5;

// The log scale shows the corrected signal clipped at this fraction of the highest value
// shown (three decades), so that the exponential phase is a straight line above the noise.
inline constexpr double LOG_FLOOR_FRACTION = 1e-3;

// How the view is switched: the raw signal in place of the corrected one, a log axis.
struct CurveSwitches {
    bool raw = false;
    bool logarithmic = false;
};

// What is drawn on a line's points: circles where its colour is used a second time,
// triangles on a PKO's and crosses on an NTC's beside research samples.
enum class PointMark { none, circle, triangle, cross };

struct SceneLine {
    qsizetype curve = 0;        // index into the curves shown, in the order read
    QString well;               // its well, as "A1"
    QString group;              // the legend entry that shows and hides it
    quint32 argb = 0xFF000000;  // its colour
    double width = 2.0;
    Qt::PenStyle dash = Qt::SolidLine;
    PointMark marks = PointMark::none;
    QList<QPointF> points;      // as drawn: sorted by cycle, on a log axis clipped at its floor
    std::optional<QPointF> cq;  // its Cq mark, on the line
    QString tooltip;
};

struct SceneThreshold {
    double value = 0;
    QString label;
};

struct AxisRange {
    double lower = 0;
    double upper = 1;

    bool operator==(const AxisRange&) const = default;
};

struct CurveScene {
    QString message;  // shown in place of the plot when not empty
    QString title;
    QString sample;  // the exact name of the one sample shown (controls beside it aside), or empty
    QString value_title;  // the fluorescence axis's title
    bool logarithmic = false;
    QList<SceneLine> lines;
    QStringList legend;                // the groups in the legend's order, CQ_LEGEND_TEXT last
    QList<SceneThreshold> thresholds;  // lowest first
    QStringList notes;                 // under the plot
    AxisRange cycles;                  // the ranges a double click returns to
    AxisRange values;
};

// The scene of `sample`'s curves out of `run`, those of the wells in `removed` (the run's
// removed wells) in the removed look. A run without curves gives NO_CURVES_TEXT as the
// message; no sample (empty), CHOOSE_SAMPLE_TEXT; a sample without curves, a text naming it.
CurveScene curve_scene(const RunCurves& run, const QString& sample,
                       const QList<RemovedWell>& removed, CurveSwitches switches);

// The scene of the curves of `wells` (plate positions; "A01" and "A1" alike), in the order
// the run holds them, titled by their research samples (with WITH_CONTROLS_TITLE when
// controls are drawn beside them). No wells give CHOOSE_SAMPLE_TEXT as the message; wells
// without curves, NO_WELL_CURVES_TEXT.
CurveScene curve_scene(const RunCurves& run, const QStringList& wells,
                       const QList<RemovedWell>& removed, CurveSwitches switches);

// The indexes into `scene.lines` of the lines of `well` (none when empty).
QList<qsizetype> lines_of_well(const CurveScene& scene, const QString& well);

// "линия по циклам 3–17", "уровень по циклам 3–7", "задана прибором": how a curve's
// baseline was taken.
QString baseline_text(const CorrectedCurve& corrected);

// The tooltip of a curve or its Cq mark: the well, with the step that removed it from the
// analysis where one did, its baseline where given, and what was left out of its points.
QString curve_tooltip(const AmplificationCurve& curve,
                      std::optional<RemovingStage> removed_by = std::nullopt,
                      const ReadableCurve& read = {},
                      const std::optional<CorrectedCurve>& corrected = std::nullopt);
// "Порог 504.2", or with the channels that use it, "Порог FAM 504.2": a threshold's label.
QString threshold_label(double threshold, const QStringList& channels = {});

}  // namespace kt
