// The curve scene: which lines a sample's curves give, their colours, dashes and Cq marks, the
// legend's order, the thresholds and their labels, the notes, the messages in place of the
// plot and the axes' ranges, built from made-up curves without a window.

#include "view/curve_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/target_catalogue.h"
#include "support/rdml_fixture.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

constexpr quint32 BLUE = 0xFF0072B2;    // the first target's colour
constexpr quint32 ORANGE = 0xFFD55E00;  // the second's
constexpr quint32 GREY = 0xFF8C8C8C;    // the internal control's
constexpr quint32 REMOVED = 0x80808080;

AmplificationCurve curve(const QString& well, const QString& sample, const QString& target,
                         const QString& dye, std::optional<double> cq,
                         std::optional<double> threshold = std::nullopt) {
    AmplificationCurve out{well, sample, target, dye, cq, threshold, {}, {}};
    for (int cycle = 1; cycle <= 40; ++cycle) {
        out.points.append(QPointF(cycle, test::fixture_fluorescence(cycle, cq)));
    }
    return out;
}

// S1 on O (A1, B1) and KRAS ex2 (C1, D1), each well also on the internal control; S2 on
// KRAS ex2 only; an NTC that never rises on FAM.
RunCurves plate(std::optional<double> fam_threshold = std::nullopt,
                std::optional<double> vic_threshold = std::nullopt) {
    RunCurves run;
    const struct {
        const char* well;
        const char* sample;
        const char* target;
        std::optional<double> cq;
    } wells[] = {{"A1", "S1", "O", 25.0},        {"B1", "S1", "O", 25.2},
                 {"C1", "S1", "KRAS ex2", 28.0}, {"D1", "S1", "KRAS ex2", 28.3},
                 {"E1", "S2", "KRAS ex2", 30.0}, {"F1", "NTC", "KRAS ex2", std::nullopt}};
    for (const auto& w : wells) {
        run.curves.append(curve(QString::fromLatin1(w.well), QString::fromLatin1(w.sample),
                                QString::fromLatin1(w.target), FAM, w.cq, fam_threshold));
        run.curves.append(curve(QString::fromLatin1(w.well), QString::fromLatin1(w.sample),
                                u"IPC"_s, VIC, 26.0, vic_threshold));
    }
    return run;
}

const QString KRAS = targets_names_for_report(KRASEXON2C1213) + u" (FAM)"_s;

// Verifies: REQ-WIN-004
TEST(CurveScene, LinesColoursDashesAndMarks) {
    const QList<RemovedWell> removed{{u"B1"_s, RemovingStage::check_wells_ipc}};
    const struct {
        const char* name;
        QString sample;
        QList<RemovedWell> removed;
        // Per line, in the sample's order: group, colour, dash, whether it has a Cq mark.
        QList<std::tuple<QString, quint32, Qt::PenStyle, bool>> lines;
        QStringList legend;
    } cases[] = {
        {"every well analysed",
         u"S1"_s,
         {},
         {{u"O (FAM)"_s, BLUE, Qt::SolidLine, true},
          {u"IPC (VIC)"_s, GREY, Qt::SolidLine, true},
          {u"O (FAM)"_s, BLUE, Qt::DashLine, true},
          {u"IPC (VIC)"_s, GREY, Qt::DashLine, true},
          {KRAS, ORANGE, Qt::SolidLine, true},
          {u"IPC (VIC)"_s, GREY, Qt::DotLine, true},
          {KRAS, ORANGE, Qt::DashLine, true},
          {u"IPC (VIC)"_s, GREY, Qt::DashDotLine, true}},
         {u"O (FAM)"_s, KRAS, u"IPC (VIC)"_s, CQ_LEGEND_TEXT}},
        // B1 removed: its two curves in the removed look without marks; the wells left keep
        // the dashes of their order, so no replicate looks removed or the other way round.
        {"a removed well",
         u"S1"_s,
         removed,
         {{u"O (FAM)"_s, BLUE, Qt::SolidLine, true},
          {u"IPC (VIC)"_s, GREY, Qt::SolidLine, true},
          {REMOVED_LEGEND_TEXT, REMOVED, Qt::SolidLine, false},
          {REMOVED_LEGEND_TEXT, REMOVED, Qt::SolidLine, false},
          {KRAS, ORANGE, Qt::SolidLine, true},
          {u"IPC (VIC)"_s, GREY, Qt::DashLine, true},
          {KRAS, ORANGE, Qt::DashLine, true},
          {u"IPC (VIC)"_s, GREY, Qt::DotLine, true}},
         {u"O (FAM)"_s, KRAS, u"IPC (VIC)"_s, REMOVED_LEGEND_TEXT, CQ_LEGEND_TEXT}},
        // S2 has no O wells: KRAS keeps the colour the run gives it.
        {"colours by the run's targets",
         u"S2"_s,
         removed,
         {{KRAS, ORANGE, Qt::SolidLine, true}, {u"IPC (VIC)"_s, GREY, Qt::SolidLine, true}},
         {KRAS, u"IPC (VIC)"_s, CQ_LEGEND_TEXT}},
        {"no Cq, no mark",
         u"NTC"_s,
         {},
         {{KRAS, ORANGE, Qt::SolidLine, false}, {u"IPC (VIC)"_s, GREY, Qt::SolidLine, true}},
         {KRAS, u"IPC (VIC)"_s, CQ_LEGEND_TEXT}},
    };
    const RunCurves run = plate();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CurveScene scene = curve_scene(run, c.sample, c.removed, {});
        EXPECT_TRUE(scene.message.isEmpty());
        EXPECT_EQ(scene.title, u"Кривые амплификации: "_s + c.sample);
        ASSERT_EQ(scene.lines.size(), c.lines.size());
        for (qsizetype i = 0; i < scene.lines.size(); ++i) {
            const SceneLine& line = scene.lines[i];
            const auto& [group, argb, dash, marked] = c.lines[i];
            EXPECT_EQ(line.curve, i);
            EXPECT_EQ(line.group, group) << i;
            EXPECT_EQ(line.argb, argb) << i;
            EXPECT_EQ(line.dash, dash) << i;
            EXPECT_EQ(line.cq.has_value(), marked) << i;
            EXPECT_EQ(line.width, argb == REMOVED ? 1.5 : 2.0) << i;
            EXPECT_EQ(line.points.size(), 40);
            EXPECT_EQ(line.tooltip.contains(u"Исключена из анализа на этапе: проверка внутреннего "
                                            u"контроля (IPC)"_s),
                      argb == REMOVED)
                << i;
        }
        EXPECT_EQ(scene.legend, c.legend);
    }

    // A mark sits on its corrected line at its Cq, where the made-up curve meets its
    // threshold above the baseline.
    const CurveScene s1 = curve_scene(run, u"S1"_s, {}, {});
    EXPECT_EQ(s1.lines[0].cq->x(), 25.0);
    EXPECT_NEAR(s1.lines[0].cq->y(), test::FIXTURE_THRESHOLD, 0.15 * test::FIXTURE_THRESHOLD);
}

// Wells chosen on the plate: exactly their curves, whichever way the file wrote the well; the
// NTC beside a research sample in its target's colour with crosses, under entries of its own;
// an NTC alone as any sample.
// Verifies: REQ-WIN-004
TEST(CurveScene, ChosenWellsWithTheControlsToldApart) {
    const RunCurves run = plate();
    const CurveScene mixed = curve_scene(run, QStringList{u"C01"_s, u"F1"_s}, {}, {});
    EXPECT_TRUE(mixed.message.isEmpty());
    EXPECT_EQ(mixed.title, u"Кривые амплификации: S1, с контролями"_s);
    EXPECT_EQ(mixed.sample, u"S1"_s);  // what a saved picture is named after
    const QList<std::tuple<QString, QString, quint32, PointMark>> lines{
        {u"C1"_s, KRAS, ORANGE, PointMark::none},
        {u"C1"_s, u"IPC (VIC)"_s, GREY, PointMark::none},
        // One entry for the control, whatever the target.
        {u"F1"_s, SAMPLE_NTC, ORANGE, PointMark::cross},
        {u"F1"_s, SAMPLE_NTC, GREY, PointMark::cross}};
    ASSERT_EQ(mixed.lines.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto& [well, group, argb, marks] = lines[i];
        EXPECT_EQ(mixed.lines[i].well, well) << i;
        EXPECT_EQ(mixed.lines[i].group, group) << i;
        EXPECT_EQ(mixed.lines[i].argb, argb) << i;
        EXPECT_EQ(mixed.lines[i].marks, marks) << i;
    }
    EXPECT_EQ(mixed.legend, (QStringList{KRAS, u"IPC (VIC)"_s, SAMPLE_NTC, CQ_LEGEND_TEXT}));
    EXPECT_EQ(lines_of_well(mixed, u"F01"_s), (QList<qsizetype>{2, 3}));
    EXPECT_TRUE(lines_of_well(mixed, {}).isEmpty());

    const CurveScene alone = curve_scene(run, QStringList{u"F1"_s}, {}, {});
    EXPECT_EQ(alone.title, u"Кривые амплификации: NTC"_s);
    ASSERT_EQ(alone.lines.size(), 2);
    EXPECT_EQ(alone.lines[0].group, KRAS);
    EXPECT_EQ(alone.lines[0].marks, PointMark::none);

    // Several samples are named in the title, four and more by the first three.
    const CurveScene two = curve_scene(run, QStringList{u"A1"_s, u"E1"_s}, {}, {});
    EXPECT_EQ(two.title, u"Кривые амплификации: S1, S2"_s);
    EXPECT_TRUE(two.sample.isEmpty());
    RunCurves many;
    for (int i = 1; i <= 5; ++i) {
        many.curves.append(curve(u"A%1"_s.arg(i), u"S%1"_s.arg(i), u"O"_s, FAM, 25.0));
    }
    EXPECT_EQ(
        curve_scene(many, QStringList{u"A1"_s, u"A2"_s, u"A3"_s, u"A4"_s, u"A5"_s}, {}, {}).title,
        u"Кривые амплификации: S1, S2, S3 и ещё 2"_s);

    EXPECT_EQ(curve_scene(run, QStringList{}, {}, {}).message, CHOOSE_SAMPLE_TEXT);
    EXPECT_EQ(curve_scene(run, QStringList{u"H12"_s}, {}, {}).message, NO_WELL_CURVES_TEXT);
    EXPECT_EQ(curve_scene(RunCurves{}, QStringList{u"A1"_s}, {}, {}).message, NO_CURVES_TEXT);
}
// Verifies: REQ-WIN-004
TEST(CurveScene, ThresholdsAndNotes) {
    const struct {
        const char* name;
        std::optional<double> fam, vic;
        CurveSwitches switches;
        QList<double> values;
        QStringList labels;
        QStringList notes;
    } cases[] = {
        {"none in the file", std::nullopt, std::nullopt, {}, {}, {}, {}},
        {"one for the run", 500.0, 500.0, {}, {500.0}, {u"Порог 500"_s}, {}},
        {"one per channel",
         500.0,
         250.0,
         {},
         {250.0, 500.0},
         {u"Порог VIC 250"_s, u"Порог FAM 500"_s},
         {}},
        {"only FAM's", 504.5, std::nullopt, {}, {504.5}, {u"Порог 504,5"_s}, {}},
        {"on the log axis",
         500.0,
         250.0,
         {.logarithmic = true},
         {250.0, 500.0},
         {u"Порог VIC 250"_s, u"Порог FAM 500"_s},
         {}},
        {"a threshold of zero has no place on a log axis",
         0.0,
         250.0,
         {.logarithmic = true},
         {250.0},
         {u"Порог 250"_s},
         {}},
        {"the raw signal", 500.0, 250.0, {.raw = true}, {}, {}, {THRESHOLD_RAW_NOTE}},
        {"the raw signal, no threshold", std::nullopt, std::nullopt, {.raw = true}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CurveScene scene = curve_scene(plate(c.fam, c.vic), u"S1"_s, {}, c.switches);
        QList<double> values;
        QStringList labels;
        for (const SceneThreshold& t : scene.thresholds) {
            values.append(t.value);
            labels.append(t.label);
        }
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(scene.notes, c.notes);
        EXPECT_EQ(scene.value_title, c.switches.raw ? RAW_AXIS_TITLE : CORRECTED_AXIS_TITLE);
        EXPECT_EQ(scene.logarithmic, c.switches.logarithmic);
    }
}

// Verifies: REQ-WIN-004
TEST(CurveScene, MessagesInPlaceOfThePlot) {
    const struct {
        const char* name;
        RunCurves run;
        QString sample;
        QString message;
    } cases[] = {
        {"a run without curves", {}, u"S1"_s, NO_CURVES_TEXT},
        {"no sample chosen", plate(), {}, CHOOSE_SAMPLE_TEXT},
        {"a sample without curves", plate(), u"S9"_s,
         u"Для образца \u00ABS9\u00BB кривых амплификации нет."_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CurveScene scene = curve_scene(c.run, c.sample, {}, {});
        EXPECT_EQ(scene.message, c.message);
        EXPECT_TRUE(scene.lines.isEmpty());
    }
}

// The ranges hold what is drawn: whole cycles, zero at the bottom unless a curve dips below
// it, the threshold in view above an NTC, the log axis from its floor; unreadable points,
// repeated cycles and absurd values are neither drawn nor move the axes.
// Verifies: REQ-WIN-004
TEST(CurveScene, RangesFollowWhatIsDrawn) {
    const RunCurves run = plate(504.5);
    const CurveScene linear = curve_scene(run, u"S1"_s, {}, {});
    double top = 0;
    for (const SceneLine& line : linear.lines) {
        for (const QPointF& p : line.points) {
            top = std::max(top, p.y());
        }
    }
    EXPECT_EQ(linear.cycles, (AxisRange{1, 40}));
    EXPECT_LT(linear.values.lower, 0);           // the corrected noise dips below zero
    EXPECT_GT(linear.values.lower, -0.1 * top);  // a margin of 5 % below the lowest point
    EXPECT_GT(linear.values.upper, top);
    EXPECT_LT(linear.values.upper, 1.1 * top);

    const CurveScene ntc = curve_scene(run, u"NTC"_s, {}, {});
    EXPECT_GT(ntc.values.upper, 504.5);  // the IPC rises; its threshold is FAM's
    const CurveScene ntc_fam =
        curve_scene(RunCurves{{curve(u"F1"_s, u"NTC"_s, u"KRAS ex2"_s, FAM, std::nullopt, 504.5)}},
                    u"NTC"_s, {}, {});
    EXPECT_GT(ntc_fam.values.upper, 504.5);
    EXPECT_LT(ntc_fam.values.upper, 2 * 504.5);

    const CurveScene log = curve_scene(run, u"S1"_s, {}, {.logarithmic = true});
    EXPECT_NEAR(log.values.lower, top * LOG_FLOOR_FRACTION, 1e-9 * top);
    for (const SceneLine& line : log.lines) {
        for (const QPointF& p : line.points) {
            EXPECT_GE(p.y(), log.values.lower);
        }
    }

    RunCurves messy = run;
    for (AmplificationCurve& c : messy.curves) {
        QList<QPointF> points;
        for (const QPointF& p : c.points) {
            points.append(p);
            points.append(QPointF(p.x(), p.y() - 1800));
        }
        points.append(QPointF(41, 1e250));
        points.append(QPointF(1e13, 5));
        points.append(QPointF(42, std::numeric_limits<double>::quiet_NaN()));
        c.points = points;
    }
    const CurveScene cleaned = curve_scene(messy, u"S1"_s, {}, {});
    EXPECT_EQ(cleaned.cycles, linear.cycles);
    EXPECT_EQ(cleaned.values, linear.values);
    for (qsizetype i = 0; i < cleaned.lines.size(); ++i) {
        EXPECT_EQ(cleaned.lines[i].points, linear.lines[i].points);
        EXPECT_TRUE(cleaned.lines[i].tooltip.endsWith(
            u"\nПовторные показания циклов не показаны: 40 (показано первое показание цикла)"
            u"\nНечитаемые точки не показаны: 3"_s));
    }

    // Nothing readable at all: still a plot with ranges, and no line points.
    RunCurves unreadable{{curve(u"A1"_s, u"S1"_s, u"O"_s, FAM, 25.0)}};
    for (QPointF& p : unreadable.curves[0].points) {
        p.setY(std::numeric_limits<double>::infinity());
    }
    const CurveScene empty = curve_scene(unreadable, u"S1"_s, {}, {});
    EXPECT_TRUE(empty.message.isEmpty());
    EXPECT_TRUE(empty.lines[0].points.isEmpty());
    EXPECT_FALSE(empty.lines[0].cq);
    EXPECT_LT(empty.cycles.lower, empty.cycles.upper);
    EXPECT_LT(empty.values.lower, empty.values.upper);
}

// Curves the instrument corrected are drawn as given, with a note under the axis; so are
// curves corrected without the file saying so. Each tooltip says how its baseline was taken.
// Verifies: REQ-WIN-004
TEST(CurveScene, BaselineKindsInTooltipsAndNotes) {
    RunCurves stated = plate();
    RunCurves unstated = plate();
    for (qsizetype i = 0; i < stated.curves.size(); ++i) {
        stated.curves[i].background = u"Baseline Subtracted Curve Fit"_s;
        for (QPointF& p : unstated.curves[i].points) {
            p.setY(p.y() - 100.0);  // the made-up baseline of 100 taken off
        }
    }
    const struct {
        const char* name;
        RunCurves run;
        CurveSwitches switches;
        QStringList notes;
        QString baseline;  // the tooltip's last line, of the first curve
    } cases[] = {
        {"fitted", plate(), {}, {}, u"Базовая линия: линия по циклам 3\u2013"_s},
        {"stated by the file",
         stated,
         {},
         {INSTRUMENT_BASELINE_NOTE},
         u"Базовая линия: задана прибором"_s},
        {"stated, on a log axis",
         stated,
         {.logarithmic = true},
         {INSTRUMENT_BASELINE_NOTE},
         u"Базовая линия: задана прибором"_s},
        {"corrected, not stated",
         unstated,
         {},
         {UNSTATED_BASELINE_NOTE},
         u"Базовая линия: уже вычтена в данных файла"_s},
        {"the raw signal", stated, {.raw = true}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CurveScene scene = curve_scene(c.run, u"S1"_s, {}, c.switches);
        EXPECT_EQ(scene.notes, c.notes);
        const QString tip = scene.lines[0].tooltip;
        if (c.baseline.isEmpty()) {
            EXPECT_FALSE(tip.contains(u"Базовая линия"_s)) << tip.toStdString();
        } else {
            EXPECT_TRUE(tip.section(u'\n', -1).startsWith(c.baseline)) << tip.toStdString();
        }
    }
    // Drawn as given: the file's points, untouched.
    const CurveScene given = curve_scene(stated, u"S1"_s, {}, {});
    EXPECT_EQ(given.lines[0].points, curves_of_sample(stated, u"S1")[0].points);

    const struct {
        CorrectedCurve curve;
        QString text;
    } texts[] = {
        {{{}, BaselineKind::line, 3, 17}, u"линия по циклам 3\u201317"_s},
        {{{}, BaselineKind::level, 3, 7}, u"уровень по циклам 3\u20137"_s},
        {{{}, BaselineKind::instrument, 0, 0}, u"задана прибором"_s},
    };
    for (const auto& t : texts) {
        EXPECT_EQ(baseline_text(t.curve), t.text);
    }
}

}  // namespace
}  // namespace kt
