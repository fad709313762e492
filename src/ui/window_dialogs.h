#pragma once
// The modal dialogs and message boxes that the window opens, as replaceable calls, so that
// the commands can be driven without a modal loop.

#include <QFileDialog>
#include <QMessageBox>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace kt {

struct UiDialogs {
    // Each returns the chosen path, or the empty text when the user cancelled. `filter` holds
    // one or more filters separated by ";;"; the first is the one selected. A save dialog
    // starts with `name` (a file name, no folder) in its name field, ready to be taken.
    std::function<QString(const QString& title, const QString& dir, const QString& filter)>
        open_file;
    std::function<QString(const QString& title, const QString& dir, const QString& filter,
                          const QString& name)>
        save_file;
    std::function<void(const QString& title, const QString& text)> show_error;
    std::function<void(const QString& title, const QString& text)> show_info;
    // Opens a written file in the desktop's viewer for its type; false if none could be started.
    std::function<bool(const QString& path)> open_document;
    // A choice among `items`, starting on `preselected`: the index chosen, or -1 when the
    // user cancelled.
    std::function<int(const QString& title, const QString& text, const QStringList& items,
                      int preselected)>
        choose_item;
    // Shows `printer`'s pages, painted by `paint` whenever they are needed, in a print preview
    // from which the user prints or cancels. True when the user printed.
    std::function<bool(QPrinter& printer, const std::function<void(QPrinter*)>& paint)>
        print_preview;
};

// Sets up `dialog` as the window's commands show it: Qt's own dialog, never the platform's,
// so that it speaks the program's language; opening an existing file or saving one. A save
// dialog starts with `name` in its name field, adds the extension of the selected filter to a
// name typed without one, and changes a name's extension to the filter the user picks.
void setup_file_dialog(QFileDialog& dialog, const QString& title, const QString& dir,
                       const QString& filter, QFileDialog::AcceptMode mode,
                       const QString& name = QString());

// The extension ("pdf") of the first pattern ("*.pdf") of a filter ("Файлы pdf (*.pdf)"), or
// the empty text when it has none.
QString filter_extension(const QString& filter);

// `path` with the extension of `filter` (the first of several filters separated by ";;")
// added, unless its name already ends in the extension of one of the filters (in any letter
// case). The empty path stays empty.
QString with_extension(const QString& path, const QString& filter);

// The size at which the print preview opens: comfortable for an A4 page, within `available`.
QSize print_preview_size(const QRect& available);

// A message box that shows `text` as plain text: paths and names that contain markup such as
// "<b>" appear as typed.
std::unique_ptr<QMessageBox> plain_message_box(QMessageBox::Icon icon, const QString& title,
                                               const QString& text, QWidget* parent);

// The toolkit's own dialogs and boxes, modal over `parent` (and so belonging to its window). A
// save dialog's answer comes with the extension of the filter it was given under.
UiDialogs standard_dialogs(QWidget* parent);

// `dialogs` with every missing call taken from standard_dialogs(parent).
UiDialogs completed_dialogs(UiDialogs dialogs, QWidget* parent);

}  // namespace kt
