#pragma once
// The save dialog of the protocols, and what a command that released results answers.

#include <QString>
#include <optional>

namespace kt {

inline const QString SAVE_DIALOG_TITLE = QStringLiteral(u"Сохранить как...");
inline const QString SAVE_DIALOG_FILTER = QStringLiteral(u"Файлы pdf (*.pdf)");

// Results that a command released and journaled: the file written (or the printer), and the
// reason why the journal entry could not be written, if it could not.
struct Released {
    QString path;
    std::optional<QString> journal_failure;
};

}  // namespace kt
