#pragma once
// The table of the wells whose curves are shown (view/well_table.h decides its rows): one row
// per well and channel, sorted by a click on any header, the row of the curve last clicked
// framed, every column in sight at once with the longest texts cut. Ctrl+C, its context menu
// and its "Копировать" button copy the selected rows, or every row when none is selected, as
// tab-separated text.

#include <QList>
#include <QWidget>

#include "view/well_table.h"

class QPushButton;
class QTableView;

namespace kt {

class WellTableModel;

inline const QString COPY_WELLS_TEXT = QStringLiteral(u"Копировать");

class WellTableView : public QWidget {
    Q_OBJECT

  public:
    explicit WellTableView(QWidget* parent = nullptr);
    ~WellTableView() override;

    // The rows to show, kept in the order of the column last sorted by.
    void set_rows(QList<WellRow> rows);
    // Frames the rows of `well` (none when empty).
    void highlight_well(const QString& well);

    QTableView* view() const { return view_; }
    // The selected rows as shown (every row when none is selected) as tab-separated text.
    QString copied_text() const;
    // Puts that text on the clipboard.
    void copy();

  signals:
    // `rows` rows were put on the clipboard.
    void copied(int rows);
    // A row was clicked: its well, as "A1".
    void wellClicked(const QString& well);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void fit_columns();

    WellTableModel* model_ = nullptr;
    QTableView* view_ = nullptr;
    QPushButton* copy_ = nullptr;
};

}  // namespace kt
