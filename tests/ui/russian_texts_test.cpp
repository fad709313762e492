// Qt's own dialogs and boxes in Russian under the C locale: the catalogue compiled into the
// program is loaded, whatever the system asks for.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>

#include "ui/main_window.h"
#include "ui/report_commands.h"
#include "ui/window_dialogs.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

QStringList button_texts(const QList<QAbstractButton*>& buttons) {
    QStringList out;
    for (const QAbstractButton* b : buttons) {
        out.append(b->text());
    }
    return out;
}

// Verifies: REQ-WIN-005
TEST(RussianQtTexts, RunUnderTheCLocale) {
    // The premise of the other cases: nothing in the environment asks for Russian.
    EXPECT_EQ(QLocale::system().name(), u"C"_s);
    EXPECT_EQ(qgetenv("LANG"), "C");
}

// Verifies: REQ-WIN-005
TEST(RussianQtTexts, MessageBoxButtons) {
    // The About box and the error boxes have a single OK button.
    QMessageBox box(QMessageBox::Critical, u"Сохранить результаты"_s, u"x"_s, QMessageBox::Ok);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), u"\u041E\u041A"_s);  // Cyrillic ОК

    // The replace prompt of the save dialog: its text and its Yes and No buttons.
    QMessageBox prompt(QMessageBox::Warning, u"t"_s, u"x"_s, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(prompt.button(QMessageBox::Yes)->text(), u"&Да"_s);
    EXPECT_EQ(prompt.button(QMessageBox::No)->text(), u"&Нет"_s);
    EXPECT_EQ(QCoreApplication::translate("QFileDialog",
                                          "%1 already exists.\nDo you want to replace it?"),
              u"%1 уже существует.\nЗаменить его?"_s);
}

// Verifies: REQ-WIN-005
TEST(RussianQtTexts, OpenDialogIsQtsOwnAndRussian) {
    QFileDialog dialog;
    setup_file_dialog(dialog, OPEN_DIALOG_TITLE, u"/"_s, OPEN_DIALOG_FILTERS.join(u";;"_s),
                      QFileDialog::AcceptOpen);
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog.windowTitle(), OPEN_DIALOG_TITLE);
    EXPECT_EQ(dialog.labelText(QFileDialog::LookIn), u"Перейти к:"_s);
    EXPECT_EQ(dialog.labelText(QFileDialog::FileName), u"&Имя файла:"_s);
    EXPECT_EQ(dialog.labelText(QFileDialog::FileType), u"Типы файлов:"_s);
    const auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(button_texts(buttons->buttons()), QStringList({u"&Открыть"_s, u"Отмена"_s}));

    const auto* files = dialog.findChild<QTreeView*>();
    ASSERT_NE(files, nullptr);
    QStringList columns;
    for (int c = 0; c < files->model()->columnCount(); ++c) {
        columns.append(files->model()->headerData(c, Qt::Horizontal).toString());
    }
    EXPECT_EQ(columns, QStringList({u"Имя"_s, u"Размер"_s, u"Тип"_s, u"Дата изменения"_s}));

    // The filters as the load command sets them, the data files selected.
    EXPECT_EQ(dialog.nameFilters(), OPEN_DIALOG_FILTERS);
    EXPECT_EQ(dialog.selectedNameFilter(), u"Файлы данных (*.txt)"_s);
}

// Verifies: REQ-WIN-005
TEST(RussianQtTexts, SaveDialogIsQtsOwnAndRussian) {
    QFileDialog dialog;
    setup_file_dialog(dialog, SAVE_DIALOG_TITLE, u"/"_s, SAVE_DIALOG_FILTER,
                      QFileDialog::AcceptSave);
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(dialog.labelText(QFileDialog::FileName), u"&Имя файла:"_s);
    const auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(button_texts(buttons->buttons()), QStringList({u"&Сохранить"_s, u"Отмена"_s}));
}

}  // namespace
}  // namespace kt
