// The status panes: whole lines only, their heights in lines, and no sideways scrolling.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include "fake_dialogs.h"
#include "ui/main_window.h"
#include "ui/status_pane.h"
#include "window_probe.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

QString numbered_lines(int count) {
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        lines.append(u"Строка %1"_s.arg(i));
    }
    return lines.join(u'\n');
}

// Top of line `block` of a pane holding one line per block, in viewport pixels.
int line_top(QPlainTextEdit* pane, int block) {
    QTextCursor cursor(pane->document()->findBlockByNumber(block));
    return pane->cursorRect(cursor).top();
}

// How many whole lines the pane's viewport shows, measured from where its lines are drawn:
// the lines from the top one down to the last whose bottom is inside the viewport.
int whole_lines_shown(QPlainTextEdit* pane) {
    const int height = pane->viewport()->height();
    int shown = 0;
    for (int b = 0; b < pane->document()->blockCount(); ++b) {
        const QTextCursor cursor(pane->document()->findBlockByNumber(b));
        const QRect r = pane->cursorRect(cursor);
        if (r.top() >= 0 && r.bottom() < height) {
            ++shown;
        }
    }
    return shown;
}

struct ShownWindow {
    test::FakeDialogs fake;
    MainWindow w{fake.dialogs()};

    ShownWindow() {
        w.show();
        for (QPlainTextEdit* pane : {test::samples_pane(w), test::qc_pane(w)}) {
            pane->setPlainText(numbered_lines(60));
        }
        QCoreApplication::processEvents();
    }
};

// Verifies: REQ-WIN-001
TEST(StatusPanes, LinesAreAsFarApartAsThePaneComputes) {
    ShownWindow s;
    for (auto* pane : s.w.findChildren<StatusPane*>()) {
        // Measured on the drawn text, not on the font's metrics, which round differently.
        EXPECT_EQ(line_top(pane, 1) - line_top(pane, 0), pane->line_pitch())
            << pane->objectName().toStdString();
        EXPECT_EQ(line_top(pane, 7) - line_top(pane, 0), 7 * pane->line_pitch());
        EXPECT_GE(pane->line_pitch(), pane->fontMetrics().lineSpacing());
    }
}

// Verifies: REQ-WIN-001
TEST(StatusPanes, QcPaneShowsTwelveWholeLinesAtEveryScrollPosition) {
    ShownWindow s;
    auto* pane = static_cast<StatusPane*>(test::qc_pane(s.w));
    EXPECT_EQ(pane->viewport()->height(), 12 * pane->line_pitch());
    const int last = pane->verticalScrollBar()->maximum();
    for (int value : {0, 1, 5, last - 1, last}) {
        pane->verticalScrollBar()->setValue(value);
        QCoreApplication::processEvents();
        EXPECT_EQ(line_top(pane, value), 0) << value;
        // Scrolled to the end, the editor leaves the last line's height blank below the text.
        const int lines_left = pane->document()->blockCount() - value;
        EXPECT_EQ(whole_lines_shown(pane), std::min(12, lines_left)) << value;
    }
}

// Verifies: REQ-WIN-001
TEST(StatusPanes, SamplesPaneHoldsAsManyWholeLinesAsItsRowAllows) {
    ShownWindow s;
    auto* pane = static_cast<StatusPane*>(test::samples_pane(s.w));
    for (int height : {700, 701, 713, 750, 900, 700}) {
        s.w.resize(1000, height);
        QCoreApplication::processEvents();
        const int pitch = pane->line_pitch();
        const int viewport = pane->viewport()->height();
        EXPECT_EQ(viewport % pitch, 0) << height;
        // One more line would not fit in the pane's row.
        const int text_room = pane->contentsRect().height() - 2 * 4;
        EXPECT_EQ(viewport / pitch, text_room / pitch) << height;
        EXPECT_GE(viewport / pitch, 3) << height;
        for (int value : {0, 3}) {
            pane->verticalScrollBar()->setValue(value);
            QCoreApplication::processEvents();
            EXPECT_EQ(whole_lines_shown(pane), viewport / pitch) << height << " at " << value;
        }
    }
}

// Verifies: REQ-WIN-001
TEST(StatusPanes, LongPathWrapsInsideThePane) {
    ShownWindow s;
    const QString path =
        u"/"_s + QStringList(40, u"очень_длинная_папка"_s).join(u'/') + u"/экспорт.txt"_s;
    for (QPlainTextEdit* pane : {test::samples_pane(s.w), test::qc_pane(s.w)}) {
        pane->setPlainText(u"Загружен файл "_s + path);
        QCoreApplication::processEvents();
        EXPECT_FALSE(pane->horizontalScrollBar()->isVisible());
        EXPECT_EQ(pane->horizontalScrollBar()->maximum(), 0);
        const QTextLayout* layout = pane->document()->firstBlock().layout();
        ASSERT_NE(layout, nullptr);
        EXPECT_GT(layout->lineCount(), 2);
        for (int i = 0; i < layout->lineCount(); ++i) {
            EXPECT_LE(layout->lineAt(i).naturalTextWidth(), pane->viewport()->width()) << i;
        }
    }
}

}  // namespace
}  // namespace kt
