#include "window_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace kt {

UiDialogs standard_dialogs(QWidget* parent) {
    UiDialogs d;
    d.open_file = [parent](const QString& title, const QString& dir, const QString& filter) {
        return QFileDialog::getOpenFileName(parent, title, dir, filter);
    };
    d.save_file = [parent](const QString& title, const QString& dir, const QString& filter) {
        return QFileDialog::getSaveFileName(parent, title, dir, filter);
    };
    d.show_error = [parent](const QString& title, const QString& text) {
        QMessageBox::critical(parent, title, text);
    };
    d.show_info = [parent](const QString& title, const QString& text) {
        QMessageBox::information(parent, title, text);
    };
    return d;
}

UiDialogs completed_dialogs(UiDialogs dialogs, QWidget* parent) {
    const UiDialogs standard = standard_dialogs(parent);
    if (!dialogs.open_file) {
        dialogs.open_file = standard.open_file;
    }
    if (!dialogs.save_file) {
        dialogs.save_file = standard.save_file;
    }
    if (!dialogs.show_error) {
        dialogs.show_error = standard.show_error;
    }
    if (!dialogs.show_info) {
        dialogs.show_info = standard.show_info;
    }
    return dialogs;
}

}  // namespace kt
