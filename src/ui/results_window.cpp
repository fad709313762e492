#include "ui/results_window.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "codes/result_codes.h"
#include "model/visible_text.h"
#include "ui/result_grid_model.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

constexpr int WINDOW_WIDTH = 900;
constexpr int WINDOW_HEIGHT = 600;
constexpr int SAMPLE_COLUMN_MIN_WIDTH = 160;
constexpr int ROW_PADDING = 8;  // pixels above and below a row's line together

QPushButton* command_button(const QString& text, const QString& name, QWidget* parent,
                            QHBoxLayout* row) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    row->addWidget(button);
    return button;
}

}  // namespace

ResultsWindow::ResultsWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(u"resultsWindow"_s);
    setWindowTitle(RESULTS_WINDOW_TITLE);
    resize(WINDOW_WIDTH, WINDOW_HEIGHT);

    auto* layout = new QVBoxLayout(this);

    auto* commands = new QHBoxLayout;
    QPushButton* print_by_sample =
        command_button(u"Печать по каждому образцу…"_s, u"btnPrintBySample"_s, this, commands);
    QPushButton* print_all =
        command_button(u"Печать по всем образцам…"_s, u"btnPrintAllSamples"_s, this, commands);
    QPushButton* export_csv = command_button(u"Экспорт CSV…"_s, u"btnExportCsv"_s, this, commands);
    commands->addStretch(1);
    layout->addLayout(commands);
    connect(print_by_sample, &QPushButton::clicked, this,
            [this] { emit printRequested(ReportKind::by_sample); });
    connect(print_all, &QPushButton::clicked, this,
            [this] { emit printRequested(ReportKind::all_samples); });
    connect(export_csv, &QPushButton::clicked, this, &ResultsWindow::exportCsvRequested);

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
    source_ = new QLabel(results);
    source_->setObjectName(u"resultsSource"_s);
    source_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    results_layout->addWidget(source_);
    filterEntry_ = new QLineEdit(results);
    filterEntry_->setObjectName(u"resultsFilter"_s);
    filterEntry_->setPlaceholderText(u"Фильтр по имени образца"_s);
    filterEntry_->setClearButtonEnabled(true);
    results_layout->addWidget(filterEntry_);

    grid_ = new ResultGridModel(this);
    filter_ = new QSortFilterProxyModel(this);
    filter_->setSourceModel(grid_);
    filter_->setFilterKeyColumn(0);
    filter_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    connect(filterEntry_, &QLineEdit::textChanged, filter_,
            &QSortFilterProxyModel::setFilterFixedString);

    splitter_ = new QSplitter(Qt::Vertical, results);
    splitter_->setObjectName(u"resultsSplitter"_s);
    splitter_->setChildrenCollapsible(false);
    view_ = new QTableView(splitter_);
    view_->setObjectName(u"resultsGrid"_s);
    view_->setModel(filter_);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setWordWrap(false);
    // Every row is one line high: the view never measures rows, whatever their number.
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + ROW_PADDING);
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view_->horizontalHeader()->setStretchLastSection(false);
    splitter_->addWidget(view_);
    results_layout->addWidget(splitter_, 1);
    pages_->addWidget(results);

    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { announce_current(current); });
}

void ResultsWindow::show_run(const RunModel& model) {
    if (model.LAST_ERROR != SUCCESS) {
        grid_->set_table({});
        pages_->setCurrentIndex(0);
        emit sampleSelected({});
        return;
    }
    grid_->set_table(result_table(model));
    source_->setText(u"Файл: %1    SHA-256: %2    Образцов: %3"_s.arg(
        visible_text(QFileInfo(model.loaded_file).fileName()), model.export_sha256,
        QString::number(grid_->rowCount())));
    // Label widths from the header; the sample column at least wide enough for usual names.
    view_->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    view_->setColumnWidth(0, std::max(view_->columnWidth(0), SAMPLE_COLUMN_MIN_WIDTH));
    pages_->setCurrentIndex(1);
    emit sampleSelected({});
}

void ResultsWindow::add_panel(QWidget* panel) {
    splitter_->addWidget(panel);
}

bool ResultsWindow::has_results() const {
    return pages_->currentIndex() == 1;
}

QStringList ResultsWindow::shown_samples() const {
    QStringList names;
    for (int row = 0; row < filter_->rowCount(); ++row) {
        names.append(filter_->index(row, 0).data(ResultGridModel::SampleNameRole).toString());
    }
    return names;
}

void ResultsWindow::announce_current(const QModelIndex& current) {
    emit sampleSelected(
        current.isValid()
            ? current.siblingAtColumn(0).data(ResultGridModel::SampleNameRole).toString()
            : QString());
}

}  // namespace kt
