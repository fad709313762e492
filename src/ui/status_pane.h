#pragma once
// A read-only multi-line status pane that asks for a height of a given number of lines.

#include <QPlainTextEdit>

namespace kt {

class StatusPane : public QPlainTextEdit {
  public:
    StatusPane(int lines, QWidget* parent = nullptr);

    QSize sizeHint() const override;

  private:
    int lines_;
};

}  // namespace kt
