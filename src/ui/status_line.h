#pragma once
// The window's status line: one message at a time, and for a message about a written file a
// button that opens that file in the desktop's viewer. It keeps its height from the start,
// with or without a message or the button, so that nothing above it moves when it speaks.

#include <QStatusBar>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;

namespace kt {

inline const QString OPEN_FILE_BUTTON_TEXT = QStringLiteral(u"Открыть");

class StatusLine : public QStatusBar {
  public:
    using Opener = std::function<bool(const QString& path)>;

    // `open` starts the viewer for a file; it is called only from the line's button.
    explicit StatusLine(Opener open, QWidget* parent = nullptr);

    // Shows `text` alone, replacing whatever the line showed.
    void show_message(const QString& text);
    // Shows `text` with a button that opens `path`.
    void show_file_message(const QString& text, const QString& path);
    void clear();

    QString text() const;
    // The file the button opens, or the empty text when the line has no button.
    QString file() const { return file_; }

  private:
    void open_file();

    Opener open_;
    QString file_;
    QLabel* label_ = nullptr;
    QPushButton* button_ = nullptr;
};

// "Протокол сохранён: PATH".
QString protocol_saved_text(const QString& path);

}  // namespace kt
