#pragma once
// The modal dialogs and message boxes that the window opens, as replaceable calls, so that
// the commands can be driven without a modal loop.

#include <QMessageBox>
#include <QString>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace kt {

struct UiDialogs {
    // Each returns the chosen path, or the empty text when the user cancelled.
    std::function<QString(const QString& title, const QString& dir, const QString& filter)>
        open_file;
    std::function<QString(const QString& title, const QString& dir, const QString& filter)>
        save_file;
    std::function<void(const QString& title, const QString& text)> show_error;
    std::function<void(const QString& title, const QString& text)> show_info;
    // Shows `printer`'s pages, painted by `paint` whenever they are needed, in a print preview
    // from which the user prints or cancels.
    std::function<void(QPrinter& printer, const std::function<void(QPrinter*)>& paint)>
        print_preview;
};

// A message box that shows `text` as plain text: paths and names that contain markup such as
// "<b>" appear as typed.
std::unique_ptr<QMessageBox> plain_message_box(QMessageBox::Icon icon, const QString& title,
                                               const QString& text, QWidget* parent);

// The toolkit's own dialogs and boxes, modal over `parent`.
UiDialogs standard_dialogs(QWidget* parent);

// `dialogs` with every missing call taken from standard_dialogs(parent).
UiDialogs completed_dialogs(UiDialogs dialogs, QWidget* parent);

}  // namespace kt
