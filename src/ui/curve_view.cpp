#include "ui/curve_view.h"

#include <qcustomplot.h>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "model/visible_text.h"
#include "results/written_file.h"
#include "ui/legend_rows.h"
#include "version/version.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

constexpr double CQ_MARK_SIZE = 8.0;
constexpr int PLOT_MINIMUM_WIDTH = 480;
constexpr double KEY_ZOOM_FACTOR = 1.25;  // how much one key press widens the view
constexpr int LEGEND_POINT_SIZE = 9;
const QMargins LEGEND_MARGINS(8, 0, 8, 4);  // the legend's frame clear of the widget's edges
// The entries' spacing kept tight, so that their rows take little of the curves' height.
const QMargins LEGEND_PADDING(7, 2, 7, 2);
const QSize LEGEND_ICON(24, 14);
constexpr int LEGEND_ICON_PADDING = 4;
constexpr int TITLE_POINT_SIZE = 11;
const QColor THRESHOLD_COLOUR(0x40, 0x40, 0x40);

const char* const CURVE_PROPERTY = "ktCurve";  // index into the sample's curves of a line
const char* const MARK_PROPERTY = "ktCqMark";  // index into the sample's curves of a Cq mark
const char* const LINE_PROPERTY = "ktLine";    // index into the scene's lines
const char* const GROUP_PROPERTY = "ktGroup";  // the legend name a graph shows or hides with

constexpr int CAPTION_POINT_SIZE = 9;
const QColor CAPTION_COLOUR(0x30, 0x30, 0x30);
const QMargins CAPTION_MARGINS(8, 4, 8, 4);
constexpr double PDF_MARGIN_MM = 10.0;
constexpr int PDF_RESOLUTION = 96;

// `lines` in a row of their own under the plot for as long as it lives, so that a picture
// carries them and they cover no curve; then the plot as it was.
class PictureCaption {
  public:
    // Each line cut to `width`, so that no name can widen the picture's layout.
    PictureCaption(QCustomPlot* plot, const QStringList& lines, int width) : plot_(plot) {
        if (lines.isEmpty()) {
            return;
        }
        QFont font = plot->font();
        font.setPointSize(CAPTION_POINT_SIZE);
        const QFontMetrics metrics(font);
        QStringList fitted;
        for (const QString& line : lines) {
            fitted.append(metrics.elidedText(
                line, Qt::ElideRight, width - CAPTION_MARGINS.left() - CAPTION_MARGINS.right()));
        }
        text_ = new QCPTextElement(plot, fitted.join(u'\n'), font);
        text_->setTextFlags(Qt::AlignLeft | Qt::AlignVCenter);
        text_->setTextColor(CAPTION_COLOUR);
        text_->setMargins(CAPTION_MARGINS);
        QCPLayoutGrid* top = plot->plotLayout();
        const int row = top->rowCount();
        top->addElement(row, 0, text_);
        top->setRowStretchFactor(row, 0.001);
    }
    ~PictureCaption() {
        if (text_ != nullptr) {
            plot_->plotLayout()->remove(text_);
            plot_->plotLayout()->simplify();
            plot_->replot();
        }
    }
    PictureCaption(const PictureCaption&) = delete;
    PictureCaption& operator=(const PictureCaption&) = delete;

    // The height the row adds: the lines in the caption's font, their margins and the space
    // between the rows.
    int height() const {
        if (text_ == nullptr) {
            return 0;
        }
        const QRect lines =
            QFontMetrics(text_->font()).boundingRect(QRect(), Qt::TextDontClip, text_->text());
        return lines.height() + text_->margins().top() + text_->margins().bottom() +
               plot_->plotLayout()->rowSpacing();
    }

  private:
    QCustomPlot* plot_;
    QCPTextElement* text_ = nullptr;
};

// QCustomPlot raises an exponent to "10³" only when the label writes it with a small "e", but
// a Russian locale writes "1E+03": the label is given the small letter, the rest of the
// number stays as the locale writes it.
template <class Ticker>
class RaisedPowers : public Ticker {
  protected:
    QString getTickLabel(double tick, const QLocale& locale, QChar format, int precision) override {
        QString label = Ticker::getTickLabel(tick, locale, format, precision);
        return label.replace(locale.exponential(), u"e"_s, Qt::CaseInsensitive);
    }
};

// The fluorescence axis's title along an axis `room` pixels high: on one line where it fits,
// else on two broken at a space, the longer line as short as it can be and no line begun with
// a dash (the legend's rows under the curves take some of their height), and cut with an
// ellipsis only where even two lines do not fit.
QString axis_title_along(const QFontMetrics& metrics, const QString& title, int room) {
    if (metrics.horizontalAdvance(title) <= room) {
        return title;
    }
    QString best;
    int best_width = room + 1;
    for (qsizetype at = title.indexOf(u' '); at > 0; at = title.indexOf(u' ', at + 1)) {
        const QString second = title.mid(at + 1);
        if (second.isEmpty() || second.front() == u'\u2212' || second.front() == u'-') {
            continue;
        }
        const QString first = title.left(at);
        const int width =
            std::max(metrics.horizontalAdvance(first), metrics.horizontalAdvance(second));
        if (width < best_width) {
            best = first + u'\n' + second;
            best_width = width;
        }
    }
    return best.isEmpty() ? metrics.elidedText(title, Qt::ElideRight, room) : best;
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
    plot_ = new QCustomPlot(stack_);
    plot_->setObjectName(u"curvesPlot"_s);
    plot_->setMouseTracking(true);
    plot_->installEventFilter(this);
    // A Tab stop of its own, so that the keys below work without a mouse.
    plot_->setFocusPolicy(Qt::StrongFocus);
    plot_->setAccessibleDescription(CURVE_KEYS_TEXT);
    stack_->addWidget(message_);
    stack_->addWidget(plot_);
    layout->addWidget(stack_, 1);

    // The title above the whole width, the plot, and its legend in rows under the cycle axis,
    // so that the curves keep the width.
    QCPLayoutGrid* top = plot_->plotLayout();
    QCPAxisRect* rect = plot_->axisRect();
    top->take(rect);
    top->simplify();
    QFont title_font = font();
    title_font.setPointSize(TITLE_POINT_SIZE);
    title_font.setBold(true);
    title_ = new QCPTextElement(plot_, QString(), title_font);
    top->addElement(0, 0, title_);
    top->addElement(1, 0, rect);
    top->addElement(2, 0, legend_band(plot_->legend, LEGEND_MARGINS));
    top->setRowStretchFactor(0, 0.001);
    top->setRowStretchFactor(2, 0.001);
    QFont legend_font = font();
    legend_font.setPointSize(LEGEND_POINT_SIZE);
    plot_->legend->setFont(legend_font);
    plot_->legend->setMargins(LEGEND_PADDING);
    plot_->legend->setIconSize(LEGEND_ICON);
    plot_->legend->setIconTextPadding(LEGEND_ICON_PADDING);
    plot_->legend->setVisible(true);
    plot_->setAutoAddPlottableToLegend(false);

    // The numbers as every other text of the program: Russian (decimal comma, no group
    // separator in a tick label), whatever the system's locale; powers as 10³.
    QLocale numbers(QLocale::Russian, QLocale::Russia);
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    plot_->setLocale(numbers);
    for (QCPAxis* axis : {plot_->xAxis, plot_->yAxis}) {
        axis->setNumberFormat(u"gb"_s);
        axis->setSubTicks(true);
        axis->grid()->setSubGridVisible(false);
    }
    plot_->xAxis->setLabel(CYCLE_AXIS_TITLE);
    // A rubber band zooms inside the plot area; elsewhere (on the legend) a press is a click,
    // which the plot reports only while no rubber band is armed.
    plot_->setSelectionRectMode(QCP::srmZoom);
    connect(plot_, &QCustomPlot::mousePress, this, [this](QMouseEvent* event) {
        pressed_at_ = event->position().toPoint();
        plot_->setSelectionRectMode(plot_->axisRect()->rect().contains(event->position().toPoint())
                                        ? QCP::srmZoom
                                        : QCP::srmNone);
    });
    plot_->selectionRect()->setPen(QPen(Qt::black, 1, Qt::DashLine));

    // Room for the longest title of the fluorescence axis along it, whatever the scale, and
    // for the lines above and below it (the title, the cycle axis): no more, so that the
    // window fits a 1280 x 720 screen. The legend's rows share that height; the axis's title
    // then takes two lines.
    const QFontMetrics label_metrics(plot_->yAxis->labelFont());
    const int longest = std::max(label_metrics.horizontalAdvance(CORRECTED_AXIS_TITLE),
                                 label_metrics.horizontalAdvance(RAW_AXIS_TITLE));
    plot_->setMinimumSize(PLOT_MINIMUM_WIDTH, longest + 6 * label_metrics.height());

    connect(plot_, &QCustomPlot::beforeReplot, this, &CurveView::fit_title);
    connect(plot_, &QCustomPlot::legendClick, this,
            [this](QCPLegend*, QCPAbstractLegendItem* item, QMouseEvent*) {
                toggle_legend_item(item);
            });
    // A click that is no rubber band names the curve's well.
    connect(plot_, &QCustomPlot::mouseRelease, this, [this](QMouseEvent* event) {
        if (event->button() != Qt::LeftButton ||
            (event->position().toPoint() - pressed_at_).manhattanLength() >
                QApplication::startDragDistance()) {
            return;
        }
        const QString well = well_at(event->position());
        if (!well.isEmpty()) {
            emit wellClicked(well);
        }
    });
    connect(plot_, &QCustomPlot::mouseDoubleClick, this, [this](QMouseEvent* event) {
        if (plot_->axisRect()->rect().contains(event->position().toPoint())) {
            reset_zoom();
        }
    });

    note_ = new QLabel(THRESHOLD_RAW_NOTE, this);
    note_->setObjectName(u"curvesNote"_s);
    note_->setWordWrap(true);
    note_->hide();
    layout->addWidget(note_);

    auto* controls = new QHBoxLayout();
    raw_ = new QCheckBox(RAW_SIGNAL_TEXT, this);
    raw_->setObjectName(u"curvesRawSignal"_s);
    log_scale_ = new QCheckBox(LOG_SCALE_TEXT, this);
    log_scale_->setObjectName(u"curvesLogScale"_s);
    save_ = new QPushButton(u"Сохранить кривые…"_s, this);
    save_->setAutoDefault(true);  // Enter on the focused button saves, as a click does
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

void CurveView::show_run(const RunCurves& curves, const QList<RemovedWell>& removed) {
    hidden_.clear();
    show_sample(curves, {}, removed);
}

void CurveView::show_sample(const RunCurves& curves, const QString& sample,
                            const QList<RemovedWell>& removed) {
    run_ = curves;
    removed_ = removed;
    sample_ = sample;
    wells_.reset();
    redraw();
}

void CurveView::show_wells(const RunCurves& curves, const QStringList& wells,
                           const QList<RemovedWell>& removed) {
    run_ = curves;
    removed_ = removed;
    sample_.clear();
    wells_ = wells;
    redraw();
}

void CurveView::emphasise_well(const QString& well) {
    if (well == emphasised_) {
        return;
    }
    emphasised_ = well;
    apply_emphasis();
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

void CurveView::mark_well(const QString& well) {
    if (well == marked_) {
        return;
    }
    marked_ = well;
    apply_emphasis();
    plot_->replot(QCustomPlot::rpQueuedReplot);
}

void CurveView::apply_emphasis() {
    const QList<qsizetype> wider = lines_of_well(scene_, emphasised_well());
    for (int i = 0; i < plot_->graphCount(); ++i) {
        QCPGraph* graph = plot_->graph(i);
        const QVariant line = graph->property(LINE_PROPERTY);
        if (!line.isValid() || !graph->property(CURVE_PROPERTY).isValid()) {
            continue;
        }
        QPen pen = graph->pen();
        const double width = scene_.lines[line.toInt()].width;
        pen.setWidthF(wider.contains(line.toInt()) ? width * EMPHASIS_WIDTH_FACTOR : width);
        graph->setPen(pen);
    }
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
    const CurveSwitches switches{.raw = raw(), .logarithmic = logarithmic()};
    scene_ = wells_ ? curve_scene(run_, *wells_, removed_, switches)
                    : curve_scene(run_, sample_, removed_, switches);
    const bool enabled = scene_.message.isEmpty();
    raw_->setEnabled(enabled);
    log_scale_->setEnabled(enabled);
    save_->setEnabled(enabled);
    note_->setText(scene_.notes.join(u'\n'));
    note_->setVisible(!scene_.notes.isEmpty());
    if (!enabled) {
        message_->setText(scene_.message);
        stack_->setCurrentWidget(message_);
        return;
    }
    stack_->setCurrentWidget(plot_);

    plot_->yAxis->setLabel(scene_.value_title);
    if (scene_.logarithmic) {
        plot_->yAxis->setScaleType(QCPAxis::stLogarithmic);
        plot_->yAxis->setTicker(QSharedPointer<RaisedPowers<QCPAxisTickerLog>>::create());
        plot_->yAxis->setNumberFormat(u"eb"_s);
        plot_->yAxis->setNumberPrecision(0);
    } else {
        plot_->yAxis->setScaleType(QCPAxis::stLinear);
        plot_->yAxis->setTicker(QSharedPointer<RaisedPowers<QCPAxisTicker>>::create());
        plot_->yAxis->setNumberFormat(u"gb"_s);
        plot_->yAxis->setNumberPrecision(6);
    }
    draw_lines();
    draw_thresholds();
    apply_visibility();
    apply_emphasis();
    reset_zoom();
}

void CurveView::draw_lines() {
    // Group -> the entry the legend lists: a graph without data in the look of the group's first
    // line, so that a line drawn wider for its well does not widen the legend's sample.
    QHash<QString, QCPGraph*> firsts;
    for (qsizetype i = 0; i < scene_.lines.size(); ++i) {
        const SceneLine& line = scene_.lines[i];
        const QColor colour = QColor::fromRgba(line.argb);
        QCPGraph* graph = plot_->addGraph();
        graph->setName(line.group);
        graph->setPen(QPen(colour, line.width, line.dash));
        QVector<double> keys;
        QVector<double> values;
        for (const QPointF& p : line.points) {
            keys.append(p.x());
            values.append(p.y());
        }
        graph->setData(keys, values, true);
        graph->setProperty(CURVE_PROPERTY, int(line.curve));
        graph->setProperty(LINE_PROPERTY, int(i));
        graph->setProperty(GROUP_PROPERTY, line.group);
        switch (line.marks) {
            case PointMark::none:
                break;
            case PointMark::circle:
                graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, 4));
                break;
            case PointMark::triangle:
                graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssTriangle, 6));
                break;
            case PointMark::cross:
                graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCross, 6));
                break;
        }
        if (!firsts.contains(line.group)) {
            QCPGraph* entry = plot_->addGraph();
            entry->setName(line.group);
            entry->setPen(graph->pen());
            entry->setScatterStyle(graph->scatterStyle());
            entry->setProperty(GROUP_PROPERTY, line.group);
            firsts.insert(line.group, entry);
        }
        if (line.cq) {
            QCPGraph* mark = plot_->addGraph();
            mark->setLineStyle(QCPGraph::lsNone);
            mark->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(colour, 2),
                                                  Qt::white, CQ_MARK_SIZE));
            mark->addData(line.cq->x(), line.cq->y());
            mark->setProperty(MARK_PROPERTY, int(line.curve));
            mark->setProperty(LINE_PROPERTY, int(i));
            mark->setProperty(GROUP_PROPERTY, line.group);
        }
    }
    // One legend entry for all the Cq marks, listed last, that shows or hides them.
    QCPGraph* marks = plot_->addGraph();
    marks->setName(CQ_LEGEND_TEXT);
    marks->setLineStyle(QCPGraph::lsNone);
    marks->setScatterStyle(
        QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(Qt::black, 2), Qt::white, CQ_MARK_SIZE));
    marks->setProperty(GROUP_PROPERTY, CQ_LEGEND_TEXT);
    firsts.insert(CQ_LEGEND_TEXT, marks);
    for (const QString& group : scene_.legend) {
        if (QCPGraph* graph = firsts.value(group)) {
            graph->addToLegend();
        }
    }
}

void CurveView::draw_thresholds() {
    for (const SceneThreshold& threshold : scene_.thresholds) {
        auto* line = new QCPItemStraightLine(plot_);
        line->setObjectName(u"threshold"_s);
        line->setPen(QPen(THRESHOLD_COLOUR, 1.5, Qt::DashLine));
        line->point1->setCoords(0, threshold.value);
        line->point2->setCoords(1, threshold.value);
        line->setSelectable(false);
        auto* label = new QCPItemText(plot_);
        label->setObjectName(u"thresholdLabel"_s);
        label->setText(threshold.label);
        label->setColor(THRESHOLD_COLOUR);
        // At the left, above the line: before the rise no curve reaches the threshold.
        label->setPositionAlignment(Qt::AlignLeft | Qt::AlignBottom);
        label->position->setTypeX(QCPItemPosition::ptAxisRectRatio);
        label->position->setTypeY(QCPItemPosition::ptPlotCoords);
        label->position->setCoords(0.01, threshold.value);
        label->setSelectable(false);
    }
}

void CurveView::apply_visibility() {
    const bool marks = !hidden_.contains(CQ_LEGEND_TEXT);
    for (int i = 0; i < plot_->graphCount(); ++i) {
        QCPGraph* graph = plot_->graph(i);
        const bool shown = !hidden_.contains(graph->property(GROUP_PROPERTY).toString());
        // A mark needs both its target's entry and the Cq entry switched on; a curve depends on
        // its own entry alone.
        graph->setVisible(shown && (marks || !graph->property(MARK_PROPERTY).isValid()));
    }
    for (int i = 0; i < plot_->legend->itemCount(); ++i) {
        if (auto* item = qobject_cast<QCPPlottableLegendItem*>(plot_->legend->item(i))) {
            const bool shown =
                !hidden_.contains(item->plottable()->property(GROUP_PROPERTY).toString());
            // The entry of a hidden group is greyed rather than removed, so that it can be clicked
            // to bring the curves back.
            item->setTextColor(shown ? Qt::black : Qt::gray);
        }
    }
}

void CurveView::toggle_legend_item(QCPAbstractLegendItem* item) {
    auto* entry = qobject_cast<QCPPlottableLegendItem*>(item);
    // A click on the legend beside its entries arrives with a null item, for which the cast gives
    // null too.
    if (entry == nullptr) {
        return;
    }
    const QString group = entry->plottable()->property(GROUP_PROPERTY).toString();
    // remove() reports whether the name was there, so one call both shows a hidden group and
    // detects a visible one that is to be hidden.
    if (!hidden_.remove(group)) {
        hidden_.insert(group);
    }
    apply_visibility();
    // The axis ranges are not touched, so a zoomed view stays where it is.
    plot_->replot();
}

bool CurveView::key_command(int key) {
    // The digits hide and show the legend's entries in their order; plus and minus zoom on
    // the middle of the view; 0 and Home show the whole curves again.
    if (key >= Qt::Key_1 && key <= Qt::Key_9) {
        const int n = key - Qt::Key_1;
        if (n < plot_->legend->itemCount()) {
            toggle_legend_item(plot_->legend->item(n));
        }
        return true;
    }
    switch (key) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
        case Qt::Key_Minus: {
            const double factor = key == Qt::Key_Minus ? KEY_ZOOM_FACTOR : 1.0 / KEY_ZOOM_FACTOR;
            plot_->xAxis->scaleRange(factor);
            plot_->yAxis->scaleRange(factor);
            plot_->replot();
            return true;
        }
        case Qt::Key_0:
        case Qt::Key_Home:
            reset_zoom();
            return true;
        default:
            return false;
    }
}

void CurveView::reset_zoom() {
    plot_->xAxis->setRange(scene_.cycles.lower, scene_.cycles.upper);
    plot_->yAxis->setRange(scene_.values.lower, scene_.values.upper);
    plot_->replot();
}

// The title shortened with an ellipsis when a long sample name would not fit the width.
void CurveView::fit_title() {
    const QFontMetrics metrics(title_->font());
    title_->setText(
        metrics.elidedText(scene_.title, Qt::ElideMiddle, std::max(40, plot_->width() - 24)));
    plot_->yAxis->setLabel(axis_title_along(QFontMetrics(plot_->yAxis->labelFont()),
                                            scene_.value_title,
                                            std::max(40, plot_->axisRect()->height())));
}

int CurveView::line_at(const QPointF& pos) const {
    if (stack_->currentWidget() != plot_) {
        return -1;
    }
    const double tolerance = plot_->selectionTolerance();
    for (const char* kind : {MARK_PROPERTY, CURVE_PROPERTY}) {
        double best = tolerance;
        int found = -1;
        for (int i = 0; i < plot_->graphCount(); ++i) {
            QCPGraph* graph = plot_->graph(i);
            const QVariant index =
                graph->property(kind).isValid() ? graph->property(LINE_PROPERTY) : QVariant();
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
            return found;
        }
    }
    return -1;
}

QString CurveView::tooltip_at(const QPointF& pos) const {
    const int line = line_at(pos);
    return line < 0 ? QString() : scene_.lines[line].tooltip;
}

QString CurveView::well_at(const QPointF& pos) const {
    const int line = line_at(pos);
    return line < 0 ? QString() : scene_.lines[line].well;
}

bool CurveView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == plot_ && event->type() == QEvent::KeyPress) {
        return key_command(static_cast<QKeyEvent*>(event)->key());
    }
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

bool CurveView::save_png(const QString& path) {
    const PictureCaption caption(plot_, caption_(), plot_->width());
    return plot_->savePng(path, plot_->width(), plot_->height() + caption.height());
}

bool CurveView::save_pdf(const QString& path) {
    QPdfWriter writer(path);
    writer.setCreator(u"ПО "_s + QString::fromUtf16(PROGRAM_NAME));
    writer.setTitle(scene_.title);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                    QMarginsF(PDF_MARGIN_MM, PDF_MARGIN_MM, PDF_MARGIN_MM, PDF_MARGIN_MM),
                    QPageLayout::Millimeter));
    // Laid out at the screen's resolution, the plot's fonts and pens keep their sizes on paper.
    writer.setResolution(PDF_RESOLUTION);
    const QRect page = writer.pageLayout().paintRectPixels(PDF_RESOLUTION);
    const PictureCaption caption(plot_, caption_(), page.width());
    QCPPainter painter;
    if (!painter.begin(&writer)) {
        return false;
    }
    painter.setMode(QCPPainter::pmVectorized);
    plot_->toPainter(&painter, page.width(), page.height());
    return painter.end() && QFileInfo(path).size() > 0;
}

void CurveView::save_command() {
    const QString path = dialogs_.save_file(SAVE_CURVES_TITLE, save_dir_, SAVE_CURVES_FILTER,
                                            suggest_name_(scene_.sample));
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
