#pragma once
// The results window: the research samples' cell codes as the protocols print them, with
// a filter by sample name and the commands to print either protocol and to export the CSV.
// It does not block the main window; the main window refreshes it after every load.
//
// The grid sits in a vertical splitter, so that a panel about the selected sample can be
// added below it (add_panel); the selection is announced by sampleSelected.

#include <QWidget>

#include "model/run_model.h"
#include "report/report_documents.h"

class QLabel;
class QLineEdit;
class QSortFilterProxyModel;
class QSplitter;
class QStackedWidget;
class QTableView;

namespace kt {

class ResultGridModel;

inline const QString RESULTS_WINDOW_TITLE = QStringLiteral(u"Результаты исследования");
inline const QString NO_RESULTS_TEXT = QStringLiteral(
    u"Результатов пока нет: они появятся здесь, когда загруженные данные пройдут анализ.");

class ResultsWindow : public QWidget {
    Q_OBJECT

  public:
    explicit ResultsWindow(QWidget* parent = nullptr);

    // Shows the results of `model`, or the note that there are none unless its analysis
    // succeeded. Keeps the filter; clears the selection.
    void show_run(const RunModel& model);

    // Adds `panel` below the grid.
    void add_panel(QWidget* panel);

    bool has_results() const;
    // The exact names of the rows the filter lets through, top to bottom.
    QStringList shown_samples() const;

  signals:
    // The exact name of the sample whose row became current; empty when none is.
    void sampleSelected(const QString& sample);
    void printRequested(kt::ReportKind kind);
    void exportCsvRequested();

  private:
    void announce_current(const QModelIndex& current);

    ResultGridModel* grid_ = nullptr;
    QSortFilterProxyModel* filter_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QLabel* source_ = nullptr;
    QLineEdit* filterEntry_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QTableView* view_ = nullptr;
};

}  // namespace kt
