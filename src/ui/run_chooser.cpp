/*
 * Words the offers of an RDML file as numbered lines and lets the operator pick one line from a
 * list narrowed by typing. The dialog keeps all the items in a string list and shows them through
 * a filtering proxy, so a row on screen has to be mapped back before it means a position among the
 * items. Each change of the filter text is followed by a check that some item is current, and OK
 * is enabled only while one is. The focus starts in the filter field, which passes the keys that
 * move through the list on to it.
 */
#include "ui/run_chooser.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QVBoxLayout>

#include "model/visible_text.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// More targets than this make a line no one reads; the rest is "…".
constexpr qsizetype SHOWN_TARGETS = 10;
constexpr int DIALOG_WIDTH = 860;
constexpr int DIALOG_HEIGHT = 460;

QString quoted(const QString& id) {
    return u"\u00AB"_s + visible_text(id) + u"\u00BB"_s;
}

// The parts are joined by commas and the date comes last after a semicolon; targets and date are
// left out when empty.
QString what_it_holds(const RdmlOffer& offer) {
    QStringList parts{u"планшет %1 \u00D7 %2"_s.arg(offer.rows).arg(offer.columns),
                      u"реакций: %1"_s.arg(offer.reactions)};
    if (!offer.targets.isEmpty()) {
        QStringList targets;
        for (const QString& target : offer.targets.mid(0, SHOWN_TARGETS)) {
            targets.append(visible_text(target));
        }
        // Ten targets are listed in full; of twelve, the first ten are followed by the ellipsis.
        if (offer.targets.size() > SHOWN_TARGETS) {
            targets.append(u"\u2026"_s);
        }
        parts.append(u"мишени: "_s + targets.join(u", "_s));
    }
    QString line = parts.join(u", "_s);
    if (!offer.date.isEmpty()) {
        line += u"; дата: "_s + shown_run_date(offer.date);
    }
    return line;
}

// Gives both reasons when both flags are off, and an empty string when neither is.
QString why_unreadable(const RdmlOffer& offer) {
    QStringList why;
    if (!offer.plate_readable) {
        why.append(u"планшет не 8 \u00D7 12"_s);
    }
    if (!offer.kit_targets) {
        why.append(u"нет мишеней набора"_s);
    }
    return why.join(u", "_s);
}

}  // namespace

QStringList run_choice_items(const QList<RdmlOffer>& offers) {
    QStringList items;
    for (qsizetype n = 0; n < offers.size(); ++n) {
        const RdmlOffer& offer = offers[n];
        QString item;
        if (offer.choice.channels) {
            QStringList names;
            for (const QString& run : offer.runs) {
                names.append(quoted(run));
            }
            // Both values go in with one arg call, so a "%2" inside an experiment's id is not
            // taken for a placeholder.
            item = u"Эксперимент %1, все каналы (запуски %2)"_s.arg(quoted(offer.experiment),
                                                                    names.join(u", "_s));
        } else {
            // value(0) yields an empty id, not an out-of-range access, when the offer lists no
            // runs.
            item = u"Эксперимент %1, запуск %2"_s.arg(quoted(offer.experiment),
                                                      quoted(offer.runs.value(0)));
        }
        item += u" \u2014 "_s + what_it_holds(offer);
        if (!offer.readable()) {
            item += u" \u2014 не анализируется: "_s + why_unreadable(offer);
        }
        // The number is part of the text, so a line keeps it when the filter hides its neighbours.
        items.append(QString::number(n + 1) + u". "_s + item);
    }
    return items;
}

ListChoiceDialog::ListChoiceDialog(const QString& title, const QString& text,
                                   const QStringList& items, int preselected, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(text, this);
    // Without this QLabel could take text that looks like markup for rich text.
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);

    filter_ = new QLineEdit(this);
    filter_->setObjectName(u"choiceFilter"_s);
    filter_->setPlaceholderText(u"Фильтр: эксперимент, запуск, мишень или дата"_s);
    filter_->setClearButtonEnabled(true);
    filter_->installEventFilter(this);
    layout->addWidget(filter_);

    auto* source = new QStringListModel(items, this);
    shown_ = new QSortFilterProxyModel(this);
    shown_->setSourceModel(source);
    shown_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    list_ = new QListView(this);
    list_->setObjectName(u"choiceList"_s);
    list_->setModel(shown_);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setUniformItemSizes(true);
    layout->addWidget(list_, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListView::doubleClicked, this, &QDialog::accept);
    connect(filter_, &QLineEdit::textChanged, this, [this](const QString& typed) {
        // The typed text is matched literally, so "." or "(" stands for itself; an empty filter
        // shows every item.
        shown_->setFilterFixedString(typed);
        keep_a_current_item();
    });
    // Connected after setModel, which gives the view a new selection model; a connection made
    // earlier would stay with the old one.
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { ok_->setEnabled(list_->currentIndex().isValid()); });

    // A `preselected` outside the items maps to an invalid index, and the first row is taken
    // instead.
    const QModelIndex start = shown_->mapFromSource(source->index(preselected));
    list_->setCurrentIndex(start.isValid() ? start : shown_->index(0, 0));
    resize(DIALOG_WIDTH, DIALOG_HEIGHT);
    // Centred, so that the lines above the suggested one (marked ones among them) show too.
    list_->scrollTo(list_->currentIndex(), QAbstractItemView::PositionAtCenter);
    // With an empty list the current index never changes, so the signal above does not fire and OK
    // has to be switched off here.
    ok_->setEnabled(list_->currentIndex().isValid());
    filter_->setFocus();
}

// If the filter leaves the items at positions 1 and 4, choosing the second row shown gives 4. The
// answer is the current item however the dialog was closed, so the caller has to check that it was
// accepted.
int ListChoiceDialog::chosen() const {
    const QModelIndex current = list_->currentIndex();
    return current.isValid() ? shown_->mapToSource(current).row() : -1;
}

// A filter that matches nothing leaves no current item; once a shorter text brings rows back, the
// first becomes current. An item that is still current is left alone.
void ListChoiceDialog::keep_a_current_item() {
    if (!list_->currentIndex().isValid() && shown_->rowCount() > 0) {
        list_->setCurrentIndex(shown_->index(0, 0));
    }
    ok_->setEnabled(list_->currentIndex().isValid());
}

bool ListChoiceDialog::eventFilter(QObject* watched, QEvent* event) {
    // The arrows and page keys typed in the filter move through the list.
    if (watched == filter_ && event->type() == QEvent::KeyPress) {
        const auto* press = static_cast<QKeyEvent*>(event);
        const int key = press->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
            key == Qt::Key_PageDown) {
            // The list gets a fresh event while the focus stays in the filter; returning true then
            // keeps the original from the line edit.
            QKeyEvent copy(QEvent::KeyPress, key, press->modifiers());
            QCoreApplication::sendEvent(list_, &copy);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace kt
