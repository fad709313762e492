#include "ui/results_window.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "codes/result_codes.h"
#include "model/visible_text.h"
#include "ui/dropped_file.h"
#include "ui/highlight_frame.h"
#include "ui/plate_view.h"
#include "ui/result_grid_model.h"
#include "ui/run_chooser.h"
#include "ui/status_line.h"
#include "ui/well_table_view.h"
#include "ui/window_geometry.h"
#include "view/name_match.h"
#include "view/row_count.h"
#include "view/run_failure.h"
#include "view/well_selection.h"
#include "view/well_table.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// The size the window opens at where the screen has room for it.
constexpr QSize WINDOW_SIZE(1200, 820);
// A few rows of the grid stay in view however small the window is made.
constexpr int GRID_MINIMUM_HEIGHT = 96;
constexpr int FILTER_MINIMUM_WIDTH = 180;
constexpr int FIELD_WIDTH = 200;
constexpr int OUTER_MARGIN = 6;
constexpr int SAMPLE_COLUMN_WIDTH = 170;
constexpr int ROW_PADDING = 8;  // pixels above and below a row's lines together

QPushButton* command_button(const QString& text, const QString& name, QWidget* parent,
                            QHBoxLayout* row) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // Enter on the focused button runs its command, as a click does.
    button->setAutoDefault(true);
    row->addWidget(button);
    return button;
}

// Lets through the rows whose sample name contains the typed text, whatever the letter case
// and whichever alphabet look-alike letters are typed or written in.
class NameFilter : public QSortFilterProxyModel {
  public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // Folds the typed text once here instead of once per row, then makes the proxy test its rows
    // again.
    void set_typed(const QString& typed) {
        folded_ = fold_for_match(typed);
        invalidateFilter();
    }

  protected:
    // Compares folded text with folded text, so both sides must go through fold_for_match. An
    // empty filter lets every row through without reading its name.
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        if (folded_.isEmpty()) {
            return true;
        }
        const QString name =
            sourceModel()->index(row, 0, parent).data(ResultGridModel::SampleNameRole).toString();
        // The name is tried both as stored and as visible_text gives it, so text copied from
        // either form finds the row.
        return fold_for_match(name).contains(folded_) ||
               fold_for_match(visible_text(name)).contains(folded_);
    }

  private:
    QString folded_;
};

// The widest a name from the file is shown in the run information, in average characters:
// a file may give a name of hundreds of letters in one word, which no line could wrap and which
// would widen the window past any screen.
constexpr int SHOWN_NAME_CHARACTERS = 48;

// `name` as the run information shows it: hidden characters escaped, and cut in the middle to
// `width` pixels of `metrics` when wider (never cut when `metrics` is null).
QString shown_name(const QString& name, const QFontMetrics* metrics) {
    const QString visible = visible_text(name);
    return metrics == nullptr
               ? visible
               : metrics->elidedText(visible, Qt::ElideMiddle,
                                     SHOWN_NAME_CHARACTERS * metrics->averageCharWidth());
}

// The lines of run information above the grid, each name from the file cut to fit `metrics`
// (whole without).
QString run_information(const RunModel& model, int samples, const QStringList& controls,
                        const QFontMetrics* metrics) {
    QStringList lines;
    lines.append(u"Файл: %1    Формат: %2    SHA-256: %3"_s.arg(
        shown_name(QFileInfo(model.loaded_file).fileName(), metrics),
        layout_name(model.export_layout), model.export_sha256));
    QStringList header;
    const ExportRunInfo& info = model.export_run_info;
    if (!info.instrument.isEmpty()) {
        header.append(u"Прибор: %1"_s.arg(shown_name(info.instrument, metrics)));
    }
    if (!info.experiment.isEmpty()) {
        header.append(u"Эксперимент: %1"_s.arg(shown_name(info.experiment, metrics)));
    }
    if (!info.run_date.isEmpty()) {
        header.append(u"Дата запуска: %1"_s.arg(shown_run_date(info.run_date)));
    }
    if (!header.isEmpty()) {
        lines.append(header.join(u"    "_s));
    }
    if (!model.rdml_choice.isEmpty()) {
        lines.append(u"Запуск RDML: %1"_s.arg(shown_name(model.rdml_choice, metrics)));
    }
    lines.append(controls.isEmpty() ? u"Образцов: %1"_s.arg(samples)
                                    : u"Образцов: %1    Контроли: %2"_s.arg(
                                          QString::number(samples), controls.join(u", "_s)));
    return lines.join(u'\n');
}

}  // namespace

QString layout_name(ExportLayout layout) {
    // There is no default case, so a compiler can warn when a new layout is not handled. `unknown`
    // leaves the switch and gets the dash below.
    switch (layout) {
        case ExportLayout::abi7500:
            return u"ABI 7500"_s;
        case ExportLayout::cfx96:
            return u"CFX 96"_s;
        case ExportLayout::cfx96_russian:
            return u"CFX 96 (русский интерфейс)"_s;
        case ExportLayout::rdml:
            return u"RDML"_s;
        case ExportLayout::unknown:
            break;
    }
    return u"—"_s;
}

// The children go in QWidget's destructor, when this is no longer a ResultsWindow; a header
// or model that signals on its way out must not reach the slots of a window already gone.
ResultsWindow::~ResultsWindow() {
    view_->horizontalHeader()->disconnect(this);
    view_->selectionModel()->disconnect(this);
    filter_->disconnect(this);
    plate_->disconnect(this);
    wells_->disconnect(this);
    for (QObject* watched :
         {static_cast<QObject*>(view_), static_cast<QObject*>(filterEntry_),
          static_cast<QObject*>(userEntry_), static_cast<QObject*>(dateEntry_)}) {
        watched->removeEventFilter(this);
    }
}

ResultsWindow::ResultsWindow(QWidget* parent, std::function<bool(const QString&)> open)
    : QWidget(parent, Qt::Window) {
    setObjectName(u"resultsWindow"_s);
    setWindowTitle(RESULTS_WINDOW_TITLE);
    resize(fitted_window_size(WINDOW_SIZE, screen()->availableGeometry().size()));
    setAcceptDrops(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(OUTER_MARGIN, OUTER_MARGIN, OUTER_MARGIN, OUTER_MARGIN);

    auto* commands = new QHBoxLayout;
    QPushButton* print_by_sample =
        command_button(u"Печать по каждому образцу…"_s, u"btnPrintBySample"_s, this, commands);
    QPushButton* print_all =
        command_button(u"Печать по всем образцам…"_s, u"btnPrintAllSamples"_s, this, commands);
    QPushButton* export_csv = command_button(u"Экспорт CSV…"_s, u"btnExportCsv"_s, this, commands);
    QPushButton* export_hl7 = command_button(u"Экспорт HL7…"_s, u"btnExportHl7"_s, this, commands);
    printBySample_ = print_by_sample;
    printAll_ = print_all;
    exportCsv_ = export_csv;
    exportHl7_ = export_hl7;
    // The keys run the buttons, so that a command the window has switched off stays off.
    const auto key = [this](const QKeySequence& keys, const std::function<void()>& run) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, run);
    };
    key(QKeySequence(Qt::CTRL | Qt::Key_P), [print_all] { print_all->click(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_E), [export_csv] { export_csv->click(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close(); });
    key(QKeySequence(Qt::Key_Escape), [this] { close(); });
    commands->addSpacing(FILTER_MINIMUM_WIDTH / 4);
    // The filter shares the commands' line: the grid, the plate and the curves get its height.
    filterEntry_ = new QLineEdit(this);
    filterEntry_->setObjectName(u"resultsFilter"_s);
    filterEntry_->setPlaceholderText(u"Фильтр по имени образца"_s);
    filterEntry_->setClearButtonEnabled(true);
    filterEntry_->setMinimumWidth(FILTER_MINIMUM_WIDTH);
    filterEntry_->installEventFilter(this);
    commands->addWidget(filterEntry_, 1);
    count_ = new QLabel(this);
    count_->setObjectName(u"resultsCount"_s);
    commands->addWidget(count_);
    showCq_ = new QCheckBox(SHOW_CQ_TEXT, this);
    showCq_->setObjectName(u"resultsShowCq"_s);
    commands->addWidget(showCq_);
    layout->addLayout(commands);
    connect(print_by_sample, &QPushButton::clicked, this,
            [this] { emit printRequested(ReportKind::by_sample); });
    connect(print_all, &QPushButton::clicked, this,
            [this] { emit printRequested(ReportKind::all_samples); });
    connect(export_csv, &QPushButton::clicked, this, &ResultsWindow::exportCsvRequested);
    connect(export_hl7, &QPushButton::clicked, this, &ResultsWindow::exportHl7Requested);

    // The rejection rules the run's controls break across runs: the operator decides.
    controlWarnings_ = new QLabel(this);
    controlWarnings_->setObjectName(u"resultsControlWarnings"_s);
    controlWarnings_->setTextFormat(Qt::PlainText);
    controlWarnings_->setWordWrap(true);
    controlWarnings_->setStyleSheet(u"color: #c62828; font-weight: bold;"_s);
    controlWarnings_->hide();
    layout->addWidget(controlWarnings_);

    pages_ = new QStackedWidget(this);
    layout->addWidget(pages_, 1);

    auto* none = new QLabel(NO_RESULTS_TEXT, pages_);
    none->setObjectName(u"noResultsLabel"_s);
    none->setAlignment(Qt::AlignCenter);
    none->setWordWrap(true);
    pages_->addWidget(none);

    auto* results = new QWidget(pages_);
    auto* results_layout = new QVBoxLayout(results);
    results_layout->setContentsMargins(0, 0, 0, 0);
    // Why a failed run gives no calls, above the values that show it.
    failedBanner_ = new QLabel(results);
    failedBanner_->setObjectName(u"resultsFailedBanner"_s);
    failedBanner_->setTextFormat(Qt::PlainText);
    failedBanner_->setWordWrap(true);
    failedBanner_->setStyleSheet(
        u"color: #b71c1c; background: #fdecea; font-weight: bold; padding: 4px;"_s);
    failedBanner_->hide();
    results_layout->addWidget(failedBanner_);
    source_ = new QLabel(results);
    source_->setObjectName(u"resultsSource"_s);
    source_->setTextFormat(Qt::PlainText);
    source_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long file or run name wraps rather than widening the window past the screen.
    source_->setWordWrap(true);
    // The operator and the date beside what is known of the run: the same fields as the main
    // window's, so that a protocol can be printed from here.
    auto* source_row = new QHBoxLayout;
    source_row->addWidget(source_, 1);
    auto* fields = new QFormLayout;
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setVerticalSpacing(2);
    userEntry_ = new QLineEdit(results);
    userEntry_->setObjectName(u"resultsUserEntry"_s);
    dateEntry_ = new QLineEdit(results);
    dateEntry_->setObjectName(u"resultsDateEntry"_s);
    dateEntry_->setPlaceholderText(u"ГГГГ-ММ-ДД"_s);
    for (QLineEdit* entry : {userEntry_, dateEntry_}) {
        entry->setMinimumWidth(FIELD_WIDTH);
        entry->installEventFilter(this);
    }
    fields->addRow(u"Оператор:"_s, userEntry_);
    fields->addRow(u"Дата:"_s, dateEntry_);
    source_row->addLayout(fields);
    results_layout->addLayout(source_row);

    grid_ = new ResultGridModel(this);
    auto* filter = new NameFilter(this);
    filter_ = filter;
    filter_->setSourceModel(grid_);
    connect(filterEntry_, &QLineEdit::textChanged, this, [this, filter](const QString& typed) {
        // Rows the filter hides leave the grid's selection, not the wells shown.
        {
            const QScopedValueRollback<bool> following(syncing_, true);
            filter->set_typed(typed);
        }
        update_count();
    });
    connect(showCq_, &QCheckBox::toggled, grid_, &ResultGridModel::set_show_cq);

    // The grid across the top; the plate and the curves of the chosen wells side by side
    // below it, as high as the plate needs: the whole window fits a 1280 x 720 screen.
    splitter_ = new QSplitter(Qt::Vertical, results);
    splitter_->setObjectName(u"resultsSplitter"_s);
    splitter_->setChildrenCollapsible(false);
    // The grid of samples beside the table of the wells shown.
    top_ = new QSplitter(Qt::Horizontal, splitter_);
    top_->setObjectName(u"resultsGridAndWells"_s);
    top_->setChildrenCollapsible(false);
    view_ = new QTableView(top_);
    view_->setObjectName(u"resultsGrid"_s);
    view_->setMinimumHeight(GRID_MINIMUM_HEIGHT);
    view_->setModel(filter_);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several samples at once: Shift for a range of rows, Ctrl to add or take one away.
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view_->setItemDelegate(new HighlightFrame(true, view_));
    // One Tab stop, as the main window's QC table: arrows move inside, Tab leaves.
    view_->setTabKeyNavigation(false);
    // A long name wraps within its column rather than pushing the targets off screen.
    view_->setWordWrap(true);
    view_->setTextElideMode(Qt::ElideMiddle);
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + ROW_PADDING);
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view_->horizontalHeader()->setMinimumSectionSize(40);
    // The selected sample's row stays marked while the focus is on the plate or the curves.
    QPalette palette = view_->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    view_->setPalette(palette);
    view_->installEventFilter(this);
    top_->addWidget(view_);
    wells_ = new WellTableView(top_);
    wells_->setObjectName(u"wellTableView"_s);
    top_->addWidget(wells_);
    // The grid a little the wider: its targets' labels, the table's seven short columns.
    top_->setStretchFactor(0, 11);
    top_->setStretchFactor(1, 9);
    splitter_->addWidget(top_);
    bottom_ = new QSplitter(Qt::Horizontal, splitter_);
    bottom_->setObjectName(u"resultsPlateAndPanels"_s);
    bottom_->setChildrenCollapsible(false);
    // The plate, and under it the switch that adds the controls to the wells shown.
    auto* plate_column = new QWidget(bottom_);
    plate_column->setObjectName(u"resultsPlateColumn"_s);
    auto* plate_layout = new QVBoxLayout(plate_column);
    plate_layout->setContentsMargins(0, 0, 0, 0);
    plate_ = new PlateView(plate_column);
    plate_->setObjectName(u"plateView"_s);
    plate_layout->addWidget(plate_, 1);
    withControls_ = new QCheckBox(WITH_CONTROLS_TEXT, plate_column);
    withControls_->setObjectName(u"resultsWithControls"_s);
    withControls_->setToolTip(
        u"Показать рядом с выбранными лунками лунки PKO и NTC тех же мишеней"_s);
    plate_layout->addWidget(withControls_);
    bottom_->addWidget(plate_column);
    splitter_->addWidget(bottom_);
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 0);
    results_layout->addWidget(splitter_, 1);
    pages_->addWidget(results);

    statusLine_ = new StatusLine(std::move(open), this);
    statusLine_->setObjectName(u"resultsStatusLine"_s);
    layout->addWidget(statusLine_);

    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { announce_current(current); });
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { take_grid_choice(); });
    connect(plate_, &PlateView::wellsChosen, this, &ResultsWindow::take_plate_choice);
    connect(plate_, &PlateView::wellHovered, this, &ResultsWindow::wellHovered);
    connect(withControls_, &QCheckBox::toggled, this, [this] { update_shown(); });
    connect(wells_, &WellTableView::wellClicked, this, &ResultsWindow::highlight_well);
    connect(wells_, &WellTableView::copied, this, [this](int rows) {
        statusLine_->show_message(u"Скопировано в буфер обмена строк: %1"_s.arg(rows));
    });
    connect(view_->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { fit_rows(); });
    connect(filter_, &QAbstractItemModel::modelReset, this, [this] { update_count(); });
    connect(filter_, &QAbstractItemModel::rowsInserted, this, [this] { update_count(); });
    connect(filter_, &QAbstractItemModel::rowsRemoved, this, [this] { update_count(); });
    update_count();
    show_page(false);
}

void ResultsWindow::set_control_warnings(const QStringList& warnings) {
    controlWarnings_->setText(warnings.join(u'\n'));
    controlWarnings_->setVisible(!warnings.isEmpty());
}

void ResultsWindow::show_run(const RunModel& model, const StatusPanes& panes) {
    // The run chosen from an RDML file of several is named wherever the operator looks next.
    setWindowTitle(model.rdml_choice.isEmpty() ? RESULTS_WINDOW_TITLE
                                               : RESULTS_WINDOW_TITLE + u" \u2014 запуск "_s +
                                                     visible_text(model.rdml_choice));
    // A new run opens whole: the filter typed for the last one would hide its rows.
    filterEntry_->clear();
    const bool failed = is_failed_run(model);
    set_release_enabled(!failed);
    // A new run opens with nothing chosen.
    picked_.clear();
    highlight_well({});
    failedBanner_->setText(failed_run_banner(model, panes).join(u'\n'));
    failedBanner_->setVisible(failed);
    if (model.LAST_ERROR != SUCCESS && !failed) {
        grid_->clear();
        plate_->clear();
        run_ = RunModel{};
        update_shown();
        show_page(false);
        emit sampleSelected({});
        return;
    }
    // The values behind the calls, read once for the grid and the plate. A failed run shows
    // its Cq values, which say why it failed, and no calls.
    const RunDetails details(model, panes);
    if (failed) {
        grid_->set_failed_run(model, details);
    } else {
        grid_->set_run(model, details);
    }
    showCq_->setEnabled(!failed);
    plate_->show_run(model, details);
    run_ = model;
    calls_shown_ = !failed;
    QStringList controls;
    for (int row = grid_->research_rows(); row < grid_->rowCount(); ++row) {
        controls.append(grid_->index(row, 0).data(ResultGridModel::SampleNameRole).toString());
    }
    const QFontMetrics metrics(source_->font());
    source_->setText(run_information(model, grid_->research_rows(), controls, &metrics));
    // The names in full where the line had to cut them.
    const QString whole = run_information(model, grid_->research_rows(), controls, nullptr);
    source_->setToolTip(whole == source_->text() ? QString() : plain_tooltip(whole));
    // The sample column as wide as usual names need; the result columns share the rest.
    view_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    view_->setColumnWidth(0, SAMPLE_COLUMN_WIDTH);
    fit_rows();
    show_page(true);
    update_count();
    update_shown();
    emit sampleSelected({});
}

void ResultsWindow::fit_rows() {
    // Rows of long names grow to their height wrapped between words, as the grid draws them; a
    // word wider than the column stays on its line, cut in the middle. The others keep one
    // line, so that only the names that need it are measured.
    const QFontMetrics metrics = view_->fontMetrics();
    const int one_line = metrics.height() + ROW_PADDING;
    const int width = std::max(1, view_->columnWidth(0) - 2 * ROW_PADDING);
    for (int row = 0; row < filter_->rowCount(); ++row) {
        const QString shown = filter_->index(row, 0).data().toString();
        int height = one_line;
        if (metrics.horizontalAdvance(shown) > width) {
            height = std::max(
                one_line, metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, shown)
                                  .height() +
                              ROW_PADDING);
        }
        if (view_->rowHeight(row) != height) {
            view_->setRowHeight(row, height);
        }
    }
}

void ResultsWindow::add_panel(QWidget* panel) {
    bottom_->addWidget(panel);
    bottom_->setStretchFactor(bottom_->indexOf(panel), 1);
}

// Takes the exact stored name, not the displayed text. If two rows carry the same name, the upper
// one is selected.
void ResultsWindow::select_sample(const QString& sample) {
    const auto find = [this, &sample]() -> QModelIndex {
        for (int row = 0; row < filter_->rowCount(); ++row) {
            const QModelIndex index = filter_->index(row, 0);
            if (index.data(ResultGridModel::SampleNameRole).toString() == sample) {
                return index;
            }
        }
        return {};
    };
    QModelIndex index = find();
    if (!index.isValid() && !filterEntry_->text().isEmpty()) {
        // Clearing the entry emits textChanged at once, which resets the proxy's filter before the
        // next line runs; the second search therefore sees all rows. A name found in neither
        // search leaves the current row as it was.
        filterEntry_->clear();
        index = find();
    }
    if (!index.isValid()) {
        return;
    }
    // Moving the current row is what triggers announce_current. When the row is already current
    // there is no change, so nothing is announced again.
    view_->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view_->scrollTo(index);
}

void ResultsWindow::show_page(bool results) {
    pages_->setCurrentIndex(results ? 1 : 0);
    for (QWidget* part : {static_cast<QWidget*>(filterEntry_), static_cast<QWidget*>(count_),
                          static_cast<QWidget*>(showCq_)}) {
        part->setVisible(results);
    }
}

void ResultsWindow::bind_fields(QLineEdit* user, QLineEdit* date) {
    const auto bind = [this](QLineEdit* given, QLineEdit* own) {
        own->setText(given->text());
        // Each field follows the other; setting the same text again changes nothing, so the
        // two never echo back and forth.
        connect(given, &QLineEdit::textChanged, own, [own](const QString& text) {
            if (own->text() != text) {
                own->setText(text);
            }
        });
        connect(own, &QLineEdit::textChanged, given, [given](const QString& text) {
            if (given->text() != text) {
                given->setText(text);
            }
        });
    };
    bind(user, userEntry_);
    bind(date, dateEntry_);
}

void ResultsWindow::dragEnterEvent(QDragEnterEvent* event) {
    take_file_drop(event, {});
}

void ResultsWindow::dropEvent(QDropEvent* event) {
    take_file_drop(event, [this](const QString& path) { emit fileDropped(path); });
}

bool ResultsWindow::eventFilter(QObject* watched, QEvent* event) {
    // The grid reached by Tab with no row chosen marks its first row, so that the arrows
    // start from a row the operator sees.
    if (watched == view_ && event->type() == QEvent::FocusIn &&
        !view_->selectionModel()->currentIndex().isValid() && filter_->rowCount() > 0) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
            view_->selectionModel()->setCurrentIndex(
                filter_->index(0, 0),
                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
    }
    // The entry fields take dropped text themselves; a dropped file is for the window.
    if (take_file_drop(event, [this](const QString& path) { emit fileDropped(path); })) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ResultsWindow::set_release_enabled(bool on) {
    for (QPushButton* button : {printBySample_, printAll_, exportCsv_, exportHl7_}) {
        button->setEnabled(on);
        button->setToolTip(on ? QString() : FAILED_RUN_NO_RELEASE_TEXT);
    }
}

bool ResultsWindow::has_results() const {
    return pages_->currentIndex() == 1 && !failedBanner_->isVisibleTo(this);
}

bool ResultsWindow::shows_failed_run() const {
    return pages_->currentIndex() == 1 && failedBanner_->isVisibleTo(this);
}

QStringList ResultsWindow::shown_samples() const {
    QStringList names;
    for (int row = 0; row < filter_->rowCount(); ++row) {
        names.append(filter_->index(row, 0).data(ResultGridModel::SampleNameRole).toString());
    }
    return names;
}

void ResultsWindow::update_count() {
    // Samples and controls apart, as the run information above the grid counts them.
    ShownRows rows{.samples_total = grid_->research_rows(),
                   .controls_total = grid_->rowCount() - grid_->research_rows()};
    for (int row = 0; row < filter_->rowCount(); ++row) {
        ++(filter_->index(row, 0).data(ResultGridModel::ControlRole).toBool() ? rows.controls
                                                                              : rows.samples);
    }
    count_->setText(shown_count_text(rows));
    fit_rows();
}

void ResultsWindow::announce_current(const QModelIndex& current) {
    const QString sample =
        current.isValid()
            ? current.siblingAtColumn(0).data(ResultGridModel::SampleNameRole).toString()
            : QString();
    emit sampleSelected(sample);
}

void ResultsWindow::take_grid_choice() {
    if (syncing_) {
        return;
    }
    QStringList samples;
    for (const QModelIndex& row : view_->selectionModel()->selectedRows()) {
        samples.append(row.data(ResultGridModel::SampleNameRole).toString());
    }
    picked_ = wells_of_samples(run_, samples);
    const QScopedValueRollback<bool> following(syncing_, true);
    plate_->select_wells(picked_);
    update_shown();
}

void ResultsWindow::take_plate_choice(const QStringList& wells) {
    if (syncing_) {
        return;
    }
    picked_ = wells;
    // The rows of the wells' samples follow, the first of them current, so that the arrows
    // and the sample's announcement go on from there.
    const QStringList samples = samples_of_wells(run_, wells);
    QItemSelection rows;
    QModelIndex first;
    for (int row = 0; row < filter_->rowCount(); ++row) {
        const QModelIndex index = filter_->index(row, 0);
        if (samples.contains(index.data(ResultGridModel::SampleNameRole).toString())) {
            rows.select(index, index);
            if (!first.isValid()) {
                first = index;
            }
        }
    }
    {
        const QScopedValueRollback<bool> following(syncing_, true);
        QItemSelectionModel* selection = view_->selectionModel();
        selection->select(rows, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        if (first.isValid()) {
            selection->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
            view_->scrollTo(first);
        }
    }
    update_shown();
}

void ResultsWindow::update_shown() {
    shown_ = withControls_->isChecked() ? wells_with_controls(run_, picked_) : picked_;
    if (!highlighted_.isEmpty() && !shown_.contains(highlighted_)) {
        highlight_well({});
    }
    wells_->set_rows(well_rows(run_, shown_, calls_shown_));
    wells_->highlight_well(highlighted_);
    emit wellsShown(shown_);
}

void ResultsWindow::highlight_well(const QString& well) {
    highlighted_ = well.isEmpty() ? QString() : well_key(well);
    plate_->highlight_well(highlighted_);
    wells_->highlight_well(highlighted_);
    const QStringList samples =
        highlighted_.isEmpty() ? QStringList() : samples_of_wells(run_, {highlighted_});
    grid_->set_highlighted_sample(samples.isEmpty() ? QString() : samples.first());
    emit wellHighlighted(highlighted_);
    for (int row = 0; row < filter_->rowCount() && !samples.isEmpty(); ++row) {
        const QModelIndex index = filter_->index(row, 0);
        if (index.data(ResultGridModel::SampleNameRole).toString() == samples.first()) {
            view_->scrollTo(index);
            break;
        }
    }
    view_->viewport()->update();
}

}  // namespace kt
