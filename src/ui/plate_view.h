#pragma once
// The plate map: the 96 wells as the file placed them, 8 rows by 12 columns, each showing its
// sample name and coloured by kind (sample, PKO, NTC, empty, taken out by a check, excluded in
// the export), with a legend of the colours below. A well's tooltip names its well, sample, target
// and Cq values; a well that a check removed is marked with a cross and gives the check and its
// message. Clicking a well announces its sample; the wells of the selected sample are highlighted.

#include <QColor>
#include <QWidget>

#include "messages/status_sink.h"
#include "view/plate_layout.h"
#include "view/run_details.h"

class QTableView;

namespace kt {

class PlateModel;

// The fill of each kind of well.
QColor well_kind_colour(WellKind kind);
// The legend's name of each kind of well.
QString well_kind_name(WellKind kind);

class PlateView : public QWidget {
    Q_OBJECT

  public:
    explicit PlateView(QWidget* parent = nullptr);

    void show_run(const RunModel& model, RunDetails details);
    void clear();
    // Highlights the wells of `sample` (none when empty).
    void highlight_sample(const QString& sample);

    QTableView* view() const { return view_; }

  signals:
    // The exact sample name of a well that was clicked or chosen with the keyboard.
    void sampleChosen(const QString& sample);

  private:
    PlateModel* model_ = nullptr;
    QTableView* view_ = nullptr;
};

}  // namespace kt
