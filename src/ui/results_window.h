#pragma once
// The results window: the research samples' cell codes as the protocols print them, then the
// controls, with what is known of the run above them, a filter by sample name, the plate map
// beside the grid, and the commands to print either protocol and to export the CSV. It does
// not block the main window; the main window refreshes it after every load.
//
// The grid and the table of the shown wells sit above the plate; a panel (the curves) can be
// added beside the plate (add_panel). Any set of wells is chosen on the plate, or by sample in
// the grid, each following the other; with "с контролями" the PKO and NTC wells of the same
// targets are shown too. The wells shown are announced by wellsShown, the grid's current
// sample by sampleSelected. A well named by highlight_well (the curve clicked) or clicked in
// the table of the wells is framed on the plate, in the grid and in the table. The window opens at
// a size that fits the screen it is shown on, down to 1280 x 720 (or 1920 x 1080 at 150 %).

#include <QWidget>
#include <functional>

#include "messages/status_sink.h"
#include "model/run_model.h"
#include "report/report_documents.h"

class QCheckBox;
class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QSplitter;
class QStackedWidget;
class QTableView;

namespace kt {

class PlateView;
class ResultGridModel;
class StatusLine;
class WellTableView;

inline const QString RESULTS_WINDOW_TITLE = QStringLiteral(u"Результаты исследования");
inline const QString NO_RESULTS_TEXT = QStringLiteral(
    u"Результатов пока нет: они появятся здесь, когда загруженные данные пройдут анализ.");
inline const QString SHOW_CQ_TEXT = QStringLiteral(u"Показать значения Cq");
inline const QString WITH_CONTROLS_TEXT = QStringLiteral(u"с контролями");

// The layout a file was read in, as the window names it.
QString layout_name(ExportLayout layout);

class ResultsWindow : public QWidget {
    Q_OBJECT

  public:
    // `open` starts the desktop's viewer for a file named on the status line.
    explicit ResultsWindow(QWidget* parent = nullptr,
                           std::function<bool(const QString&)> open = {});
    ~ResultsWindow() override;

    // Shows the results of `model` (with the samples-pane texts of `panes` behind the "Н/О"
    // calls); for a run whose analysis stopped after its wells were read, its plate and Cq
    // values under a banner naming what failed, with printing and the CSV off; otherwise the
    // note that there are none. Clears the filter and the selection.
    void show_run(const RunModel& model, const StatusPanes& panes = StatusPanes{});

    // The lines above the results that name the rejection rules the run's controls break
    // across runs (none: the line is hidden).
    void set_control_warnings(const QStringList& warnings);

    // Shows the operator and date fields `user` and `date` (the main window's) in this window
    // too, each copy editable and following the other.
    void bind_fields(QLineEdit* user, QLineEdit* date);

    // Adds `panel` to the right of the plate, taking the width the plate leaves.
    void add_panel(QWidget* panel);

    // Selects the row of `sample` (clearing the filter when it hides the row).
    void select_sample(const QString& sample);
    // Frames `well` (as "A1") on the plate, its sample's row in the grid and its rows in the
    // table; none when empty.
    void highlight_well(const QString& well);

    // The wells whose curves and rows are shown, as "A1": those chosen, then their controls.
    QStringList shown_wells() const { return shown_; }

    // Whether the calls of an analysed run are shown.
    bool has_results() const;
    // Whether a run whose analysis stopped is shown: its plate and Cq values, no calls.
    bool shows_failed_run() const;
    // The exact names of the rows the filter lets through, top to bottom.
    QStringList shown_samples() const;

    // The line at the window's foot: confirmations of the files written from this window.
    StatusLine& status_line() { return *statusLine_; }

  signals:
    // The exact name of the sample whose row became current; empty when none is.
    void sampleSelected(const QString& sample);
    // The wells to show the curves of changed (as "A1"; none after a load).
    void wellsShown(const QStringList& wells);
    // The mouse is over the plate's well `well` ("A1"; empty when over none).
    void wellHovered(const QString& well);
    // The well framed by highlight_well or a click on a row of the wells' table ("A1"; empty
    // when none is).
    void wellHighlighted(const QString& well);
    void printRequested(kt::ReportKind kind);
    void exportCsvRequested();
    void exportHl7Requested();
    // A local file was dropped on the window: to be loaded as the load command would.
    void fileDropped(const QString& path);

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The print and export commands, or their tooltip saying why they are off.
    void set_release_enabled(bool on);
    // The results with the filter over them, or the note that there are none.
    void show_page(bool results);
    void announce_current(const QModelIndex& current);
    // The grid's rows chosen by the operator: their samples' wells.
    void take_grid_choice();
    // The plate's wells chosen by the operator: their samples' rows follow.
    void take_plate_choice(const QStringList& wells);
    // The wells shown follow the choice and the controls switch.
    void update_shown();
    void update_count();
    void fit_rows();

    ResultGridModel* grid_ = nullptr;
    QSortFilterProxyModel* filter_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QLabel* source_ = nullptr;
    QLabel* failedBanner_ = nullptr;
    QPushButton* printBySample_ = nullptr;
    QPushButton* printAll_ = nullptr;
    QPushButton* exportCsv_ = nullptr;
    QPushButton* exportHl7_ = nullptr;
    QLabel* controlWarnings_ = nullptr;
    QLineEdit* filterEntry_ = nullptr;
    QLineEdit* userEntry_ = nullptr;
    QLineEdit* dateEntry_ = nullptr;
    QLabel* count_ = nullptr;
    QCheckBox* showCq_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QSplitter* bottom_ = nullptr;
    QTableView* view_ = nullptr;
    PlateView* plate_ = nullptr;
    QCheckBox* withControls_ = nullptr;
    WellTableView* wells_ = nullptr;
    QSplitter* top_ = nullptr;
    StatusLine* statusLine_ = nullptr;

    RunModel run_;  // the run shown, for the wells of its samples and their values
    bool calls_shown_ = false;
    QStringList picked_;  // the wells chosen, as "A1"
    QStringList shown_;   // those and, with the controls switch, their controls
    QString highlighted_;
    bool syncing_ = false;  // one of the grid and the plate is following the other
};

}  // namespace kt
