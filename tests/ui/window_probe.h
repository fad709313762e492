#pragma once
// Reading the window's widgets by their object names.

#include <QCoreApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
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

// The left button at `pos` of `target` as the mouse gives it: pressed, moved with it held
// (none when `to` is `pos`), released at `to`.
inline void mouse_drag(QWidget* target, QPoint pos, QPoint to,
                       Qt::KeyboardModifiers keys = Qt::NoModifier) {
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton, held,
                          keys);
        QCoreApplication::sendEvent(target, &event);
    };
    send(QEvent::MouseButtonPress, pos, Qt::LeftButton);
    if (to != pos) {
        QMouseEvent move(QEvent::MouseMove, QPointF(to), target->mapToGlobal(QPointF(to)),
                         Qt::NoButton, Qt::LeftButton, keys);
        QCoreApplication::sendEvent(target, &move);
    }
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}
inline void mouse_click(QWidget* target, QPoint pos, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    mouse_drag(target, pos, pos, keys);
}

// A key pressed and released on `target`.
inline void key_click(QWidget* target, int key, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, keys);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, keys);
    QCoreApplication::sendEvent(target, &release);
}

}  // namespace kt::test
