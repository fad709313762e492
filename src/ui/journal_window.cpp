/*
 * Shows the journal file as table rows under a short verdict, and checks a chosen PDF against the
 * same file. A reload runs the journal check for the verdict, then reads the file separately for
 * the rows, rebuilds the event choices from those rows and ends by filtering. Filtering never goes
 * back to the file: it compares the text already in the cells and hides the rows that fail. The
 * helpers ahead of the class turn keys, entries and check results into Russian text, passing what
 * an entry holds through visible_text before it is displayed.
 */
#include "ui/journal_window.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <deque>
#include <initializer_list>
#include <utility>

#include "audit/protocol_verification.h"
#include "model/visible_text.h"
#include "platform/readable_file.h"
#include "results/journal_reader.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// The newest lines shown at most; a journal of decades holds far fewer.
constexpr size_t MAX_SHOWN_LINES = 100000;

// The number of headings sets both the table's column count and the length of a Row, so a new
// heading needs a matching value in Column, at the same place.
const QStringList COLUMNS = {u"Строка"_s,         u"Время (UTC)"_s,     u"Событие"_s,
                             u"Файл"_s,           u"Запуск RDML"_s,     u"Оператор"_s,
                             u"Учётная запись"_s, u"SHA-256 выгрузки"_s};
// Indexes into COLUMNS, in the same order: LINE is 0 and DIGEST is 7. row_of fills the cells by
// these values and apply_filter reads them back by them.
enum Column { LINE, TIME, EVENT, FILE, RUN, OPERATOR, ACCOUNT, DIGEST };

// Stands at index 0 of the event list. apply_filter recognises it by that index, not by its text.
const QString ALL_EVENTS = u"Все события"_s;

// The Russian name of a key the journal or the check gives, or `fallback`.
QString russian_name(const QString& key, std::initializer_list<std::pair<QString, QString>> names,
                     const QString& fallback) {
    // The comparison is exact and case-sensitive, so "Load" would get the fallback and not the
    // name for "load".
    for (const auto& [english, russian] : names) {
        if (key == english) {
            return russian;
        }
    }
    return fallback;
}

// An event with no Russian name here is shown by its own key, so its rows can still be seen and
// picked in the event filter.
QString event_name(const QString& event) {
    return russian_name(event,
                        {{u"load"_s, u"загрузка"_s},
                         {u"protocol"_s, u"протокол"_s},
                         {u"print"_s, u"печать"_s},
                         {u"csv"_s, u"CSV"_s}},
                        visible_text(event));
}

// Takes strings and numbers: a number is written as an integer, while an absent key or a value of
// another type gives visible_text an empty string.
QString text_of(const QJsonObject& entry, const QString& key) {
    const QJsonValue value = entry.value(key);
    return visible_text(value.isDouble() ? QString::number(value.toInteger()) : value.toString());
}

using Row = QStringList;  // one text per column

// A line that holds no whole entry still gets a row, with its number and a mark in the event
// column. The mark becomes a choice in the event filter, so such lines can be listed alone.
Row row_of(const JournalLine& line) {
    // Sized up front so that cells can be set by index; those not set stay empty.
    Row row(COLUMNS.size());
    row[LINE] = QString::number(line.number);
    if (!line.entry) {
        row[EVENT] = u"(не целая запись)"_s;
        return row;
    }
    const QJsonObject& e = *line.entry;
    row[TIME] = text_of(e, u"time"_s);
    row[EVENT] = event_name(e.value(u"event"_s).toString());
    // An entry with a "printer" key shows that value here even if it also has a path, so the file
    // filter searches printers too.
    row[FILE] = text_of(e, e.contains(u"printer"_s) ? u"printer"_s : u"path"_s);
    row[RUN] = text_of(e, u"rdml_choice"_s);
    row[OPERATOR] = text_of(e, u"operator"_s);
    row[ACCOUNT] = text_of(e, u"account"_s);
    row[DIGEST] = text_of(e, u"sha256"_s);
    return row;
}

// The first four states are answered with one sentence and the details of the check are not read.
// Only a journal that was read goes on to the sentences built below.
QString verdict_text(const JournalCheck& c) {
    switch (c.state) {
        case JournalState::missing:
            return u"Журнала пока нет: проверять нечего, и ни один протокол по нему не "
                   u"подтвердить."_s;
        case JournalState::empty:
            return u"Журнал пуст: записей нет, и ни один протокол по нему не подтвердить."_s;
        case JournalState::unreadable:
            return u"Журнал не удаётся прочитать."_s;
        case JournalState::too_large:
            return u"Журнал больше 1 ГиБ: не проверен."_s;
        case JournalState::read:
            break;
    }
    QStringList parts;
    // A sound journal gets one sentence. Otherwise each kind of failure found adds its own, so
    // several can stand side by side.
    if (c.sound()) {
        parts << u"Цепочка записей цела, строк: %1."_s.arg(c.lines);
    } else {
        parts << u"Журнал НЕ в порядке."_s;
        if (c.first_break) {
            parts << u"Цепочка разорвана в строке %1: строка изменена, вставлена, удалена или "
                     u"переставлена."_s.arg(c.first_break->line);
        }
        if (c.broken_count > 0) {
            parts << u"Не целых записей: %1 (первая — строка %2)."_s.arg(c.broken_count)
                         .arg(c.broken_lines.value(0));
        }
        for (const ProtocolCheck& p : c.protocols) {
            // A superseded protocol counts as no failure here, just like a matching one; each
            // protocol in another state gets its own sentence.
            if (p.state != ProtocolState::matches && p.state != ProtocolState::superseded) {
                parts << u"Протокол из строки %1 не совпадает с записью журнала: %2."_s.arg(p.line)
                             .arg(visible_text(p.path));
            }
        }
    }
    if (c.unchained_lines > 0) {
        parts << u"Строки 1–%1 записаны до появления цепочки."_s.arg(c.unchained_lines);
    }
    return parts.join(u' ');
}

// Whatever key is not in the list is named as the head of the chain, so a new kind of disagreement
// needs its own pair here.
QString field_name(const QString& field) {
    return russian_name(field,
                        {{u"export SHA-256"_s, u"SHA-256 выгрузки"_s},
                         {u"RDML run"_s, u"запуск RDML"_s},
                         {u"operator"_s, u"оператор"_s},
                         {u"date"_s, u"дата"_s}},
                        u"голова цепочки"_s);
}

// Lists why a protocol was not confirmed, for the error box. The first three checks end the list
// at once, because the later ones need a readable protocol with a journal entry; after them up to
// three reasons can add up.
QStringList reasons(const ProtocolVerification& v) {
    if (!v.readable) {
        return {u"PDF не удаётся прочитать"_s};
    }
    if (!v.is_protocol) {
        return {u"в PDF нет SHA-256 выгрузки: это не протокол программы"_s};
    }
    QStringList out;
    if (v.record.line == 0) {
        out << (v.record.state == JournalState::missing ? u"журнала нет"_s
                : v.record.state == JournalState::empty
                    ? u"журнал пуст"_s
                    : u"ни одна запись журнала не содержит этот PDF: он изменён, или журнал "
                      u"обрезан"_s);
        return out;
    }
    // The line number is read from first_break, so chain_whole() may be false only when a break
    // has been recorded.
    if (!v.chain_whole()) {
        out << u"цепочка журнала разорвана в строке %1, до записи протокола"_s.arg(
            v.record.first_break->line);
    }
    if (!v.anchored) {
        out << u"строки журнала до протокола переписаны"_s;
    }
    if (!v.disagreements.isEmpty()) {
        QStringList fields;
        for (const QString& d : v.disagreements) {
            fields << field_name(d);
        }
        out << u"метаданные PDF расходятся с записью журнала: "_s + fields.join(u", "_s);
    }
    return out;
}

}  // namespace

// Qt::Window makes this a window of its own even when it has a parent, which still deletes it.
JournalWindow::JournalWindow(QString journal, UiDialogs dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window),
      journal_(std::move(journal)),
      dialogs_(std::move(dialogs)),
      verdict_(new QLabel(this)),
      fileFilter_(new QLineEdit(this)),
      eventFilter_(new QComboBox(this)),
      dateFilter_(new QLineEdit(this)),
      table_(new QTableWidget(this)) {
    setWindowTitle(JOURNAL_WINDOW_TITLE);
    resize(1000, 600);
    verdict_->setWordWrap(true);
    verdict_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    verdict_->setObjectName(u"journalVerdict"_s);
    fileFilter_->setPlaceholderText(u"Файл"_s);
    dateFilter_->setPlaceholderText(u"Дата: ГГГГ-ММ-ДД"_s);
    auto* verify = new QPushButton(VERIFY_PROTOCOL_TEXT, this);
    verify->setObjectName(u"btnVerifyProtocol"_s);
    connect(verify, &QPushButton::clicked, this, &JournalWindow::verify_protocol_command);

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(u"Файл:"_s, this));
    filters->addWidget(fileFilter_, 2);
    filters->addWidget(new QLabel(u"Событие:"_s, this));
    filters->addWidget(eventFilter_, 1);
    filters->addWidget(new QLabel(u"Дата:"_s, this));
    filters->addWidget(dateFilter_, 1);
    filters->addWidget(verify);

    table_->setColumnCount(static_cast<int>(COLUMNS.size()));
    table_->setHorizontalHeaderLabels(COLUMNS);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The first column carries the line's number in the journal; the header would count the
    // displayed rows instead, from the newest down.
    table_->verticalHeader()->hide();
    table_->setWordWrap(false);
    table_->horizontalHeader()->setStretchLastSection(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(verdict_);
    layout->addLayout(filters);
    layout->addWidget(table_, 1);

    connect(fileFilter_, &QLineEdit::textChanged, this, &JournalWindow::apply_filter);
    connect(dateFilter_, &QLineEdit::textChanged, this, &JournalWindow::apply_filter);
    connect(eventFilter_, &QComboBox::currentIndexChanged, this, &JournalWindow::apply_filter);
    // Comes last because the rows can be placed only after the column count is set.
    reload();
}

// The file and date filters stay as typed, and the chosen event is kept if it still occurs, so a
// refresh does not lose the user's selection.
void JournalWindow::reload() {
    const JournalCheck check = check_journal(journal_);
    verdict_->setText(verdict_text(check));
    verdict_->setStyleSheet(check.sound() ? QString() : u"color: #b00020; font-weight: bold"_s);

    std::deque<Row> rows;
    // A journal that cannot be opened leaves the table without rows; the verdict above is set
    // either way.
    if (std::optional<ReadableFile> file = ReadableFile::open(journal_)) {
        JournalReader reader(std::move(*file));
        while (const JournalLine* line = reader.next()) {
            rows.push_front(row_of(*line));  // newest first
            if (rows.size() > MAX_SHOWN_LINES) {
                rows.pop_back();
            }
        }
    }
    // Has to be read before the list is cleared below.
    const QString chosen = eventFilter_->currentText();
    QStringList events;
    table_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        for (int c = 0; c < static_cast<int>(COLUMNS.size()); ++c) {
            // The table owns the item and deletes the one that was in the cell before.
            table_->setItem(r, c, new QTableWidgetItem(rows[static_cast<size_t>(r)][c]));
        }
        if (!events.contains(rows[static_cast<size_t>(r)][EVENT])) {
            events << rows[static_cast<size_t>(r)][EVENT];
        }
    }
    table_->resizeColumnsToContents();
    events.sort();
    // Clearing and refilling the list would otherwise run apply_filter at each change of index.
    // The signals stay blocked to the end of the function, which is why the filter is then called
    // directly.
    const QSignalBlocker quiet(eventFilter_);
    eventFilter_->clear();
    eventFilter_->addItem(ALL_EVENTS);
    eventFilter_->addItems(events);
    // findText gives -1 for an event that no longer occurs; the maximum turns that into 0, all
    // events.
    eventFilter_->setCurrentIndex(std::max(0, eventFilter_->findText(chosen)));
    apply_filter();
}

// A row must pass all three filters. An empty filter passes every row, since any text contains,
// and starts with, the empty string.
void JournalWindow::apply_filter() {
    const QString file = fileFilter_->text().trimmed();
    const QString date = dateFilter_->text().trimmed();
    const QString event =
        eventFilter_->currentIndex() > 0 ? eventFilter_->currentText() : QString();
    for (int r = 0; r < table_->rowCount(); ++r) {
        const auto cell = [&](Column c) { return table_->item(r, c)->text(); };
        // The date is matched as a prefix of the UTC time, so for times written year first
        // "2024-05" keeps a whole month and "2024-05-17" a single day.
        const bool shown = cell(FILE).contains(file, Qt::CaseInsensitive) &&
                           cell(TIME).startsWith(date) && (event.isEmpty() || cell(EVENT) == event);
        table_->setRowHidden(r, !shown);
    }
}

// The dialog opens in the journal's own folder, and cancelling it shows no message.
void JournalWindow::verify_protocol_command() {
    const QString pdf = dialogs_.open_file(VERIFY_PROTOCOL_TEXT, QFileInfo(journal_).path(),
                                           u"Протоколы PDF (*.pdf)"_s);
    if (pdf.isEmpty()) {
        return;
    }
    const ProtocolVerification v = verify_protocol(pdf, {}, journal_);
    if (v.genuine()) {
        const QJsonObject& e = v.record.entry;
        // The line number fills %1 first; the seven texts then fill %2 to %8 in a single arg()
        // call, so that a "%5" inside a file name is not taken for a placeholder. An empty run is
        // shown as a dash.
        dialogs_.show_info(
            VERIFY_PROTOCOL_TEXT,
            u"Протокол подлинный: это байт в байт PDF, записанный в журнале (строка %1, %2 "
            u"UTC).\nВыгрузка: %3\nSHA-256 выгрузки: %4\nЗапуск RDML: %5\nОператор: %6\n"
            u"Дата: %7\nУчётная запись: %8\nЦепочка журнала цела до этой записи."_s
                .arg(v.record.line)
                .arg(text_of(e, u"time"_s), visible_text(v.claims.export_file),
                     text_of(e, u"sha256"_s),
                     e.value(u"rdml_choice"_s).toString().isEmpty() ? u"—"_s
                                                                    : text_of(e, u"rdml_choice"_s),
                     text_of(e, u"operator"_s), text_of(e, u"date"_s), text_of(e, u"account"_s)));
        return;
    }
    dialogs_.show_error(VERIFY_PROTOCOL_TEXT,
                        u"Протокол не подтверждён:\n— "_s + reasons(v).join(u"\n— "_s));
}

}  // namespace kt
