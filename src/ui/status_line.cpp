#include "ui/status_line.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace kt {

StatusLine::StatusLine(Opener open, QWidget* parent) : QStatusBar(parent), open_(std::move(open)) {
    setSizeGripEnabled(false);
    label_ = new QLabel(this);
    label_->setObjectName(u"statusLineText"_s);
    // Paths and file names come from the user: never read as markup.
    label_->setTextFormat(Qt::PlainText);
    label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long path is cut at the window's edge instead of widening the window.
    label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    addWidget(label_, 1);
    button_ = new QPushButton(OPEN_FILE_BUTTON_TEXT, this);
    button_->setObjectName(u"statusLineOpen"_s);
    // The hidden button keeps its room, so the line is as high from the start as with it.
    QSizePolicy keep = button_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    button_->setSizePolicy(keep);
    addWidget(button_);
    connect(button_, &QPushButton::clicked, this, &StatusLine::open_file);
    clear();
}

void StatusLine::show_message(const QString& text) {
    file_.clear();
    label_->setText(text);
    label_->setToolTip(text);
    button_->hide();
}

void StatusLine::show_file_message(const QString& text, const QString& path) {
    show_message(text);
    file_ = path;
    button_->setToolTip(path);
    button_->show();
}

void StatusLine::clear() {
    show_message({});
}

QString StatusLine::text() const {
    return label_->text();
}

void StatusLine::open_file() {
    if (file_.isEmpty() || !open_) {
        return;
    }
    if (!open_(file_)) {
        const QString path = file_;
        show_message(u"Не удалось открыть файл: %1"_s.arg(path));
    }
}

QString protocol_saved_text(const QString& path) {
    return u"Протокол сохранён: %1"_s.arg(QDir::toNativeSeparators(path));
}

}  // namespace kt
