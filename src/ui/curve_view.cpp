#include "ui/curve_view.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPainter>
#include <QPushButton>
#include <QScatterSeries>
#include <QStackedWidget>
#include <QSvgGenerator>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "model/target_catalogue.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

constexpr int CURVE_WIDTH = 2;
constexpr qreal CQ_MARKER_SIZE = 9.0;

// FAM targets in blues and purples, one colour each in order of appearance; the internal
// control on VIC in green. Both sets stay readable in grey print.
const QList<QColor> FAM_COLOURS = {QColor(0x1f, 0x4e, 0xb4), QColor(0x7b, 0x2c, 0xbf),
                                   QColor(0x00, 0x86, 0xc3), QColor(0xb0, 0x2e, 0x8c),
                                   QColor(0x3a, 0x3a, 0x8f), QColor(0x4a, 0x90, 0xe2)};
const QColor VIC_COLOUR(0x2e, 0x9d, 0x3a);

// The legend's name of a curve's target: its report label with its channel.
QString legend_name(const AmplificationCurve& curve) {
    const std::optional<QString> key = search_target(curve.target);
    const QString label = key ? targets_names_for_report(*key) : curve.target;
    return u"%1 (%2)"_s.arg(label, curve.dye);
}

// The fluorescence at cycle `x`, read off the curve between its two nearest points.
std::optional<qreal> fluorescence_at(const QList<QPointF>& points, qreal x) {
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QPointF& a = points[i - 1];
        const QPointF& b = points[i];
        if ((a.x() <= x && x <= b.x()) && b.x() > a.x()) {
            return a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x());
        }
    }
    return std::nullopt;
}

}  // namespace

CurveView::CurveView(UiDialogs dialogs, QWidget* parent)
    : QWidget(parent), dialogs_(completed_dialogs(std::move(dialogs), this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    stack_ = new QStackedWidget(this);
    message_ = new QLabel(NO_CURVES_TEXT, stack_);
    message_->setObjectName(u"curvesMessage"_s);
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    chart_view_ = new QChartView(new QChart(), stack_);
    chart_view_->setObjectName(u"curvesChart"_s);
    chart_view_->setRenderHint(QPainter::Antialiasing);
    chart_view_->setMinimumSize(320, 240);
    stack_->addWidget(message_);
    stack_->addWidget(chart_view_);
    layout->addWidget(stack_, 1);

    auto* controls = new QHBoxLayout();
    log_scale_ = new QCheckBox(LOG_SCALE_TEXT, this);
    log_scale_->setObjectName(u"curvesLogScale"_s);
    save_ = new QPushButton(u"Сохранить кривые…"_s, this);
    save_->setObjectName(u"curvesSave"_s);
    controls->addWidget(log_scale_);
    controls->addStretch(1);
    controls->addWidget(save_);
    layout->addLayout(controls);

    connect(log_scale_, &QCheckBox::toggled, this, [this] { redraw(); });
    connect(save_, &QPushButton::clicked, this, &CurveView::save_command);
    redraw();
}

void CurveView::show_sample(const RunCurves& curves, const QString& sample) {
    run_has_curves_ = !curves.empty();
    sample_ = sample;
    curves_ = curves_of_sample(curves, sample);
    redraw();
}

void CurveView::set_logarithmic(bool on) {
    log_scale_->setChecked(on);
}

bool CurveView::logarithmic() const {
    return log_scale_->isChecked();
}

QChart* CurveView::chart() const {
    return chart_view_->chart();
}

QString CurveView::message() const {
    return stack_->currentWidget() == message_ ? message_->text() : QString();
}

void CurveView::redraw() {
    if (!run_has_curves_ || curves_.isEmpty()) {
        message_->setText(
            !run_has_curves_ ? NO_CURVES_TEXT
            : sample_.isEmpty()
                ? CHOOSE_SAMPLE_TEXT
                : u"Для образца \u00AB%1\u00BB кривых амплификации нет."_s.arg(sample_));
        stack_->setCurrentWidget(message_);
        log_scale_->setEnabled(false);
        save_->setEnabled(false);
        return;
    }
    stack_->setCurrentWidget(chart_view_);
    log_scale_->setEnabled(true);
    save_->setEnabled(true);

    // A new chart each time: the view deletes the one it showed.
    auto* chart = new QChart();
    chart->setTitle(u"%1: %2"_s.arg(CURVES_TITLE, sample_));
    chart->legend()->setAlignment(Qt::AlignRight);
    const bool log = logarithmic();

    QAbstractAxis* x_axis = nullptr;
    {
        auto* axis = new QValueAxis();
        axis->setTitleText(u"Цикл"_s);
        axis->setLabelFormat(u"%d"_s);
        x_axis = axis;
    }
    QAbstractAxis* y_axis = nullptr;
    if (log) {
        auto* axis = new QLogValueAxis();
        axis->setBase(10);
        axis->setLabelFormat(u"%g"_s);
        y_axis = axis;
    } else {
        auto* axis = new QValueAxis();
        axis->setLabelFormat(u"%g"_s);
        y_axis = axis;
    }
    y_axis->setTitleText(log ? u"Флуоресценция (лог. шкала)"_s : u"Флуоресценция"_s);
    chart->addAxis(x_axis, Qt::AlignBottom);
    chart->addAxis(y_axis, Qt::AlignLeft);

    QStringList named;  // legend names shown so far: one legend entry per target
    QList<QString> fam_targets;
    qreal x_min = 0, x_max = 1, y_min = 0, y_max = 1;
    bool first = true;
    auto* cq_marks = new QScatterSeries();
    cq_marks->setName(u"Cq"_s);
    cq_marks->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    cq_marks->setMarkerSize(CQ_MARKER_SIZE);
    cq_marks->setColor(Qt::white);
    cq_marks->setBorderColor(Qt::black);

    QList<QLineSeries*> lines;
    for (const AmplificationCurve& curve : curves_) {
        auto* series = new QLineSeries();
        const QString name = legend_name(curve);
        series->setName(name);
        QColor colour = VIC_COLOUR;
        if (curve.dye != VIC) {
            qsizetype index = fam_targets.indexOf(curve.target);
            if (index < 0) {
                index = fam_targets.size();
                fam_targets.append(curve.target);
            }
            colour = FAM_COLOURS[index % FAM_COLOURS.size()];
        }
        QPen pen(colour);
        pen.setWidth(CURVE_WIDTH);
        series->setPen(pen);
        for (const QPointF& p : curve.points) {
            // A logarithmic axis cannot show zero or negative fluorescence.
            if (log && p.y() <= 0) {
                continue;
            }
            series->append(p);
            x_min = first ? p.x() : std::min(x_min, p.x());
            x_max = first ? p.x() : std::max(x_max, p.x());
            y_min = first ? p.y() : std::min(y_min, p.y());
            y_max = first ? p.y() : std::max(y_max, p.y());
            first = false;
        }
        chart->addSeries(series);
        series->attachAxis(x_axis);
        series->attachAxis(y_axis);
        if (curve.cq) {
            const std::optional<qreal> y = fluorescence_at(curve.points, *curve.cq);
            if (y && (!log || *y > 0)) {
                cq_marks->append(*curve.cq, *y);
            }
        }
        lines.append(series);
        const bool repeat = named.contains(name);
        named.append(name);
        const QList<QLegendMarker*> markers = chart->legend()->markers(series);
        for (QLegendMarker* marker : markers) {
            marker->setVisible(!repeat);
        }
    }
    chart->addSeries(cq_marks);
    cq_marks->attachAxis(x_axis);
    cq_marks->attachAxis(y_axis);
    if (cq_marks->count() == 0) {
        for (QLegendMarker* marker : chart->legend()->markers(cq_marks)) {
            marker->setVisible(false);
        }
    }

    auto* cycles = static_cast<QValueAxis*>(x_axis);
    cycles->setRange(std::floor(x_min), std::ceil(x_max));
    cycles->applyNiceNumbers();
    if (log) {
        y_axis->setRange(y_min, y_max * 2);
    } else {
        auto* linear = static_cast<QValueAxis*>(y_axis);
        // Raw fluorescence starts from zero; baseline-corrected data may dip below it.
        const qreal margin = (y_max - y_min) * 0.05;
        linear->setRange(y_min >= 0 ? 0 : y_min - margin, y_max + margin);
        linear->applyNiceNumbers();
    }
    chart_view_->setChart(chart);
}

bool CurveView::save_png(const QString& path) const {
    return chart_view_->grab().save(path, "PNG");
}

bool CurveView::save_svg(const QString& path) const {
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(chart_view_->size());
    svg.setViewBox(chart_view_->rect());
    svg.setTitle(chart()->title());
    QPainter painter;
    if (!painter.begin(&svg)) {
        return false;
    }
    chart_view_->render(&painter);
    return painter.end() && QFileInfo(path).size() > 0;
}

void CurveView::save_command() {
    const QString path = dialogs_.save_file(SAVE_CURVES_TITLE, save_dir_, SAVE_CURVES_FILTER);
    if (path.isEmpty()) {
        return;
    }
    save_dir_ = QFileInfo(path).absolutePath();
    const bool svg = path.endsWith(u".svg"_s, Qt::CaseInsensitive);
    const QString file =
        svg || path.endsWith(u".png"_s, Qt::CaseInsensitive) ? path : path + u".png"_s;
    if (!(svg ? save_svg(file) : save_png(file))) {
        dialogs_.show_error(SAVE_CURVES_TITLE, u"Не удалось записать файл %1"_s.arg(file));
        return;
    }
    emit imageSaved(file);
}

}  // namespace kt
