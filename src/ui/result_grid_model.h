#pragma once
// The result table as an item model for a view: column 0 the sample, then one column per
// research target headed by its report label. Names are shown with control and format
// characters as escapes; "M" is bold on red, "Н/О" on grey.

#include <QAbstractTableModel>

#include "results/result_table.h"

namespace kt {

class ResultGridModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    // The exact sample name of a row, under column 0.
    static constexpr int SampleNameRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    void set_table(ResultTable table);
    const ResultTable& table() const { return table_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    ResultTable table_;
    QStringList shown_names_;  // visible_text of each row's sample, computed once
};

}  // namespace kt
