#include "ui/result_grid_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include "model/target_catalogue.h"
#include "model/visible_text.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

const QColor MUTATION_TEXT(0x9c, 0x00, 0x06);
const QColor MUTATION_FILL(0xff, 0xc7, 0xce);
const QColor FAILURE_TEXT(0x40, 0x40, 0x40);
const QColor FAILURE_FILL(0xd9, 0xd9, 0xd9);

}  // namespace

void ResultGridModel::set_table(ResultTable table) {
    beginResetModel();
    table_ = std::move(table);
    shown_names_.clear();
    shown_names_.reserve(table_.rows.size());
    for (const ResultRow& row : table_.rows) {
        shown_names_.append(visible_text(row.sample));
    }
    endResetModel();
}

int ResultGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(table_.rows.size());
}

int ResultGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(table_.columns.size()) + 1;
}

QVariant ResultGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) {
        return {};
    }
    const int row = index.row();
    if (index.column() == 0) {
        switch (role) {
            case Qt::DisplayRole:
            case Qt::ToolTipRole:
                return shown_names_[row];
            case SampleNameRole:
                return table_.rows[row].sample;
            default:
                return {};
        }
    }
    const QString& code = table_.rows[row].cells[index.column() - 1];
    switch (role) {
        case Qt::DisplayRole:
            return code;
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignCenter);
        case Qt::FontRole:
            if (code == QC_MUT) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        case Qt::ForegroundRole:
            if (code == QC_MUT) {
                return QBrush(MUTATION_TEXT);
            }
            if (code == QC_FAILURE) {
                return QBrush(FAILURE_TEXT);
            }
            return {};
        case Qt::BackgroundRole:
            if (code == QC_MUT) {
                return QBrush(MUTATION_FILL);
            }
            if (code == QC_FAILURE) {
                return QBrush(FAILURE_FILL);
            }
            return {};
        default:
            return {};
    }
}

QVariant ResultGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (section == 0) {
        return u"Образец"_s;
    }
    if (section - 1 < table_.columns.size()) {
        return table_.columns[section - 1].label;
    }
    return {};
}

}  // namespace kt
