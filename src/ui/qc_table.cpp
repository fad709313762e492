#include "ui/qc_table.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "model/target_catalogue.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

constexpr int CONTROL_COLUMN_WIDTH = 95;
constexpr int O_COLUMN_WIDTH = 30;
constexpr int TARGET_COLUMN_WIDTH = 75;

// Draws a cell's text as it is, line breaks included. Two lines of the 9 pt value font are a
// pixel or two taller than the row, and the toolkit's own painting would then replace the
// second line by an ellipsis; here the text is centred and clipped to the cell instead.
class TwoLineCellDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = index.data(Qt::DisplayRole).toString();
        opt.text.clear();
        const QWidget* widget = opt.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &opt, widget) + 1;
        painter->save();
        painter->setClipRect(opt.rect);
        painter->setFont(opt.font);
        painter->setPen(opt.palette.color(QPalette::Text));
        painter->drawText(opt.rect.adjusted(margin, 0, -margin, 0), opt.displayAlignment, text);
        painter->restore();
    }
};

void put(QTableWidget* table, int row, int column, const QString& text, const QFont& font) {
    auto* item = new QTableWidgetItem(text);
    item->setFont(font);
    item->setFlags(Qt::ItemIsEnabled);
    table->setItem(row, column, item);
}

// The PKO row's texts sit on the lower line, the NTC row's on the upper line, so that the
// two verdicts of a target stand on adjacent lines.
QString placed_on_its_line(const QString& control, const QString& text) {
    return control == SAMPLE_PKO ? u"\n"_s + text : text + u"\n"_s;
}

}  // namespace

QFont qc_title_font() {
    QFont font(FONTTBLQC, FONTTBLQCSIZEHEADER, QFont::Bold);
    font.setItalic(false);
    return font;
}

QFont qc_value_font() {
    QFont font(FONTTBLQC, FONTTBLQCSIZEVALUE, QFont::Normal);
    font.setItalic(false);
    return font;
}

int qc_row_height() {
    return 2 * QFontMetrics(qc_title_font()).lineSpacing() + 4;
}

QTableWidget* make_qc_table(const CellGrid* grid, QWidget* parent) {
    // The headers are hidden before the table gets its rows and columns: a shown header
    // measures its section titles in a bold face of its own each time the counts change.
    auto* table = new QTableWidget(parent);
    table->setObjectName(u"tblQC"_s);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setRowCount(QC_TABLE_ROWS);
    table->setColumnCount(NUM_QC_COLUMNS);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One Tab stop: Tab leaves the table, the arrow keys move inside it.
    table->setTabKeyNavigation(false);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setItemDelegate(new TwoLineCellDelegate(table));

    QHeaderView* columns = table->horizontalHeader();
    columns->setMinimumSectionSize(O_COLUMN_WIDTH);
    columns->setStretchLastSection(false);
    columns->setSectionResizeMode(QHeaderView::Fixed);
    table->setColumnWidth(0, CONTROL_COLUMN_WIDTH);
    table->setColumnWidth(1, O_COLUMN_WIDTH);
    for (int column = 2; column < NUM_QC_COLUMNS; ++column) {
        table->setColumnWidth(column, TARGET_COLUMN_WIDTH);
    }

    const int row_height = qc_row_height();
    QHeaderView* rows = table->verticalHeader();
    rows->setMinimumSectionSize(1);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(row_height);
    table->setFixedHeight(QC_TABLE_ROWS * row_height + 2 * table->frameWidth());
    table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    const QFont title = qc_title_font();
    const QFont value = qc_value_font();
    put(table, 0, 0, u"Контрольный\nобразец"_s, title);
    for (qsizetype i = 0; i < qc_table_columns_ordered_list.size(); ++i) {
        put(table, 0, static_cast<int>(i) + 1,
            targets_names_for_qc_table(qc_table_columns_ordered_list[i]), title);
    }
    for (qsizetype r = 0; r < QC_LIST.size(); ++r) {
        const QString& control = QC_LIST[r];
        const int row = static_cast<int>(r) + 1;
        put(table, row, 0, placed_on_its_line(control, control), value);
        for (qsizetype i = 0; i < qc_table_columns_ordered_list.size(); ++i) {
            const QString code =
                grid ? grid->value(control).value(qc_table_columns_ordered_list[i], QC_NOT_LOADED)
                     : QC_NOT_LOADED;
            put(table, row, static_cast<int>(i) + 1, placed_on_its_line(control, code), value);
        }
    }
    return table;
}

}  // namespace kt
