/*
 * Builds a top-level window that plots control values run by run and lists the rule violations
 * under the plots. Data takes one path: reload() reads the journals into read_, rebuilds the lot
 * chooser and calls refresh(), which filters read_ into history_ and redraws the summary, charts
 * and table from it. A change of lot or period goes straight to refresh(), so it does not read the
 * journals again. A run's index in history_.runs is also its x coordinate in the charts and the
 * link from a violation to its run, so the three must come from the same history_.
 */
#include "ui/qc_chart_window.h"

#include <qcustomplot.h>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTableWidget>
#include <QToolTip>

#include "model/visible_text.h"
#include "qc/lot_number.h"
#include "qc/qc_texts.h"
#include "results/journal.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

const QColor REJECT_COLOUR(0xC6, 0x28, 0x28);
const QColor WARNING_COLOUR(0xE6, 0x8A, 0x00);
const QColor POINT_COLOUR(0x1F, 0x4E, 0x8C);
const QString BEFORE_FIRST_LOT = u"до первой серии"_s;
constexpr int CHART_HEIGHT = 240;

// Adds a graph of discs with no line between them. Graphs added later are painted over earlier
// ones, so the order of calls decides which marker stays visible.
QCPGraph* scatter(QCustomPlot* plot, const QColor& colour, double size) {
    QCPGraph* graph = plot->addGraph();
    graph->setLineStyle(QCPGraph::lsNone);
    graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, colour, colour, size));
    return graph;
}

}  // namespace

// Qt::Window keeps this a separate window even when it has a parent. The two calls the window
// cannot work without get defaults here; show_error gets none, so it must be tested before each
// use.
QcChartWindow::QcChartWindow(QStringList journals, Calls calls, QWidget* parent)
    : QWidget(parent, Qt::Window), journals_(std::move(journals)), calls_(std::move(calls)) {
    setWindowTitle(QC_CHART_WINDOW_TITLE);
    setObjectName(u"qcChartWindow"_s);
    resize(1000, 760);
    if (!calls_.ask_text) {
        calls_.ask_text = [this](const QString& title, const QString& label) {
            bool ok = false;
            const QString text =
                QInputDialog::getText(this, title, label, QLineEdit::Normal, {}, &ok);
            // The flag tells a cancelled dialog from an empty text that was accepted: only the
            // first gives nullopt, the second goes on to the lot number check.
            return ok ? std::optional(text) : std::nullopt;
        };
    }
    if (!calls_.journal) {
        calls_.journal = [](const QJsonObject& entry) { return append_journal(entry); };
    }

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(u"Серия набора:"_s));
    lot_ = new QComboBox;
    lot_->setObjectName(u"lotChooser"_s);
    lot_->setMinimumContentsLength(16);
    bar->addWidget(lot_);
    bar->addSpacing(16);
    whole_period_ = new QCheckBox(u"Весь период"_s);
    whole_period_->setObjectName(u"wholePeriod"_s);
    whole_period_->setChecked(true);
    bar->addWidget(whole_period_);
    bar->addWidget(new QLabel(u"с"_s));
    from_ = new QDateEdit(QDate::currentDate().addMonths(-3));
    from_->setObjectName(u"periodFrom"_s);
    from_->setCalendarPopup(true);
    from_->setDisplayFormat(u"dd.MM.yyyy"_s);
    bar->addWidget(from_);
    bar->addWidget(new QLabel(u"по"_s));
    to_ = new QDateEdit(QDate::currentDate());
    to_->setObjectName(u"periodTo"_s);
    to_->setCalendarPopup(true);
    to_->setDisplayFormat(u"dd.MM.yyyy"_s);
    bar->addWidget(to_);
    bar->addStretch();
    auto* new_lot = new QPushButton(NEW_LOT_TEXT);
    new_lot->setObjectName(u"newLotButton"_s);
    bar->addWidget(new_lot);

    summary_ = new QLabel;
    summary_->setObjectName(u"qcSummary"_s);
    summary_->setWordWrap(true);

    auto* chart_page = new QWidget;
    charts_ = new QVBoxLayout(chart_page);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(chart_page);

    violations_ = new QTableWidget(0, 5);
    violations_->setObjectName(u"violationsTable"_s);
    violations_->setHorizontalHeaderLabels(
        {u"Дата"_s, u"Файл"_s, u"Величина"_s, u"Правило"_s, u"Вид"_s});
    violations_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    violations_->verticalHeader()->hide();
    violations_->horizontalHeader()->setStretchLastSection(true);

    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(scroll);
    split->addWidget(violations_);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    split->setSizes({560, 180});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(summary_);
    layout->addWidget(split, 1);

    const auto period_changed = [this] {
        from_->setEnabled(!whole_period_->isChecked());
        to_->setEnabled(!whole_period_->isChecked());
        refresh();
    };
    // Connected only after the widgets have their starting values, so none of the setup above
    // triggers a refresh().
    connect(whole_period_, &QCheckBox::toggled, this, period_changed);
    connect(from_, &QDateEdit::dateChanged, this, [this] { refresh(); });
    connect(to_, &QDateEdit::dateChanged, this, [this] { refresh(); });
    connect(lot_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    connect(new_lot, &QPushButton::clicked, this, &QcChartWindow::start_new_lot);
    // The box was ticked before its signal was connected, so period_changed has not run and the
    // date fields are disabled by hand to match it.
    from_->setEnabled(false);
    to_->setEnabled(false);
    // Comes last because it uses the chooser, the summary, the chart layout and the table, all of
    // which must exist by now.
    reload();
}

// Finds the plot by the object name that add_chart() gives it from the series key. The search goes
// through all nested children, so the scroll area and boxes in between do not matter.
QCustomPlot* QcChartWindow::chart(const QString& quantity) const {
    return findChild<QCustomPlot*>(u"chart:"_s + quantity);
}

void QcChartWindow::reload() {
    read_ = reader_.read(existing_journals(journals_));
    fill_lots();
    refresh();
}

// Rebuilds the chooser from read_ and keeps the user's choice if that lot is still there. Signals
// are blocked because clearing, adding and selecting would each start a refresh(); reload() does a
// single one afterwards.
void QcChartWindow::fill_lots() {
    const QSignalBlocker block(lot_);
    // Both values must be taken before clear(). The count is needed as well as the data, because
    // empty data is also what the entry for runs before the first lot holds.
    const QString chosen = lot_->currentData().toString();
    const bool had_choice = lot_->count() > 0;
    lot_->clear();
    QStringList lots;
    for (const LotStart& lot : read_.lots) {
        // A lot started more than once is listed once, at the place of its last start: starts A,
        // B, A give the list A, B.
        lots.removeAll(lot.lot);
        lots.prepend(lot.lot);  // the latest first
    }
    const bool runs_before = std::any_of(read_.runs.begin(), read_.runs.end(),
                                         [](const HistoryRun& run) { return run.lot.isEmpty(); });
    for (const QString& lot : lots) {
        // The cleaned text is only for display; the raw lot is kept as item data, and that is what
        // the filter and findData() compare.
        lot_->addItem(visible_text(lot), lot);
    }
    // Also added when there are no lots at all, so the chooser is never empty and index 0 below is
    // valid.
    if (runs_before || lots.isEmpty()) {
        lot_->addItem(BEFORE_FIRST_LOT, QString());
    }
    // With no earlier choice, or one that has gone, the selection falls to index 0, which is the
    // latest lot if there is one.
    const int keep = had_choice ? lot_->findData(chosen) : -1;
    lot_->setCurrentIndex(keep >= 0 ? keep : 0);
}

void QcChartWindow::refresh() {
    // Empty bounds mean no limit on the period; the dates are passed on only when the whole-period
    // box is unticked.
    HistoryFilter filter{
        .lot = lot_->currentData().toString(), .from = std::nullopt, .to = std::nullopt};
    if (!whole_period_->isChecked()) {
        filter.from = from_->date();
        filter.to = to_->date();
    }
    history_ = qc_history(read_, filter);

    // takeAt() hands the layout item to the caller, so both it and its widget are deleted here.
    // The stretch item has no widget, and deleting null does nothing. Deleting at once, not later,
    // means chart() cannot find an old plot and no old mouse handler meets the new history_.
    while (QLayoutItem* item = charts_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QStringList notes{u"Запусков: %1."_s.arg(history_.runs.size())};
    if (read_.loads_without_controls > 0) {
        notes.append(
            u"Загрузок без записанных контролей (до их записи в журнал) пропущено: %1."_s.arg(
                read_.loads_without_controls));
    }
    if (read_.unreadable_lines > 0) {
        notes.append(
            u"Строк журнала, не являющихся записями, пропущено: %1."_s.arg(read_.unreadable_lines));
    }
    for (const QString& journal : read_.unreadable_journals) {
        notes.append(u"Журнал не прочитан: %1."_s.arg(visible_text(journal)));
    }
    summary_->setText(notes.join(u' '));
    for (const QuantitySeries& series : history_.quantities) {
        add_chart(series);
    }
    if (history_.quantities.empty()) {
        charts_->addWidget(
            new QLabel(u"Для выбранной серии и периода нет запусков с записанными контролями."_s));
    }
    charts_->addStretch();
    fill_violations();
}

void QcChartWindow::add_chart(const QuantitySeries& series) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 8);
    // The label is put into rich text, so it is escaped to keep characters such as angle brackets
    // from being read as markup.
    auto* title = new QLabel(u"<b>%1</b>"_s.arg(series.label.toHtmlEscaped()));
    layout->addWidget(title);
    auto* limits = new QLabel(limits_summary(series.limits));
    limits->setObjectName(u"limits:"_s + series.key);
    layout->addWidget(limits);

    auto* plot = new QCustomPlot;
    plot->setObjectName(u"chart:"_s + series.key);
    plot->setMinimumHeight(CHART_HEIGHT);
    QCPGraph* values = plot->addGraph();
    values->setPen(QPen(POINT_COLOUR, 1.2));
    values->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, POINT_COLOUR, Qt::white, 6));
    // These come after the values graph so that their larger discs cover the white circles of the
    // same points.
    QCPGraph* warnings = scatter(plot, WARNING_COLOUR, 8);
    QCPGraph* rejections = scatter(plot, REJECT_COLOUR, 9);
    double low = 0;
    double high = 0;
    bool any = false;
    // Widens the y range to take in v. The first value replaces both ends, so the starting zeros
    // do not pull the axis down to 0.
    const auto extend = [&](double v) {
        low = any ? std::min(low, v) : v;
        high = any ? std::max(high, v) : v;
        any = true;
    };
    for (const HistoryPoint& point : series.points) {
        values->addData(point.run, point.value);
        extend(point.value);
        if (point.rules.empty()) {
            continue;
        }
        (point.rules.rejects() ? rejections : warnings)->addData(point.run, point.value);
        auto* name = new QCPItemText(plot);
        name->position->setCoords(point.run, point.value);
        name->setPositionAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        name->setPadding(QMargins(0, 0, 0, 6));
        name->setText(rule_names(point.rules));
        name->setColor(point.rules.rejects() ? REJECT_COLOUR : WARNING_COLOUR);
    }
    // Without limits there is no mean or SD to draw, and the range then rests on the points alone.
    if (series.limits.source != LimitsSource::none) {
        const struct {
            int k;
            QColor colour;
            Qt::PenStyle style;
        } lines[] = {{0, Qt::black, Qt::SolidLine},      {1, Qt::gray, Qt::DotLine},
                     {-1, Qt::gray, Qt::DotLine},        {2, WARNING_COLOUR, Qt::DashLine},
                     {-2, WARNING_COLOUR, Qt::DashLine}, {3, REJECT_COLOUR, Qt::SolidLine},
                     {-3, REJECT_COLOUR, Qt::SolidLine}};
        for (const auto& line : lines) {
            // With a mean of 25 and an SD of 0.5 the lines run from 23.5 to 26.5. Each one also
            // extends the range, so the 3 SD lines stay in view even when all points lie near the
            // mean.
            const double y = series.limits.mean + line.k * series.limits.sd;
            auto* item = new QCPItemStraightLine(plot);
            item->setObjectName(u"sd%1"_s.arg(line.k));
            // The item is an endless line through two points; equal y values make it horizontal
            // across the whole plot.
            item->point1->setCoords(0, y);
            item->point2->setCoords(1, y);
            item->setPen(QPen(line.colour, 1, line.style));
            extend(y);
        }
    }
    // The floor of 0.5 keeps the range from collapsing when all values are equal: a lone 25
    // without limits gets 24.94 to 25.06.
    const double pad = std::max(high - low, 0.5) * 0.12;
    plot->yAxis->setRange(low - pad, high + pad);
    // Room on the right for the names of the rules the last runs break.
    plot->xAxis->setRange(-0.5, std::max<double>(double(history_.runs.size()) + 0.5, 1.5));
    plot->xAxis->setLabel(u"Запуски по времени"_s);
    QSharedPointer<QCPAxisTickerText> ticker(new QCPAxisTickerText);
    // Thins the date labels: 100 runs give a step of 12 and 9 labels. Below 8 runs the division
    // gives 0, and the minimum of 1 keeps the loop moving.
    const int step = std::max<int>(1, int(history_.runs.size()) / 8);
    for (std::size_t r = 0; r < history_.runs.size(); r += std::size_t(step)) {
        ticker->addTick(double(r), QDateTime::fromMSecsSinceEpoch(history_.runs[r].time_ms)
                                       .toLocalTime()
                                       .toString(u"dd.MM.yy"_s));
    }
    plot->xAxis->setTicker(ticker);
    // Without tracking, move events would arrive only while a button is held down.
    plot->setMouseTracking(true);
    // Shows a tooltip for the run nearest the pointer, so x = 3.4 means run 3. findBegin() gives
    // the first point at or after that run; if the run has no value for this quantity, it lands on
    // a later one, and the key comparison rejects it.
    connect(plot, &QCustomPlot::mouseMove, plot, [this, plot, values](QMouseEvent* event) {
        const double x = plot->xAxis->pixelToCoord(event->position().x());
        const int run = int(std::lround(x));
        if (run < 0 || std::size_t(run) >= history_.runs.size() ||
            values->data()->findBegin(run, false) == values->data()->constEnd() ||
            int(values->data()->findBegin(run, false)->key) != run) {
            QToolTip::hideText();
            return;
        }
        const HistoryRun& r = history_.runs[std::size_t(run)];
        QToolTip::showText(
            event->globalPosition().toPoint(),
            u"%1\n%2\n%3"_s.arg(run_local_time(r), visible_text(QFileInfo(r.file).fileName()),
                                qc_number(values->data()->findBegin(run, false)->value, 2)),
            plot);
    });
    plot->replot();
    layout->addWidget(plot);
    charts_->addWidget(box);
}

void QcChartWindow::fill_violations() {
    violations_->setRowCount(int(history_.violations.size()));
    for (int row = 0; row < int(history_.violations.size()); ++row) {
        const Violation& v = history_.violations[std::size_t(row)];
        const HistoryRun& run = history_.runs[std::size_t(v.run)];
        // A set holding just this rule lets rejects() decide the colour, the same test that
        // colours the chart points.
        RuleSet one;
        one.add(v.rule);
        const QStringList cells = violation_row(history_, v);
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            if (column == 1) {
                item->setToolTip(visible_text(run.file));
            }
            if (one.rejects()) {
                item->setForeground(REJECT_COLOUR);
            }
            // The table takes ownership of the item and deletes the one it replaces, so repeated
            // refreshes need no clearing.
            violations_->setItem(row, column, item);
        }
    }
    violations_->resizeColumnsToContents();
}

// Asks for a number, checks it, journals it and only then updates the window. Cancelling, a
// refused number or a failed journal write each leave the chooser and charts as they were.
void QcChartWindow::start_new_lot() {
    // chopped(1) drops the ellipsis that the button text ends with.
    const std::optional<QString> text =
        calls_.ask_text(NEW_LOT_TEXT.chopped(1), u"Номер новой серии набора:"_s);
    if (!text) {
        return;
    }
    if (const std::optional<QString> refusal = lot_number_refusal(*text)) {
        if (calls_.show_error) {
            calls_.show_error(NEW_LOT_TEXT.chopped(1), u"Серия не записана: %1."_s.arg(*refusal));
        }
        return;
    }
    if (const std::optional<QString> reason = calls_.journal(lot_entry(lot_number(*text)))) {
        if (calls_.show_error) {
            calls_.show_error(NEW_LOT_TEXT.chopped(1), journal_warning(*reason));
        }
        return;
    }
    // An empty chooser makes had_choice false in fill_lots(), which then selects index 0 instead
    // of restoring the previous lot.
    lot_->clear();  // the new lot, being the latest, is chosen
    reload();
}

}  // namespace kt
