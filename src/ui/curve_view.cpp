#include "ui/curve_view.h"

#include <qcustomplot.h>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "model/target_catalogue.h"
#include "model/visible_text.h"
#include "results/written_file.h"
#include "ui/plate_view.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

constexpr double CURVE_WIDTH = 2.0;
constexpr double CQ_MARK_SIZE = 8.0;
constexpr int LEGEND_POINT_SIZE = 9;
constexpr int TITLE_POINT_SIZE = 11;

// The Okabe–Ito palette, told apart with every common colour vision deficiency, in the order
// targets take it; yellow last, as it is the faintest on white.
const QList<QColor> TARGET_COLOURS = {QColor(0x00, 0x72, 0xB2), QColor(0xD5, 0x5E, 0x00),
                                      QColor(0x00, 0x9E, 0x73), QColor(0xCC, 0x79, 0xA7),
                                      QColor(0xE6, 0x9F, 0x00), QColor(0x56, 0xB4, 0xE9),
                                      QColor(0x00, 0x00, 0x00), QColor(0xC8, 0xB4, 0x00)};
const QColor IPC_COLOUR(0x8C, 0x8C, 0x8C);
// Wells the checks removed: grey at half opacity, thin and solid, and without a Cq mark, so
// that no replicate of any target looks like them.
const QColor REMOVED_COLOUR(0x80, 0x80, 0x80, 0x80);
constexpr double REMOVED_WIDTH = 1.5;
const QColor THRESHOLD_COLOUR(0x40, 0x40, 0x40);
const QList<Qt::PenStyle> REPLICATE_STYLES = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                              Qt::DashDotLine, Qt::DashDotDotLine};

const char* const CURVE_PROPERTY = "ktCurve";  // index into curves_ of a curve's line
const char* const MARK_PROPERTY = "ktCqMark";  // index into curves_ of a Cq mark
const char* const GROUP_PROPERTY = "ktGroup";  // the legend name a graph shows or hides with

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

// The fluorescence at cycle `x`, read off the curve (sorted by cycle) between its two
// nearest points.
std::optional<double> value_at(const QList<QPointF>& points, double x) {
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QPointF& a = points[i - 1];
        const QPointF& b = points[i];
        if (a.x() <= x && x <= b.x()) {
            return b.x() > a.x() ? a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x()) : a.y();
        }
    }
    return std::nullopt;
}

QString number_text(double value) {
    return QString::number(value, 'g', 6);
}

}  // namespace

QString curve_tooltip(const AmplificationCurve& curve, std::optional<RemovingStage> removed_by,
                      const ReadableCurve& read) {
    QString out = u"Лунка: %1\nОбразец: %2\nМишень: %3\nКанал: %4\nCq: %5"_s.arg(
        visible_text(curve.well), visible_text(curve.sample), target_label(curve), curve.dye,
        curve.cq ? QString::number(*curve.cq, 'f', 2) : u"\u2014"_s);
    if (removed_by) {
        out += u"\nИсключена из анализа на этапе: %1"_s.arg(removing_stage_name(*removed_by));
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
    return channels.isEmpty()
               ? u"Порог %1"_s.arg(number_text(threshold))
               : u"Порог %1 %2"_s.arg(channels.join(u", "_s), number_text(threshold));
}

CurveView::CurveView(UiDialogs dialogs, QWidget* parent)
    : QWidget(parent), dialogs_(completed_dialogs(std::move(dialogs), this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    stack_ = new QStackedWidget(this);
    message_ = new QLabel(NO_CURVES_TEXT, stack_);
    message_->setObjectName(u"curvesMessage"_s);
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    plot_ = new QCustomPlot(stack_);
    plot_->setObjectName(u"curvesPlot"_s);
    plot_->setMouseTracking(true);
    plot_->installEventFilter(this);
    stack_->addWidget(message_);
    stack_->addWidget(plot_);
    layout->addWidget(stack_, 1);

    // The title above the whole width; the plot, with its legend in a column to the right.
    QCPLayoutGrid* top = plot_->plotLayout();
    QCPAxisRect* rect = plot_->axisRect();
    top->take(rect);
    top->simplify();
    QFont title_font = font();
    title_font.setPointSize(TITLE_POINT_SIZE);
    title_font.setBold(true);
    title_ = new QCPTextElement(plot_, QString(), title_font);
    top->addElement(0, 0, title_);
    auto* body = new QCPLayoutGrid();
    top->addElement(1, 0, body);
    top->setRowStretchFactor(0, 0.001);
    body->addElement(0, 0, rect);
    auto* side = new QCPLayoutGrid();
    body->addElement(0, 1, side);
    body->setColumnStretchFactor(1, 0.001);
    side->setMargins(QMargins(4, 8, 8, 4));  // the legend's frame clear of the widget's edge
    rect->insetLayout()->take(plot_->legend);
    side->addElement(0, 0, plot_->legend);
    side->addElement(1, 0, new QCPLayoutElement(plot_));
    side->setRowStretchFactor(0, 0.001);
    QFont legend_font = font();
    legend_font.setPointSize(LEGEND_POINT_SIZE);
    plot_->legend->setFont(legend_font);
    plot_->legend->setVisible(true);
    plot_->setAutoAddPlottableToLegend(false);

    for (QCPAxis* axis : {plot_->xAxis, plot_->yAxis}) {
        axis->setSubTicks(true);
        axis->grid()->setSubGridVisible(false);
    }
    plot_->xAxis->setLabel(CYCLE_AXIS_TITLE);
    // A rubber band zooms inside the plot area; elsewhere (on the legend) a press is a click,
    // which the plot reports only while no rubber band is armed.
    plot_->setSelectionRectMode(QCP::srmZoom);
    connect(plot_, &QCustomPlot::mousePress, this, [this](QMouseEvent* event) {
        plot_->setSelectionRectMode(plot_->axisRect()->rect().contains(event->position().toPoint())
                                        ? QCP::srmZoom
                                        : QCP::srmNone);
    });
    plot_->selectionRect()->setPen(QPen(Qt::black, 1, Qt::DashLine));

    // Room for the longest title of the fluorescence axis along it, whatever the scale.
    const QFontMetrics label_metrics(plot_->yAxis->labelFont());
    const int longest = std::max(label_metrics.horizontalAdvance(CORRECTED_AXIS_TITLE),
                                 label_metrics.horizontalAdvance(RAW_AXIS_TITLE));
    plot_->setMinimumSize(480, longest + 8 * label_metrics.height());

    connect(plot_, &QCustomPlot::beforeReplot, this, &CurveView::fit_title);
    connect(plot_, &QCustomPlot::legendClick, this,
            [this](QCPLegend*, QCPAbstractLegendItem* item, QMouseEvent*) {
                toggle_legend_item(item);
            });
    connect(plot_, &QCustomPlot::mouseDoubleClick, this, [this](QMouseEvent* event) {
        if (plot_->axisRect()->rect().contains(event->position().toPoint())) {
            reset_zoom();
        }
    });

    note_ = new QLabel(THRESHOLD_RAW_NOTE, this);
    note_->setObjectName(u"curvesThresholdNote"_s);
    note_->setWordWrap(true);
    note_->hide();
    layout->addWidget(note_);

    auto* controls = new QHBoxLayout();
    raw_ = new QCheckBox(RAW_SIGNAL_TEXT, this);
    raw_->setObjectName(u"curvesRawSignal"_s);
    log_scale_ = new QCheckBox(LOG_SCALE_TEXT, this);
    log_scale_->setObjectName(u"curvesLogScale"_s);
    save_ = new QPushButton(u"Сохранить кривые…"_s, this);
    save_->setObjectName(u"curvesSave"_s);
    controls->addWidget(raw_);
    controls->addWidget(log_scale_);
    controls->addStretch(1);
    controls->addWidget(save_);
    layout->addLayout(controls);

    connect(raw_, &QCheckBox::toggled, this, [this] { redraw(); });
    connect(log_scale_, &QCheckBox::toggled, this, [this] { redraw(); });
    connect(save_, &QPushButton::clicked, this, &CurveView::save_command);
    redraw();
}

void CurveView::show_sample(const RunCurves& curves, const QString& sample,
                            const QList<RemovedWell>& removed) {
    if (sample != sample_) {
        hidden_.clear();
    }
    run_has_curves_ = !curves.empty();
    sample_ = sample;
    run_targets_ = colour_order(curves);
    curves_ = curves_of_sample(curves, sample);
    readable_.clear();
    corrected_.clear();
    removed_by_.clear();
    for (const AmplificationCurve& curve : curves_) {
        readable_.append(readable_points(curve.points));
        corrected_.append(baseline_corrected(readable_.last().points));
        const auto by = std::find_if(removed.cbegin(), removed.cend(),
                                     [&](const RemovedWell& w) { return w.id == curve.well; });
        removed_by_.append(by == removed.cend() ? std::nullopt
                                                : std::optional<RemovingStage>(by->stage));
    }
    redraw();
}

void CurveView::set_logarithmic(bool on) {
    log_scale_->setChecked(on);
}

bool CurveView::logarithmic() const {
    return log_scale_->isChecked();
}

void CurveView::set_raw(bool on) {
    raw_->setChecked(on);
}

bool CurveView::raw() const {
    return raw_->isChecked();
}

QCustomPlot* CurveView::plot() const {
    return plot_;
}

QString CurveView::message() const {
    return stack_->currentWidget() == message_ ? message_->text() : QString();
}

void CurveView::redraw() {
    plot_->clearPlottables();
    plot_->clearItems();
    plot_->legend->clearItems();
    note_->hide();
    const bool enabled = run_has_curves_ && !curves_.isEmpty();
    raw_->setEnabled(enabled);
    log_scale_->setEnabled(enabled);
    save_->setEnabled(enabled);
    if (!enabled) {
        message_->setText(!run_has_curves_ ? NO_CURVES_TEXT
                          : sample_.isEmpty()
                              ? CHOOSE_SAMPLE_TEXT
                              : u"Для образца \u00AB%1\u00BB кривых амплификации нет."_s.arg(
                                    visible_text(sample_)));
        stack_->setCurrentWidget(message_);
        return;
    }
    stack_->setCurrentWidget(plot_);

    const bool log = logarithmic();
    title_text_ = u"%1: %2"_s.arg(CURVES_TITLE, visible_text(sample_));
    plot_->yAxis->setLabel(raw() ? RAW_AXIS_TITLE : CORRECTED_AXIS_TITLE);
    if (log) {
        plot_->yAxis->setScaleType(QCPAxis::stLogarithmic);
        plot_->yAxis->setTicker(QSharedPointer<QCPAxisTickerLog>::create());
        plot_->yAxis->setNumberFormat(u"eb"_s);
        plot_->yAxis->setNumberPrecision(0);
    } else {
        plot_->yAxis->setScaleType(QCPAxis::stLinear);
        plot_->yAxis->setTicker(QSharedPointer<QCPAxisTicker>::create());
        plot_->yAxis->setNumberFormat(u"g"_s);
        plot_->yAxis->setNumberPrecision(6);
    }

    // The log scale's floor: a fraction of the highest value shown, low enough for the
    // file's thresholds to show too.
    double top = 0.0;
    for (qsizetype i = 0; i < curves_.size(); ++i) {
        for (const QPointF& p : raw() ? readable_[i].points : corrected_[i]) {
            top = std::max(top, p.y());
        }
    }
    double floor = top > 0 ? top * LOG_FLOOR_FRACTION : 1.0;
    // The thresholds stay in view, also above curves that never reach them (an NTC).
    double highest_threshold = 0.0;
    if (!raw()) {
        for (const AmplificationCurve& curve : curves_) {
            if (curve.threshold && *curve.threshold > 0) {
                floor = std::min(floor, *curve.threshold / 2);
                highest_threshold = std::max(highest_threshold, *curve.threshold);
            }
        }
    }
    draw_curves(log, floor);
    draw_thresholds(log);
    apply_visibility();

    plot_->rescaleAxes();
    QCPRange x = plot_->xAxis->range();
    x = QCPRange(std::floor(x.lower), std::ceil(x.upper));
    QCPRange y = plot_->yAxis->range();
    y.upper = std::max(y.upper, highest_threshold * 1.1);
    if (log) {
        y = QCPRange(floor, std::max(y.upper, floor * 10) * 2);
    } else {
        // Corrected curves start from zero and may dip below it; raw ones start from zero.
        const double lower = std::min(0.0, y.lower);
        const double margin = (y.upper - lower) * 0.05;
        y = QCPRange(lower < 0 ? lower - margin : 0.0, y.upper + (margin > 0 ? margin : 1.0));
    }
    home_ = QRectF(QPointF(x.lower, y.lower), QPointF(x.upper, y.upper));
    reset_zoom();
}

void CurveView::draw_curves(bool log, double floor) {
    QHash<QString, int> replicates;  // legend name -> curves drawn so far
    for (qsizetype i = 0; i < curves_.size(); ++i) {
        const AmplificationCurve& curve = curves_[i];
        const bool removed = removed_by_[i].has_value();
        // A removed well counts as no replicate: the wells left keep the styles of their order.
        const QString name = removed ? REMOVED_LEGEND_TEXT : legend_name(curve);
        const int replicate = replicates.value(name);
        replicates[name] = replicate + 1;

        QColor colour = IPC_COLOUR;
        bool dotted_points = false;
        if (!is_ipc(curve)) {
            const qsizetype at = std::max<qsizetype>(0, run_targets_.indexOf(target_key(curve)));
            colour = TARGET_COLOURS[at % TARGET_COLOURS.size()];
            dotted_points = at >= TARGET_COLOURS.size();  // a colour used a second time
        }
        QPen pen(colour, CURVE_WIDTH, REPLICATE_STYLES[replicate % REPLICATE_STYLES.size()]);
        if (removed) {
            pen = QPen(REMOVED_COLOUR, REMOVED_WIDTH, Qt::SolidLine);
            dotted_points = false;
        }

        const QList<QPointF>& points = raw() ? readable_[i].points : corrected_[i];
        QVector<double> keys;
        QVector<double> values;
        for (const QPointF& p : points) {
            keys.append(p.x());
            values.append(log ? std::max(p.y(), floor) : p.y());
        }
        QCPGraph* line = plot_->addGraph();
        line->setName(name);
        line->setPen(pen);
        line->setData(keys, values, true);
        line->setProperty(CURVE_PROPERTY, int(i));
        line->setProperty(GROUP_PROPERTY, name);
        if (dotted_points) {
            line->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, 4));
        }
        if (replicate == 0) {
            line->addToLegend();
        }

        if (curve.cq && !removed) {
            if (const std::optional<double> y = value_at(points, *curve.cq)) {
                QCPGraph* mark = plot_->addGraph();
                mark->setLineStyle(QCPGraph::lsNone);
                mark->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(colour, 2),
                                                      Qt::white, CQ_MARK_SIZE));
                mark->addData(*curve.cq, log ? std::max(*y, floor) : *y);
                mark->setProperty(MARK_PROPERTY, int(i));
                mark->setProperty(GROUP_PROPERTY, name);
            }
        }
    }
    // One legend entry for all the Cq marks, listed last, that shows or hides them.
    QCPGraph* marks = plot_->addGraph();
    marks->setName(CQ_LEGEND_TEXT);
    marks->setLineStyle(QCPGraph::lsNone);
    marks->setScatterStyle(
        QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(Qt::black, 2), Qt::white, CQ_MARK_SIZE));
    marks->setProperty(GROUP_PROPERTY, CQ_LEGEND_TEXT);
    marks->addToLegend();

    // The legend in colour order: the targets, then the internal control, then Cq.
    const auto rank = [this](const QCPAbstractPlottable* p) {
        const QVariant at = p->property(CURVE_PROPERTY);
        if (!at.isValid()) {
            return 2 * run_targets_.size() + 2;
        }
        const AmplificationCurve& curve = curves_[at.toInt()];
        if (removed_by_[at.toInt()]) {
            return 2 * run_targets_.size() + 1;
        }
        return is_ipc(curve) ? 2 * run_targets_.size()
                             : 2 * run_targets_.indexOf(target_key(curve));
    };
    QList<QCPAbstractPlottable*> listed;
    for (int i = 0; i < plot_->legend->itemCount(); ++i) {
        if (auto* item = qobject_cast<QCPPlottableLegendItem*>(plot_->legend->item(i))) {
            listed.append(item->plottable());
        }
    }
    std::stable_sort(listed.begin(), listed.end(),
                     [&](const QCPAbstractPlottable* a, const QCPAbstractPlottable* b) {
                         return rank(a) < rank(b);
                     });
    plot_->legend->clearItems();
    for (QCPAbstractPlottable* p : listed) {
        p->addToLegend();
    }
}

void CurveView::draw_thresholds(bool log) {
    QList<double> values;
    QHash<double, QStringList> channels;  // threshold -> the channels whose curves use it
    for (const AmplificationCurve& curve : curves_) {
        if (curve.threshold && (!log || *curve.threshold > 0)) {
            if (!values.contains(*curve.threshold)) {
                values.append(*curve.threshold);
            }
            QStringList& of = channels[*curve.threshold];
            if (!of.contains(curve.dye)) {
                of.append(curve.dye);
            }
        }
    }
    // The file's threshold applies to the baseline-corrected signal, as instruments set it:
    // on the raw signal a note says why it is missing.
    if (raw()) {
        note_->setVisible(!values.isEmpty());
        return;
    }
    std::sort(values.begin(), values.end());
    for (double value : values) {
        auto* line = new QCPItemStraightLine(plot_);
        line->setObjectName(u"threshold"_s);
        line->setPen(QPen(THRESHOLD_COLOUR, 1.5, Qt::DashLine));
        line->point1->setCoords(0, value);
        line->point2->setCoords(1, value);
        line->setSelectable(false);
        auto* label = new QCPItemText(plot_);
        label->setObjectName(u"thresholdLabel"_s);
        // One threshold for every curve needs no channel; several are told apart by theirs.
        label->setText(
            threshold_label(value, values.size() > 1 ? channels.value(value) : QStringList()));
        label->setColor(THRESHOLD_COLOUR);
        // At the left, above the line: before the rise no curve reaches the threshold.
        label->setPositionAlignment(Qt::AlignLeft | Qt::AlignBottom);
        label->position->setTypeX(QCPItemPosition::ptAxisRectRatio);
        label->position->setTypeY(QCPItemPosition::ptPlotCoords);
        label->position->setCoords(0.01, value);
        label->setSelectable(false);
    }
}

void CurveView::apply_visibility() {
    const bool marks = !hidden_.contains(CQ_LEGEND_TEXT);
    for (int i = 0; i < plot_->graphCount(); ++i) {
        QCPGraph* graph = plot_->graph(i);
        const bool shown = !hidden_.contains(graph->property(GROUP_PROPERTY).toString());
        graph->setVisible(shown && (marks || !graph->property(MARK_PROPERTY).isValid()));
    }
    for (int i = 0; i < plot_->legend->itemCount(); ++i) {
        if (auto* item = qobject_cast<QCPPlottableLegendItem*>(plot_->legend->item(i))) {
            const bool shown =
                !hidden_.contains(item->plottable()->property(GROUP_PROPERTY).toString());
            item->setTextColor(shown ? Qt::black : Qt::gray);
        }
    }
}

void CurveView::toggle_legend_item(QCPAbstractLegendItem* item) {
    auto* entry = qobject_cast<QCPPlottableLegendItem*>(item);
    if (entry == nullptr) {
        return;
    }
    const QString group = entry->plottable()->property(GROUP_PROPERTY).toString();
    if (!hidden_.remove(group)) {
        hidden_.insert(group);
    }
    apply_visibility();
    plot_->replot();
}

void CurveView::reset_zoom() {
    plot_->xAxis->setRange(home_.left(), home_.right());
    plot_->yAxis->setRange(home_.top(), home_.bottom());
    plot_->replot();
}

// The title shortened with an ellipsis when a long sample name would not fit the width.
void CurveView::fit_title() {
    const QFontMetrics metrics(title_->font());
    title_->setText(
        metrics.elidedText(title_text_, Qt::ElideMiddle, std::max(40, plot_->width() - 24)));
}

QString CurveView::tooltip_at(const QPointF& pos) const {
    const double tolerance = plot_->selectionTolerance();
    for (const char* kind : {MARK_PROPERTY, CURVE_PROPERTY}) {
        double best = tolerance;
        int found = -1;
        for (int i = 0; i < plot_->graphCount(); ++i) {
            QCPGraph* graph = plot_->graph(i);
            const QVariant index = graph->property(kind);
            if (!index.isValid() || !graph->realVisibility()) {
                continue;
            }
            const double distance = graph->selectTest(pos, false);
            if (distance >= 0 && distance <= best) {
                best = distance;
                found = index.toInt();
            }
        }
        if (found >= 0) {
            return curve_tooltip(curves_[found], removed_by_[found], readable_[found]);
        }
    }
    return {};
}

bool CurveView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == plot_ && event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = tooltip_at(help->pos());
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, plot_);
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool CurveView::save_png(const QString& path) const {
    return plot_->savePng(path);
}

bool CurveView::save_pdf(const QString& path) const {
    return plot_->savePdf(path, 0, 0, QCP::epAllowCosmetic, u"ПО Kestrin Tolvane"_s, title_text_) &&
           QFileInfo(path).size() > 0;
}

void CurveView::save_command() {
    const QString path = dialogs_.save_file(SAVE_CURVES_TITLE, save_dir_, SAVE_CURVES_FILTER);
    if (path.isEmpty()) {
        return;
    }
    save_dir_ = QFileInfo(path).absolutePath();
    // A name without one of the two types is saved as the first, PNG.
    const QString file = with_extension(path, SAVE_CURVES_FILTER);
    const bool pdf = file.endsWith(u".pdf"_s, Qt::CaseInsensitive);
    // The plot writes its pictures only to a path: drawn in a folder of the program's own,
    // then written where the user asked as every other file of the program is.
    const QTemporaryDir scratch;
    const QString drawn = scratch.filePath(pdf ? u"curves.pdf"_s : u"curves.png"_s);
    QFile picture(drawn);
    if (!scratch.isValid() || !(pdf ? save_pdf(drawn) : save_png(drawn)) ||
        !picture.open(QIODevice::ReadOnly)) {
        dialogs_.show_error(SAVE_CURVES_TITLE,
                            save_failure_text(file, u"не удалось нарисовать кривые"_s));
        return;
    }
    if (const std::optional<QString> reason = write_file_(file, picture.readAll())) {
        dialogs_.show_error(SAVE_CURVES_TITLE, save_failure_text(file, *reason));
        return;
    }
    emit imageSaved(file);
}

}  // namespace kt
