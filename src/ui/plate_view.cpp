#include "ui/plate_view.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "model/target_catalogue.h"
#include "model/visible_text.h"
#include "ui/highlight_frame.h"
#include "ui/result_grid_model.h"
#include "view/run_details.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

constexpr int WELL_WIDTH = 46;
constexpr int WELL_HEIGHT = 30;
constexpr int LEGEND_COLUMNS = 3;
const QString REMOVED_MARK = u"\u2715 "_s;  // ✕

}  // namespace

QColor well_kind_colour(WellKind kind) {
    // Light tints of a colour-blind-safe palette, dark text readable on each.
    switch (kind) {
        case WellKind::sample:
            return QColor(0xbf, 0xdc, 0xf2);  // sky blue
        case WellKind::pko:
            return QColor(0xf7, 0xd5, 0x9c);  // orange
        case WellKind::ntc:
            return QColor(0xb8, 0xe6, 0xd5);  // bluish green
        case WellKind::removed:
            return QColor(0x9e, 0x9e, 0x9e);  // grey
        case WellKind::excluded:
            return QColor(0xe8, 0xc5, 0xda);  // reddish purple
        case WellKind::empty:
            break;
    }
    return QColor(0xff, 0xff, 0xff);
}

QString well_kind_name(WellKind kind) {
    switch (kind) {
        case WellKind::sample:
            return u"Образец"_s;
        case WellKind::pko:
            return u"PKO"_s;
        case WellKind::ntc:
            return u"NTC"_s;
        case WellKind::removed:
            return u"Исключена из анализа"_s;
        case WellKind::excluded:
            return u"исключена в программе прибора"_s;
        case WellKind::empty:
            break;
    }
    return u"Пустая"_s;
}

class PlateModel : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;

    void set_wells(QList<PlateWell> wells, RunDetails details) {
        beginResetModel();
        wells_ = std::move(wells);
        details_ = std::move(details);
        endResetModel();
    }
    void clear() { set_wells({}, {}); }
    void set_highlighted(const QModelIndex& index) {
        const QModelIndex before = highlighted_;
        highlighted_ = index;
        for (const QModelIndex& changed : {before, QModelIndex(highlighted_)}) {
            if (changed.isValid()) {
                emit dataChanged(changed, changed, {HighlightRole});
            }
        }
    }
    const PlateWell* well(const QModelIndex& index) const {
        const qsizetype at = qsizetype(index.row()) * PLATE_COLUMNS + index.column();
        return index.isValid() && at < wells_.size() ? &wells_[at] : nullptr;
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : PLATE_ROWS;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : PLATE_COLUMNS;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        const PlateWell* w = well(index);
        switch (role) {
            case Qt::DisplayRole:
                if (w == nullptr || w->kind == WellKind::empty) {
                    return {};
                }
                return (w->kind == WellKind::removed ? REMOVED_MARK : QString()) +
                       visible_text(w->sample);
            case Qt::BackgroundRole:
                return QBrush(well_kind_colour(w ? w->kind : WellKind::empty));
            case Qt::ForegroundRole:
                return QBrush(Qt::black);
            case Qt::FontRole:
                if (w != nullptr && w->kind == WellKind::excluded) {
                    QFont font;
                    font.setItalic(true);
                    return font;
                }
                return {};
            case Qt::TextAlignmentRole:
                return QVariant::fromValue(Qt::AlignCenter);
            case Qt::ToolTipRole:
                return plain_tooltip(tooltip(index, w));
            case ResultGridModel::SampleNameRole:
                return w ? w->sample : QString();
            case HighlightRole:
                return index == highlighted_;
            default:
                return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole) {
            return QAbstractTableModel::headerData(section, orientation, role);
        }
        return orientation == Qt::Horizontal ? QString::number(section + 1)
                                             : plate_row_letters(section);
    }

  private:
    QString tooltip(const QModelIndex& index, const PlateWell* w) const {
        const QString position = plate_position_text(index.row(), index.column());
        if (w == nullptr || w->kind == WellKind::empty) {
            return u"Лунка %1: пустая"_s.arg(position);
        }
        QStringList lines;
        QStringList ids;
        for (const QString& id : w->ids) {
            ids.append(visible_text(id));
        }
        lines.append(u"Лунка %1 (%2)"_s.arg(ids.isEmpty() ? position : ids.join(u", "_s),
                                            well_kind_name(w->kind)));
        lines.append(
            u"Образец: %1"_s.arg(w->sample.isEmpty() ? u"не указан"_s : visible_text(w->sample)));
        for (const ExcludedData& data : w->excluded) {
            lines.append(u"Исключены в программе прибора данные Мишени \"%1\": %2"_s.arg(
                visible_text(data.target),
                data.reason.isEmpty() ? u"причина не указана"_s
                                      : u"причина \"%1\""_s.arg(visible_text(data.reason))));
        }
        if (!w->target.isEmpty()) {
            lines.append(u"Мишень: %1"_s.arg(targets_names_for_report(w->target)));
        }
        if (w->cq) {
            lines.append(u"Cq (FAM): %1"_s.arg(cq_shown(*w->cq)));
        }
        if (w->ipc_cq) {
            lines.append(u"Cq IPC (VIC): %1"_s.arg(cq_shown(*w->ipc_cq)));
        }
        if (w->removed_by) {
            lines.append(
                u"Исключена из анализа на этапе: %1"_s.arg(removing_stage_name(*w->removed_by)));
            details_.append_messages_about(lines, w->sample, w->target);
        }
        return lines.join(u'\n');
    }

    QList<PlateWell> wells_;
    RunDetails details_;
    QPersistentModelIndex highlighted_;
};

PlateView::PlateView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    model_ = new PlateModel(this);
    view_ = new QTableView(this);
    view_->setObjectName(u"plateMap"_s);
    view_->setModel(model_);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectItems);
    view_->setTabKeyNavigation(false);  // one Tab stop; arrows move inside
    view_->setItemDelegate(new HighlightFrame(false, view_));
    view_->setMouseTracking(true);
    view_->viewport()->installEventFilter(this);
    view_->setWordWrap(false);
    view_->setTextElideMode(Qt::ElideRight);
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->horizontalHeader()->setDefaultSectionSize(WELL_WIDTH);
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setDefaultSectionSize(WELL_HEIGHT);
    view_->horizontalHeader()->setHighlightSections(false);
    view_->verticalHeader()->setHighlightSections(false);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The highlighted wells keep their kind's colour under a frame-like tint.
    QPalette palette = view_->palette();
    palette.setColor(QPalette::Highlight, QColor(0x00, 0x5a, 0xb5));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0x00, 0x5a, 0xb5));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::white);
    view_->setPalette(palette);
    const int width = view_->verticalHeader()->sizeHint().width() + PLATE_COLUMNS * WELL_WIDTH +
                      2 * view_->frameWidth();
    const int height = view_->horizontalHeader()->sizeHint().height() + PLATE_ROWS * WELL_HEIGHT +
                       2 * view_->frameWidth();
    view_->setFixedSize(width, height);
    layout->addWidget(view_);

    // The legend in two rows, so that the map is as narrow as its wells.
    auto* legend = new QGridLayout;
    legend->setHorizontalSpacing(4);
    int entry = 0;
    for (const WellKind kind : {WellKind::sample, WellKind::pko, WellKind::ntc, WellKind::empty,
                                WellKind::removed, WellKind::excluded}) {
        auto* swatch = new QLabel(this);
        swatch->setFixedSize(14, 14);
        swatch->setStyleSheet(
            u"background:%1;border:1px solid #777;"_s.arg(well_kind_colour(kind).name()));
        const int row = entry / LEGEND_COLUMNS;
        const int column = 2 * (entry % LEGEND_COLUMNS);
        legend->addWidget(swatch, row, column);
        auto* name = new QLabel(
            (kind == WellKind::removed ? REMOVED_MARK : QString()) + well_kind_name(kind), this);
        legend->addWidget(name, row, column + 1);
        ++entry;
    }
    legend->setColumnStretch(2 * LEGEND_COLUMNS, 1);
    layout->addLayout(legend);
    layout->addStretch(1);

    // Whatever the operator does to the choice is announced; a choice set from outside is not.
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!quiet_) {
            emit wellsChosen(selected_wells());
        }
    });
    connect(view_, &QTableView::entered, this, [this](const QModelIndex& index) {
        const PlateWell* w = model_->well(index);
        emit wellHovered(w != nullptr && w->kind != WellKind::empty
                             ? plate_position_text(index.row(), index.column())
                             : QString());
    });
    connect(view_, &QTableView::viewportEntered, this, [this] { emit wellHovered({}); });
}

PlateView::~PlateView() {
    view_->viewport()->removeEventFilter(this);
}

void PlateView::show_run(const RunModel& model, RunDetails details) {
    model_->set_wells(plate_wells(model), std::move(details));
}

void PlateView::clear() {
    model_->clear();
}

void PlateView::select_wells(const QStringList& wells) {
    QItemSelection chosen;
    QModelIndex first;
    for (const QString& well : wells) {
        const std::optional<PlatePosition> at = plate_position(well);
        if (!at) {
            continue;
        }
        const QModelIndex index = model_->index(at->row, at->column);
        chosen.select(index, index);
        if (!first.isValid() ||
            at->row * PLATE_COLUMNS + at->column < first.row() * PLATE_COLUMNS + first.column()) {
            first = index;
        }
    }
    const QScopedValueRollback<bool> quiet(quiet_, true);
    // The arrows start from the first well chosen, not from A1.
    if (first.isValid() && view_->currentIndex() != first) {
        view_->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
    }
    view_->selectionModel()->select(chosen, QItemSelectionModel::ClearAndSelect);
    view_->viewport()->update();
}

QStringList PlateView::selected_wells() const {
    QModelIndexList chosen = view_->selectionModel()->selectedIndexes();
    std::sort(chosen.begin(), chosen.end(), [](const QModelIndex& a, const QModelIndex& b) {
        return std::pair(a.row(), a.column()) < std::pair(b.row(), b.column());
    });
    QStringList out;
    for (const QModelIndex& index : chosen) {
        const PlateWell* w = model_->well(index);
        if (w != nullptr && w->kind != WellKind::empty) {
            out.append(plate_position_text(index.row(), index.column()));
        }
    }
    return out;
}

void PlateView::highlight_well(const QString& well) {
    const std::optional<PlatePosition> at = plate_position(well);
    model_->set_highlighted(at ? model_->index(at->row, at->column) : QModelIndex());
}

bool PlateView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_->viewport() && event->type() == QEvent::Leave) {
        emit wellHovered({});
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kt
