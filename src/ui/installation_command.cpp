/*
 * Runs the installation check, asks where to save its record, and reports verdict and saving
 * together in one closing box. The check comes before the save dialog, so cancelling gives up the
 * record but not the verdict.
 */
#include "ui/installation_command.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include "results/journal.h"
#include "results/written_file.h"
#include "verification/installation_check.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

const QString RECORD_FILTER = u"Файлы pdf (*.pdf)"_s;

InstallationCheck check_with_wait_cursor() {
    // The override is undone before returning, so the dialogs that follow open with the normal
    // cursor.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    InstallationCheck check = check_installation();
    QGuiApplication::restoreOverrideCursor();
    return check;
}

}  // namespace

void installation_check_command(const UiDialogs& dialogs) {
    const InstallationCheck check = check_with_wait_cursor();
    QString text = u"Результат: "_s + check_verdict_text(check) + u".\n\n"_s;
    // The verdict alone picks the box: a passed check whose record could not be saved is still
    // shown as information.
    const auto show = [&](const QString& message) {
        (check.passed ? dialogs.show_info : dialogs.show_error)(INSTALLATION_CHECK_TITLE,
                                                                text + message);
    };
    const QFileInfo record(default_record_path(QDateTime::currentDateTime()));
    const QString path = dialogs.save_file(u"Сохранить протокол проверки установки"_s,
                                           record.path(), RECORD_FILTER, record.fileName());
    if (path.isEmpty()) {
        show(u"Протокол проверки не сохранён."_s);
        return;
    }
    const RecordOutcome saved = save_installation_record(check, path);
    if (saved.failure) {
        show(save_failure_text(path, *saved.failure));
        return;
    }
    QString message = u"Протокол проверки сохранён: "_s + QDir::toNativeSeparators(path);
    // The record itself is saved by now, so a journal failure only adds a warning.
    if (saved.journal_failure) {
        message += u"\n\n"_s + journal_warning(*saved.journal_failure);
    }
    show(message);
}

}  // namespace kt
