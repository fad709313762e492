#pragma once
// The results of a run as an item model for a view: column 0 the sample, then one column per
// research target headed by its report label. The research samples come first, as the
// protocols print them; the controls PKO and NTC follow, marked as controls, with their QC
// cell codes, so that their curves can be looked at (they never reach a protocol or the CSV).
// Names are shown with control and format characters as escapes; "M" is bold on red, "Н/О"
// on grey. Each result cell's tooltip gives the values behind its call; a switch shows the Cq
// values in place of the calls.

#include <QAbstractTableModel>
#include <QColor>

#include "messages/status_sink.h"
#include "results/result_table.h"
#include "view/run_details.h"

namespace kt {

inline const QString CONTROL_MARK = QStringLiteral(u" (контроль)");
// The colour of a call "M", in the grid and on the plate.
inline const QColor MUTATION_TEXT{0x9c, 0x00, 0x06};

class ResultGridModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    // The exact sample name of a row, under column 0.
    static constexpr int SampleNameRole = Qt::UserRole + 1;
    // Whether the row is a control's, under every column.
    static constexpr int ControlRole = Qt::UserRole + 2;

    using QAbstractTableModel::QAbstractTableModel;

    // The rows of an analysed run: its result table, then the controls it has.
    void set_run(const RunModel& model, RunDetails details);
    // The rows of a run whose analysis stopped: every sample read, then the controls, under
    // every target read (O too), with their Cq values and no calls.
    void set_failed_run(const RunModel& model, RunDetails details);
    void clear();
    // Cq values in the result cells in place of the calls.
    void set_show_cq(bool on);
    bool show_cq() const { return show_cq_; }

    int research_rows() const { return research_rows_; }
    // Frames the row of `sample` (the exact name; a null text frames none).
    void set_highlighted_sample(const QString& sample);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    struct Row {
        QString sample;
        QString shown;  // visible_text of the sample, computed once
        bool control = false;
        QStringList cells;
    };
    QString cell_tooltip(const Row& row, int column) const;
    QString cq_text(const Row& row, int column) const;

    QList<ResultColumn> columns_;
    QList<Row> rows_;
    int research_rows_ = 0;
    RunDetails details_;
    bool show_cq_ = false;
    bool calls_hidden_ = false;
    QString highlighted_;
};

// The fill of a control's rows, in the grid and in the table of wells alike.
inline const QColor CONTROL_FILL(0xea, 0xf1, 0xf8);

// Plain text as a tooltip: escaped, so that names holding markup show as typed, and with its
// line breaks kept.
QString plain_tooltip(const QString& text);

}  // namespace kt
