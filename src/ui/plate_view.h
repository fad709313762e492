#pragma once
// The plate map: the 96 wells as the file placed them, 8 rows by 12 columns, each showing its
// sample, target, Cq or call as the operator chooses below the map, and coloured by kind
// (sample, PKO, NTC, empty, taken out by a check, excluded in the export), with a legend of the
// colours. A well's tooltip gives all of the well; a well that a check removed is marked with a
// cross and gives the check and its message. Any set of wells is chosen as in a table: a click,
// Shift for a range, Ctrl to add or take away, a rectangle dragged over the wells, a row or
// column header for the whole row or column; the arrows move the choice. Hovering a well
// announces it; the well of the curve last clicked is framed.

#include <QColor>
#include <QWidget>

#include "messages/status_sink.h"
#include "view/plate_layout.h"
#include "view/run_details.h"

class QComboBox;
class QTableView;

namespace kt {

class PlateModel;

// The fill of each kind of well.
QColor well_kind_colour(WellKind kind);

class PlateView : public QWidget {
    Q_OBJECT

  public:
    explicit PlateView(QWidget* parent = nullptr);
    ~PlateView() override;

    void show_run(const RunModel& model, RunDetails details);
    void clear();
    // Chooses `wells` (as "A1"), announcing nothing; the arrows then start from the first.
    void select_wells(const QStringList& wells);
    // The chosen wells that hold something, as "A1", row by row.
    QStringList selected_wells() const;
    // Frames the well `well` (none when empty).
    void highlight_well(const QString& well);

    QTableView* view() const { return view_; }

  signals:
    // The operator changed the chosen wells (as "A1", row by row) with the mouse or keys.
    void wellsChosen(const QStringList& wells);
    // The mouse is over the well `well` ("A1"; empty when over none).
    void wellHovered(const QString& well);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The chooser of what the wells show, as the run allows.
    void update_chooser();

    bool quiet_ = false;  // the choice is being set, not made by the operator
    PlateModel* model_ = nullptr;
    QComboBox* chooser_ = nullptr;
    QTableView* view_ = nullptr;
};

}  // namespace kt
