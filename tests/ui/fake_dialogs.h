#pragma once
// Stand-ins for the window's dialogs and boxes: canned answers, and a record of every call.

#include <QList>
#include <QPrinter>
#include <QString>
#include <QStringList>

#include "ui/window_dialogs.h"

namespace kt::test {

struct DialogCall {
    QString title;
    QString dir;
    QString filter;
    QString name;  // the name a save dialog offered
};

struct BoxCall {
    QString title;
    QString text;
};

struct FakeDialogs {
    QString open_answer;  // empty: the user cancels
    QString save_answer;
    QList<DialogCall> opens;
    QList<DialogCall> saves;
    QList<BoxCall> errors;
    QList<BoxCall> infos;
    // Where the print preview prints, as a PDF; empty: the user cancels the preview.
    QString print_pdf;
    int previews = 0;
    QStringList opened;  // files handed to the desktop's viewer
    bool open_succeeds = true;
    int choice_answer = -1;  // -1: the user cancels
    QList<QStringList> choices;
    QList<int> preselected;  // the item each choice started on

    UiDialogs dialogs() {
        UiDialogs d;
        d.open_file = [this](const QString& t, const QString& dir, const QString& f) {
            opens.append({t, dir, f, QString()});
            return open_answer;
        };
        d.save_file = [this](const QString& t, const QString& dir, const QString& f,
                             const QString& name) {
            saves.append({t, dir, f, name});
            return save_answer;
        };
        d.show_error = [this](const QString& t, const QString& text) { errors.append({t, text}); };
        d.show_info = [this](const QString& t, const QString& text) { infos.append({t, text}); };
        d.print_preview = [this](QPrinter& printer, const std::function<void(QPrinter*)>& paint) {
            ++previews;
            if (print_pdf.isEmpty()) {
                return false;
            }
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(print_pdf);
            paint(&printer);
            return true;
        };
        d.open_document = [this](const QString& path) {
            opened.append(path);
            return open_succeeds;
        };
        d.choose_item = [this](const QString&, const QString&, const QStringList& items,
                               int start) {
            choices.append(items);
            preselected.append(start);
            return choice_answer;
        };
        return d;
    }
};

}  // namespace kt::test
