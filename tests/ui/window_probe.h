#pragma once
// Reading the window's widgets by their object names.

#include <QCoreApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTableWidget>
#include <QUrl>

#include "ui/main_window.h"

namespace kt::test {

inline QLineEdit* user_entry(MainWindow& w) {
    return w.findChild<QLineEdit*>(QStringLiteral("userEntry"));
}
inline QLineEdit* date_entry(MainWindow& w) {
    return w.findChild<QLineEdit*>(QStringLiteral("dateEntry"));
}
inline QPlainTextEdit* samples_pane(MainWindow& w) {
    return w.findChild<QPlainTextEdit*>(QStringLiteral("statusSamplesText"));
}
inline QPlainTextEdit* qc_pane(MainWindow& w) {
    return w.findChild<QPlainTextEdit*>(QStringLiteral("statusQcText"));
}
inline QTableWidget* qc_table(MainWindow& w) {
    return w.findChild<QTableWidget*>(QStringLiteral("tblQC"));
}

// Drags a local file onto `target` and drops it there; whether the drag was taken.
inline bool drop_file_on(QWidget* target, const QString& path) {
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return enter.isAccepted();
}

// The texts of one row of a table, column by column.
inline QStringList row_texts(const QTableWidget* table, int row) {
    QStringList out;
    for (int c = 0; c < table->columnCount(); ++c) {
        const QTableWidgetItem* item = table->item(row, c);
        out.append(item ? item->text() : QString());
    }
    return out;
}

}  // namespace kt::test
