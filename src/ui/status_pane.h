#pragma once
// A read-only multi-line status pane that asks for a height of a given number of lines and
// only ever shows whole lines.

#include <QPlainTextEdit>

namespace kt {

class StatusPane : public QPlainTextEdit {
  public:
    // Asks for `lines` lines and, when space is short, takes no fewer than `min_lines`.
    StatusPane(int lines, int min_lines, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Distance in pixels between the tops of two lines of the pane's text, as laid out.
    int line_pitch() const { return line_pitch_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    int height_for_lines(int lines) const;
    void fit_viewport_to_whole_lines(int height);

    int lines_;
    int min_lines_;
    int line_pitch_ = 0;
};

}  // namespace kt
