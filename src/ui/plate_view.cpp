#include "ui/plate_view.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "codes/result_codes.h"
#include "model/target_catalogue.h"
#include "ui/fitted_text.h"
#include "ui/highlight_frame.h"
#include "ui/result_grid_model.h"
#include "view/run_details.h"
#include "view/well_texts.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// Room in each well for two lines of a name such as "Иванова" / "А. П." in the smaller face.
constexpr int WELL_WIDTH = 52;
constexpr int WELL_HEIGHT = 30;
constexpr int WELL_PADDING = 1;  // pixels between a well's edge and its text, either side
constexpr int FOCUS_INSET = 3;   // the current well's line, inside the clicked curve's frame
constexpr int LEGEND_COLUMNS = 3;

// Paints a well: its fill, or the selection, as the style draws an item; its text fitted to the
// well on as many lines as it holds; while the map has the keyboard focus, a thin line inside
// the current well, where the arrows move from; and the frame of the curve last clicked. The
// style's own mark of the current item is a darker tint of its fill, which reads as something
// about that well (A1, before any well was chosen): it is left out.
class WellDelegate : public HighlightFrame {
  public:
    explicit WellDelegate(QObject* parent) : HighlightFrame(false, parent) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        const bool current = opt.state.testFlag(QStyle::State_HasFocus);
        opt.state.setFlag(QStyle::State_HasFocus, false);
        const QWidget* widget = opt.widget;
        const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

        painter->save();
        const QColor ink =
            opt.palette.color(opt.state.testFlag(QStyle::State_Selected) ? QPalette::HighlightedText
                                                                         : QPalette::Text);
        if (!text.isEmpty()) {
            const QRect room = opt.rect.adjusted(WELL_PADDING, 0, -WELL_PADDING, 0);
            const FittedText fitted = fitted_text(text, opt.font, room.size());
            const qreal line = QFontMetricsF(fitted.font).lineSpacing();
            qreal top = room.top() + (room.height() - line * fitted.lines.size()) / 2;
            painter->setFont(fitted.font);
            painter->setPen(ink);
            for (const QString& shown : fitted.lines) {
                painter->drawText(QRectF(room.left(), top, room.width(), line),
                                  Qt::AlignCenter | Qt::TextSingleLine, shown);
                top += line;
            }
        }
        if (current) {
            painter->setPen(QPen(ink, 0));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(
                opt.rect.adjusted(FOCUS_INSET, FOCUS_INSET, -FOCUS_INSET - 1, -FOCUS_INSET - 1));
        }
        painter->restore();
        paint_frame(painter, option, index);
    }
};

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

class PlateModel : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;

    void set_wells(QList<PlateWell> wells, RunDetails details, bool calls_given) {
        beginResetModel();
        wells_ = std::move(wells);
        details_ = std::move(details);
        calls_given_ = calls_given;
        endResetModel();
    }
    void clear() { set_wells({}, {}, false); }
    // What the operator chose the wells to show; the run may show something else in its place.
    void choose(WellShows chosen) {
        chosen_ = chosen;
        if (!wells_.isEmpty()) {
            emit dataChanged(index(0, 0), index(PLATE_ROWS - 1, PLATE_COLUMNS - 1),
                             {Qt::DisplayRole, Qt::FontRole, Qt::ForegroundRole});
        }
    }
    bool calls_given() const { return calls_given_; }
    WellShows chosen() const { return chosen_; }
    bool has_run() const { return !wells_.isEmpty(); }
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
                return w ? well_text(*w, well_shows_for_run(chosen_, calls_given_)) : QString();
            case Qt::BackgroundRole:
                return QBrush(well_kind_colour(w ? w->kind : WellKind::empty));
            case Qt::ForegroundRole:
                return QBrush(shows_mutation(w) ? MUTATION_TEXT : QColor(Qt::black));
            case Qt::FontRole: {
                QFont font;
                font.setItalic(w != nullptr && w->kind == WellKind::excluded);
                font.setBold(shows_mutation(w));
                return font.italic() || font.bold() ? QVariant(font) : QVariant();
            }
            case Qt::TextAlignmentRole:
                return QVariant::fromValue(Qt::AlignCenter);
            case Qt::ToolTipRole:
                return w ? plain_tooltip(well_tooltip(*w, index.row(), index.column(), calls_given_,
                                                      details_))
                         : QVariant();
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
    // A well that shows the call "M" stands out as the grid's "M" does.
    bool shows_mutation(const PlateWell* w) const {
        return w != nullptr && w->call == QC_MUT &&
               well_shows_for_run(chosen_, calls_given_) == WellShows::call;
    }

    QList<PlateWell> wells_;
    RunDetails details_;
    QPersistentModelIndex highlighted_;
    bool calls_given_ = false;
    WellShows chosen_ = WellShows::sample;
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
    view_->setItemDelegate(new WellDelegate(view_));
    view_->setMouseTracking(true);
    view_->viewport()->installEventFilter(this);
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
            (kind == WellKind::removed ? REMOVED_WELL_MARK : QString()) + well_kind_name(kind),
            this);
        legend->addWidget(name, row, column + 1);
        ++entry;
    }
    legend->setColumnStretch(2 * LEGEND_COLUMNS, 1);

    // What the wells show, chosen once for the session: every later run opens with it. Beside
    // the legend, over its two rows, so that the map takes no more height.
    auto* shows_label = new QLabel(u"В лунках:"_s, this);
    chooser_ = new QComboBox(this);
    chooser_->setObjectName(u"plateShows"_s);
    chooser_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const WellShows choice : WELL_SHOWS_CHOICES) {
        chooser_->addItem(well_shows_name(choice), int(choice));
    }
    shows_label->setBuddy(chooser_);
    legend->addWidget(shows_label, 0, 2 * LEGEND_COLUMNS + 1, Qt::AlignLeft | Qt::AlignBottom);
    legend->addWidget(chooser_, 1, 2 * LEGEND_COLUMNS + 1);
    layout->addLayout(legend);
    layout->addStretch(1);
    connect(chooser_, &QComboBox::currentIndexChanged, this,
            [this](int at) { model_->choose(WellShows(chooser_->itemData(at).toInt())); });
    update_chooser();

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
    model_->set_wells(plate_wells(model), std::move(details), model.LAST_ERROR == SUCCESS);
    update_chooser();
}

void PlateView::update_chooser() {
    // A run that gives no calls shows its Cq values in their place; the choice of the calls
    // comes back with the next run that gives them.
    const bool calls = model_->calls_given() || !model_->has_run();
    const QSignalBlocker quiet(chooser_);
    for (int at = 0; at < chooser_->count(); ++at) {
        if (WellShows(chooser_->itemData(at).toInt()) == WellShows::call) {
            static_cast<QStandardItemModel*>(chooser_->model())->item(at)->setEnabled(calls);
            chooser_->setItemData(at, calls ? QVariant() : QVariant(NO_CALLS_TO_SHOW_TEXT),
                                  Qt::ToolTipRole);
        }
    }
    chooser_->setCurrentIndex(chooser_->findData(int(well_shows_for_run(model_->chosen(), calls))));
    chooser_->setToolTip(calls ? u"Что показывать в лунках планшета"_s : NO_CALLS_TO_SHOW_TEXT);
}

void PlateView::clear() {
    model_->clear();
    update_chooser();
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
