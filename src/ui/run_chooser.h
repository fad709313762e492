#pragma once
// The window's run chooser: each choice of an RDML file worded with what it holds (plate
// format, reactions, targets, date) and marked when the analysis cannot read it, in a list
// that a filter narrows, starting on the suggested choice.

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include "import/rdml_choice.h"
#include "view/run_date.h"

class QLineEdit;
class QListView;
class QPushButton;
class QSortFilterProxyModel;

namespace kt {

// The choices' lines, numbered as the tool numbers them: "N. Эксперимент «E», запуск «R» —
// планшет 8 × 12, реакций: 24, мишени: O, IPC; дата: 16.12.2026 09:30", then for a choice
// the analysis cannot read " — не анализируется: ...". Every id is shown as visible text.
QStringList run_choice_items(const QList<RdmlOffer>& offers);

// A modal list of `items` under `text`, with a filter above it (any part of an item, in any
// letter case) and the item `preselected` current. Enter or a double click takes the
// current item.
class ListChoiceDialog : public QDialog {
  public:
    ListChoiceDialog(const QString& title, const QString& text, const QStringList& items,
                     int preselected, QWidget* parent = nullptr);

    // The position among the items of the one chosen, or -1.
    int chosen() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void keep_a_current_item();

    QLineEdit* filter_ = nullptr;
    QListView* list_ = nullptr;
    QSortFilterProxyModel* shown_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace kt
