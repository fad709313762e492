// "Журнал" on the menu bar: the entries newest first, the filters, the chain's verdict and
// "Проверить протокол…".
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTableWidget>
#include <QTemporaryDir>

#include "analysis/pipeline.h"
#include "report/report_documents.h"
#include "report/report_fonts.h"
#include "results/journal.h"
#include "support/data_home.h"
#include "support/test_support.h"
#include "ui/fake_dialogs.h"
#include "ui/journal_window.h"
#include "ui/main_window.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

// Checks the journal window end to end, against a real journal written into a temporary data home.
// The test appends a load, a protocol and a second load, opens the window through its menu action,
// then reads the table, verdict and filters. Later steps depend on earlier ones: the PDF written
// at the start is the file verified at the end, first against the intact journal and then after
// its bytes are altered on disk. The helper reads cells in display order and skips hidden rows, so
// its result is what a filter leaves visible.
QStringList shown_column(const QTableWidget* table, int column) {
    QStringList out;
    for (int r = 0; r < table->rowCount(); ++r) {
        if (!table->isRowHidden(r)) {
            out << table->item(r, column)->text();
        }
    }
    return out;
}

// Verifies: REQ-JOUR-001, REQ-JOUR-002
TEST(JournalWindow, ShowsTheEntriesNewestFirstTheVerdictAndVerifiesAProtocol) {
    ASSERT_TRUE(register_report_fonts());
    QTemporaryDir home;
    const test::DataHome data_home(home.path());
    const QString plate = test::example_path(u"abi7500_full_plate.txt"_s);
    RunModel model;
    StatusPanes panes;
    load_file(model, panes, plate);
    // The order of the three appends fixes the numbers expected below: load is 1, protocol 2, load
    // 3, so the newest-first table reads 3, 2, 1.
    ASSERT_EQ(append_journal(load_entry(model, plate)), std::nullopt);
    const QString pdf = home.filePath(u"p.pdf"_s);
    const WriteOutcome written =
        write_report(model, ReportKind::all_samples, pdf, u"Иванова"_s, u"2026-12-16"_s);
    ASSERT_TRUE(written.ok);
    ASSERT_EQ(append_journal(protocol_entry(model, u"all"_s, pdf, written.bytes, u"Иванова"_s,
                                            u"2026-12-16"_s)),
              std::nullopt);
    ASSERT_EQ(append_journal(load_entry(model, plate)), std::nullopt);

    test::FakeDialogs fake;
    MainWindow w(fake.dialogs());
    QStringList bar;
    for (QAction* action : w.menuBar()->actions()) {
        bar << action->text();
    }
    // Directly beside "Результаты".
    ASSERT_GE(bar.indexOf(u"Результаты"_s), 0);
    EXPECT_EQ(bar.value(bar.indexOf(u"Результаты"_s) + 1), u"Журнал"_s)
        << bar.join(u", "_s).toStdString();
    for (QAction* action : w.menuBar()->actions()) {
        if (action->objectName() == u"actionJournal"_s) {
            action->trigger();
        }
    }
    JournalWindow* j = w.journal_window();
    ASSERT_TRUE(j);
    EXPECT_TRUE(j->isVisible());
    EXPECT_TRUE(j->verdict()->text().startsWith(u"Цепочка записей цела, строк: 3."_s))
        << j->verdict()->text().toStdString();
    EXPECT_EQ(shown_column(j->table(), 0), (QStringList{u"3"_s, u"2"_s, u"1"_s}));
    EXPECT_EQ(shown_column(j->table(), 2),
              (QStringList{u"загрузка"_s, u"протокол"_s, u"загрузка"_s}));
    // Row 1 is the middle of three rows, the protocol entry, which carries the operator's name
    // given to protocol_entry.
    EXPECT_EQ(j->table()->item(1, 5)->text(), u"Иванова"_s);
    EXPECT_FALSE(j->table()->item(1, 6)->text().isEmpty());  // the account

    // The filters, each alone and together.
    j->event_filter()->setCurrentText(u"протокол"_s);
    EXPECT_EQ(shown_column(j->table(), 0), QStringList{u"2"_s});
    j->event_filter()->setCurrentIndex(0);
    // Upper case against the stored "p.pdf" shows that the match ignores case. The event filter
    // was put back to index 0 first, so this filter acts alone.
    j->file_filter()->setText(u"P.PDF"_s);
    EXPECT_EQ(shown_column(j->table(), 0), QStringList{u"2"_s});
    j->file_filter()->clear();
    j->date_filter()->setText(u"1999-"_s);
    EXPECT_TRUE(shown_column(j->table(), 0).isEmpty());
    // Row 0 is hidden by the previous filter, but its item can still be read; the first ten
    // characters of its time are the date.
    j->date_filter()->setText(j->table()->item(0, 1)->text().left(10));
    EXPECT_EQ(shown_column(j->table(), 0).size(), 3);
    j->date_filter()->clear();

    fake.open_answer = pdf;
    j->verify_protocol_command();
    ASSERT_EQ(fake.infos.size(), 1);
    EXPECT_EQ(fake.infos[0].title, u"Проверить протокол…"_s);
    EXPECT_TRUE(fake.infos[0].text.startsWith(u"Протокол подлинный"_s))
        << fake.infos[0].text.toStdString();
    EXPECT_TRUE(fake.infos[0].text.contains(u"строка 2"_s));

    // An edited first line: the verdict names the break, the protocol is no longer confirmed.
    QFile file(journal_path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    bytes.replace("\"last_error\":0", "\"last_error\":9");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    j->reload();
    EXPECT_TRUE(j->verdict()->text().contains(u"Цепочка разорвана в строке 2"_s))
        << j->verdict()->text().toStdString();
    // The dialog still answers with the same PDF, but the outcome now arrives as an error instead
    // of an information box.
    j->verify_protocol_command();
    ASSERT_EQ(fake.errors.size(), 1);
    EXPECT_TRUE(fake.errors[0].text.contains(u"цепочка журнала разорвана в строке 2"_s))
        << fake.errors[0].text.toStdString();
}

}  // namespace
}  // namespace kt
