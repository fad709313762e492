#pragma once
// "Журнал": the journal's entries in a read-only table, newest first, filtered by file, event
// and date, with the verdict of the chain's check above it, and "Проверить протокол…", which
// tells whether a chosen PDF is a protocol the journal recorded. It does not block the main
// window.

#include <QString>
#include <QWidget>

#include "ui/window_dialogs.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace kt {

inline const QString JOURNAL_WINDOW_TITLE = QStringLiteral(u"Журнал");
inline const QString VERIFY_PROTOCOL_TEXT = QStringLiteral(u"Проверить протокол…");

class JournalWindow : public QWidget {
    Q_OBJECT

  public:
    JournalWindow(QString journal, UiDialogs dialogs, QWidget* parent = nullptr);

    // Reads the journal and checks it again.
    void reload();
    // Asks for a PDF and tells whether it is a protocol the journal recorded.
    void verify_protocol_command();

    QLabel* verdict() const { return verdict_; }
    QTableWidget* table() const { return table_; }
    QLineEdit* file_filter() const { return fileFilter_; }
    QComboBox* event_filter() const { return eventFilter_; }
    QLineEdit* date_filter() const { return dateFilter_; }

  private:
    void apply_filter();

    QString journal_;
    UiDialogs dialogs_;
    QLabel* verdict_;
    QLineEdit* fileFilter_;
    QComboBox* eventFilter_;
    QLineEdit* dateFilter_;
    QTableWidget* table_;
};

}  // namespace kt
