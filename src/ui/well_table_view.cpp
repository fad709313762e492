#include "ui/well_table_view.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/highlight_frame.h"
#include "ui/result_grid_model.h"
#include "view/shared_widths.h"
#include "view/well_selection.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

constexpr int ROW_PADDING = 6;

// Long sample names differ at either end ("S01…-1", "S01…-2"): cut in the middle, as the grid
// cuts them; the other texts keep their start.
class WellCellFrame : public HighlightFrame {
  public:
    explicit WellCellFrame(QObject* parent) : HighlightFrame(true, parent) {}

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        HighlightFrame::initStyleOption(option, index);
        option->textElideMode =
            index.column() == int(WellColumn::sample) ? Qt::ElideMiddle : Qt::ElideRight;
    }
};

}  // namespace

class WellTableModel : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;

    void set_rows(QList<WellRow> rows) {
        beginResetModel();
        rows_ = std::move(rows);
        sort_well_rows(rows_, column_, order_);
        endResetModel();
    }
    const QList<WellRow>& rows() const { return rows_; }

    void set_highlighted(const QString& well) {
        highlighted_ = well.isEmpty() ? QString() : well_key(well);
        if (!rows_.isEmpty()) {
            emit dataChanged(index(0, 0), index(rowCount() - 1, WELL_COLUMN_COUNT - 1),
                             {HighlightRole});
        }
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : WELL_COLUMN_COUNT;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rows_.size()) {
            return {};
        }
        const WellRow& row = rows_[index.row()];
        const auto column = WellColumn(index.column());
        switch (role) {
            case Qt::DisplayRole:
                return well_cell_text(row, column);
            case Qt::ToolTipRole: {
                const QString text = well_cell_text(row, column);
                return text.isEmpty() ? QVariant() : QVariant(plain_tooltip(text));
            }
            case Qt::TextAlignmentRole:
                return column == WellColumn::cq || column == WellColumn::dcq
                           ? QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter)
                           : QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
            case Qt::BackgroundRole:
                return row.control ? QVariant(QBrush(CONTROL_FILL)) : QVariant();
            case HighlightRole:
                return !highlighted_.isEmpty() && row.well == highlighted_;
            default:
                return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
            return well_column_title(WellColumn(section));
        }
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    void sort(int column, Qt::SortOrder order) override {
        if (column < 0 || column >= WELL_COLUMN_COUNT) {
            return;
        }
        column_ = WellColumn(column);
        order_ = order;
        emit layoutAboutToBeChanged();
        sort_well_rows(rows_, column_, order_);
        emit layoutChanged();
    }

  private:
    QList<WellRow> rows_;
    QString highlighted_;
    WellColumn column_ = WellColumn::well;
    Qt::SortOrder order_ = Qt::AscendingOrder;
};

WellTableView::WellTableView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    model_ = new WellTableModel(this);
    view_ = new QTableView(this);
    view_->setObjectName(u"wellTable"_s);
    view_->setModel(model_);
    view_->setItemDelegate(new WellCellFrame(view_));
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view_->setTabKeyNavigation(false);
    view_->setWordWrap(false);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + ROW_PADDING);
    // The columns are given their widths by fit_columns, whenever the rows or the room change.
    QHeaderView* header = view_->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    header->setMinimumSectionSize(view_->fontMetrics().horizontalAdvance(u"Cq"_s));
    view_->viewport()->installEventFilter(this);
    // The sorted column's title gains the arrow.
    connect(header, &QHeaderView::sortIndicatorChanged, this, &WellTableView::fit_columns);
    view_->setSortingEnabled(true);
    view_->sortByColumn(int(WellColumn::well), Qt::AscendingOrder);
    view_->installEventFilter(this);
    // The copy command in the table's context menu too.
    auto* copy_action = new QAction(COPY_WELLS_TEXT, view_);
    view_->addAction(copy_action);
    view_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(copy_action, &QAction::triggered, this, &WellTableView::copy);
    connect(view_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid() && index.row() < model_->rowCount()) {
            emit wellClicked(model_->rows()[index.row()].well);
        }
    });
    layout->addWidget(view_, 1);

    auto* commands = new QHBoxLayout;
    commands->setContentsMargins(0, 0, 0, 0);
    auto* hint = new QLabel(u"Лунки выбранных кривых"_s, this);
    hint->setObjectName(u"wellTableTitle"_s);
    commands->addWidget(hint, 1);
    copy_ = new QPushButton(COPY_WELLS_TEXT, this);
    copy_->setObjectName(u"wellTableCopy"_s);
    copy_->setAutoDefault(true);  // Enter on the focused button copies, as a click does
    copy_->setToolTip(u"Скопировать выделенные строки (или все) как текст с табуляцией (Ctrl+C)"_s);
    commands->addWidget(copy_);
    layout->addLayout(commands);
    connect(copy_, &QPushButton::clicked, this, &WellTableView::copy);
    copy_->setEnabled(false);
}

WellTableView::~WellTableView() {
    view_->removeEventFilter(this);
    view_->viewport()->removeEventFilter(this);
}

void WellTableView::set_rows(QList<WellRow> rows) {
    model_->set_rows(std::move(rows));
    copy_->setEnabled(model_->rowCount() > 0);
    fit_columns();
}

void WellTableView::fit_columns() {
    // Every column in sight without scrolling sideways: the short ones (well, channel, Cq, ΔCq)
    // as wide as their texts, and the target's label, one of the kit's, whole too; the sample
    // and status share the rest, the longer cut first, and a cut cell gives its whole text in
    // its tooltip. Only a room too small for all that scrolls.
    const QAbstractItemView* cells = view_;
    QHeaderView* header = view_->horizontalHeader();
    // The header's hints leave room for the sort arrow in every title, though only the sorted
    // column shows one: the others are measured without it.
    QList<int> titles;
    header->setSortIndicatorShown(false);
    for (int c = 0; c < WELL_COLUMN_COUNT; ++c) {
        titles.append(header->sectionSizeHint(c));
    }
    header->setSortIndicatorShown(true);
    if (const int sorted = header->sortIndicatorSection(); sorted >= 0 && sorted < titles.size()) {
        titles[sorted] = header->sectionSizeHint(sorted);
    }
    QList<ColumnNeed> needs;
    for (int c = 0; c < WELL_COLUMN_COUNT; ++c) {
        const auto column = WellColumn(c);
        const int title = titles[c];
        const int wanted = std::max(title, cells->sizeHintForColumn(c));
        const bool shared = column == WellColumn::sample || column == WellColumn::status;
        needs.append({wanted, shared ? title : wanted, shared || column == WellColumn::target});
    }
    const QList<int> widths = shared_widths(needs, view_->viewport()->width());
    for (int c = 0; c < WELL_COLUMN_COUNT; ++c) {
        header->resizeSection(c, widths[c]);
    }
}

void WellTableView::highlight_well(const QString& well) {
    model_->set_highlighted(well);
    const QString key = well.isEmpty() ? QString() : well_key(well);
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (model_->rows()[row].well == key) {
            view_->scrollTo(model_->index(row, 0));
            break;
        }
    }
    view_->viewport()->update();
}

QString WellTableView::copied_text() const {
    QList<int> chosen;
    for (const QModelIndex& index : view_->selectionModel()->selectedRows()) {
        chosen.append(index.row());
    }
    std::sort(chosen.begin(), chosen.end());
    QList<WellRow> rows;
    if (chosen.isEmpty()) {
        rows = model_->rows();
    } else {
        for (const int row : chosen) {
            rows.append(model_->rows()[row]);
        }
    }
    return well_rows_tsv(rows);
}

void WellTableView::copy() {
    if (model_->rowCount() == 0) {
        return;
    }
    const int selected = int(view_->selectionModel()->selectedRows().size());
    QApplication::clipboard()->setText(copied_text());
    emit copied(selected > 0 ? selected : model_->rowCount());
}

bool WellTableView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_->viewport() && event->type() == QEvent::Resize) {
        fit_columns();
    }
    if (watched == view_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        copy();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kt
