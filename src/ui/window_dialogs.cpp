#include "ui/window_dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QUrl>
#include <algorithm>

#include "ui/run_chooser.h"

namespace kt {

namespace {

constexpr int ABOUT_ICON_SIZE = 64;

constexpr int PREVIEW_WIDTH = 900;
constexpr int PREVIEW_HEIGHT = 1000;

QString run_file_dialog(QWidget* parent, const QString& title, const QString& dir,
                        const QString& filter, QFileDialog::AcceptMode mode,
                        const QString& name = QString()) {
    QFileDialog dialog(parent);
    setup_file_dialog(dialog, title, dir, filter, mode, name);
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    const QString path = dialog.selectedFiles().value(0);
    return mode == QFileDialog::AcceptSave ? with_extension(path, dialog.selectedNameFilter())
                                           : path;
}

// `name` with the extension of `chosen` in place of that of another of `filters`; any other
// name as it is.
QString name_for_filter(const QString& name, const QString& chosen, const QString& filters) {
    const QString wanted = filter_extension(chosen);
    for (const QString& one : filters.split(QStringLiteral(";;"), Qt::SkipEmptyParts)) {
        const QString extension = filter_extension(one);
        if (!wanted.isEmpty() && !extension.isEmpty() && name.size() > extension.size() + 1 &&
            name.endsWith(u'.' + extension, Qt::CaseInsensitive)) {
            return name.left(name.size() - extension.size()) + wanted;
        }
    }
    return name;
}

}  // namespace

void setup_file_dialog(QFileDialog& dialog, const QString& title, const QString& dir,
                       const QString& filter, QFileDialog::AcceptMode mode, const QString& name) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowTitle(title);
    dialog.setDirectory(dir);
    dialog.setNameFilter(filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    if (mode == QFileDialog::AcceptSave) {
        dialog.setDefaultSuffix(filter_extension(dialog.selectedNameFilter()));
        // A suggested "…_кривые.png" becomes "…_кривые.pdf" when the PDF filter is picked,
        // so that the picture is written as the filter says.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog, filter](const QString& chosen) {
                             dialog.setDefaultSuffix(filter_extension(chosen));
                             const QString typed =
                                 QFileInfo(dialog.selectedFiles().value(0)).fileName();
                             const QString renamed = name_for_filter(typed, chosen, filter);
                             if (renamed != typed) {
                                 dialog.selectFile(renamed);
                             }
                         });
        if (!name.isEmpty()) {
            dialog.selectFile(name);
        }
    }
}

// Returns the first extension without its dot: "(*.xls *.xlsx)" gives "xls". For "*.*" the pattern
// can't match, because a star is excluded after the dot, and the result is empty.
QString filter_extension(const QString& filter) {
    static const QRegularExpression pattern(QStringLiteral(R"(\*\.([^\s;)*?]+))"));
    return pattern.match(filter).captured(1);
}

// Keeps the path if its name already ends in the first extension of any listed filter, in any
// letter case; otherwise appends the first one found. With "CSV (*.csv)", "/a/run.CSV" stays and
// "/a/run.1" becomes "/a/run.1.csv". Filters without an extension are skipped, and if none has one
// the path is returned unchanged.
QString with_extension(const QString& path, const QString& filter) {
    if (path.isEmpty()) {
        return path;
    }
    const QString name = path.mid(path.lastIndexOf(u'/') + 1);
    QString first;
    for (const QString& one : filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts)) {
        const QString extension = filter_extension(one);
        if (extension.isEmpty()) {
            continue;
        }
        if (first.isEmpty()) {
            first = extension;
        }
        // The length test asks for at least one character before the dot, so a name that is
        // nothing but ".csv" doesn't count as having the extension.
        if (name.size() > extension.size() + 1 &&
            name.endsWith(u'.' + extension, Qt::CaseInsensitive)) {
            return path;
        }
    }
    return first.isEmpty() ? path : path + u'.' + first;
}

// Takes the preferred size or nine tenths of the free screen area, whichever is smaller,
// separately for each side. A free area of 1920 by 1080 gives 900 by 972.
QSize print_preview_size(const QRect& available) {
    return QSize(std::min(PREVIEW_WIDTH, available.width() * 9 / 10),
                 std::min(PREVIEW_HEIGHT, available.height() * 9 / 10));
}

std::unique_ptr<QMessageBox> plain_message_box(QMessageBox::Icon icon, const QString& title,
                                               const QString& text, QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(icon, title, text, QMessageBox::Ok, parent);
    // Without this Qt guesses the format, and a message holding a file name with tags in it could
    // be shown as markup.
    box->setTextFormat(Qt::PlainText);
    return box;
}

UiDialogs standard_dialogs(QWidget* parent) {
    UiDialogs d;
    d.open_file = [parent](const QString& title, const QString& dir, const QString& filter) {
        return run_file_dialog(parent, title, dir, filter, QFileDialog::AcceptOpen);
    };
    d.save_file = [parent](const QString& title, const QString& dir, const QString& filter,
                           const QString& name) {
        return run_file_dialog(parent, title, dir, filter, QFileDialog::AcceptSave, name);
    };
    d.show_error = [parent](const QString& title, const QString& text) {
        plain_message_box(QMessageBox::Critical, title, text, parent)->exec();
    };
    // The information box (the About box) shows the program's icon in place of the generic one.
    d.show_info = [parent](const QString& title, const QString& text) {
        const auto box = plain_message_box(QMessageBox::Information, title, text, parent);
        const QIcon icon = parent ? parent->windowIcon() : QApplication::windowIcon();
        if (!icon.isNull()) {
            box->setIconPixmap(icon.pixmap(ABOUT_ICON_SIZE));
        }
        box->exec();
    };
    d.print_preview = [parent](QPrinter& printer, const std::function<void(QPrinter*)>& paint) {
        QPrintPreviewDialog preview(&printer, parent);
        const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
        preview.resize(print_preview_size(screen ? screen->availableGeometry()
                                                 : QRect(0, 0, PREVIEW_WIDTH, PREVIEW_HEIGHT)));
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, paint);
        return preview.exec() == QDialog::Accepted;
    };
    d.open_document = [](const QString& path) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
    d.choose_item = [parent](const QString& title, const QString& text, const QStringList& items,
                             int preselected) {
        ListChoiceDialog dialog(title, text, items, preselected, parent);
        // The position picked, never a search for its text: two items may read alike.
        return dialog.exec() == QDialog::Accepted ? dialog.chosen() : -1;
    };
    return d;
}

// Works on its own copy and replaces just the empty functions, so the ones a caller set are kept.
// A function added to UiDialogs needs its own test here, or it stays empty in a partly filled set.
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
    if (!dialogs.print_preview) {
        dialogs.print_preview = standard.print_preview;
    };
    if (!dialogs.open_document) {
        dialogs.open_document = standard.open_document;
    }
    if (!dialogs.choose_item) {
        dialogs.choose_item = standard.choose_item;
    }
    return dialogs;
}

}  // namespace kt
