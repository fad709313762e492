// Each page of a protocol has to stand on its own: a sample row is never split from its cell
// codes, the legend is never split, and a failed write never passes for a protocol.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>

#include <csignal>
#endif

#include "model/target_catalogue.h"
#include "pdf_probe.h"
#include "report/report_documents.h"
#include "report/report_styles.h"
#include "report_runs.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

using test::pdf_page_count;
using test::pdf_words;
using test::PdfWord;

const QString OPERATOR = u"Петров"_s;
const QString DATE = u"2024-03-15"_s;
const double FIRST_COLUMN_END = (REPORT_LEFT_MARGIN_MM + 42) * MM_TO_PT;

QString name_tag(int i) {
    return u"N%1"_s.arg(i, 2, 10, QLatin1Char('0'));
}

// A name that wraps onto `lines` lines in the first column, one word a line; every word
// carries the sample's tag.
QString wrapped_name(int i, int lines = 3) {
    const QString tag = name_tag(i);
    QStringList words;
    for (const QString& word :
         {u"aaaaaaaaaaaaaaaa"_s, u"bbbbbbbbbbbbbbbb"_s, u"cccccccccccccccc"_s}) {
        if (words.size() < lines) {
            words.append(tag + word);
        }
    }
    return words.join(u' ');
}

// Three-line names, the first of `first_lines` lines.
QStringList three_line_names(int count, int first_lines = 3) {
    QStringList names;
    for (int i = 1; i <= count; ++i) {
        names.append(wrapped_name(i, i == 1 ? first_lines : 3));
    }
    return names;
}

// The words on the same line as `w` and right of it.
QList<PdfWord> rest_of_line(const QList<PdfWord>& words, const PdfWord& w) {
    QList<PdfWord> line;
    for (const PdfWord& other : words) {
        if (other.page == w.page && std::abs(other.y_min - w.y_min) < 1 && other.x_min > w.x_max) {
            line.append(other);
        }
    }
    return line;
}

class ProtocolPages : public ::testing::Test {
  protected:
    QString write(RunModel& model, ReportKind kind, const QString& name = u"p.pdf"_s) {
        const QString path = dir_.filePath(name);
        const WriteOutcome outcome = write_report(model, kind, path, OPERATOR, DATE);
        EXPECT_TRUE(outcome.ok) << outcome.error.toStdString();
        return path;
    }
    QTemporaryDir dir_;
};

// Every fragment of a sample's name is on the page whose row line carries the sample's codes,
// and that line carries all of them.
void expect_rows_whole(const QList<PdfWord>& words, int samples, int targets) {
    for (int i = 1; i <= samples; ++i) {
        const QString tag = name_tag(i);
        const PdfWord* first = nullptr;
        QList<const PdfWord*> fragments;
        for (const PdfWord& w : words) {
            if (w.text.startsWith(tag) && w.x_max < FIRST_COLUMN_END) {
                fragments.append(&w);
                if (w.text.startsWith(tag + u"a"_s) && (!first || w.page > first->page)) {
                    first = &w;  // on a continuation page the repeated first row comes first
                }
            }
        }
        ASSERT_TRUE(first) << tag.toStdString();
        if (i == 1) {
            continue;  // the first row is repeated on continuation pages, checked there
        }
        EXPECT_EQ(rest_of_line(words, *first).size(), targets) << tag.toStdString();
        for (const PdfWord* fragment : fragments) {
            EXPECT_EQ(fragment->page, first->page) << fragment->text.toStdString();
            EXPECT_GE(fragment->y_min, first->y_min) << fragment->text.toStdString();
        }
    }
}

// Verifies: REQ-PROT-002
TEST_F(ProtocolPages, RowsWithThreeLineNamesMoveWholeBelowTheRepeatedRows) {
    // The first name's length moves every later row by a line, so that the page's foot falls
    // once between the lines of some row.
    for (int first_lines = 1; first_lines <= 3; ++first_lines) {
        RunModel model =
            test::analysed_run(research_targets_ordered_list, three_line_names(22, first_lines));
        const QString path = write(model, ReportKind::all_samples);
        const QList<PdfWord> words = pdf_words(path);
        ASSERT_EQ(pdf_page_count(path), 2);
        const QString lead = wrapped_name(1).section(u' ', 0, 0);
        EXPECT_TRUE(std::any_of(words.begin(), words.end(), [&](const PdfWord& w) {
            return w.text == lead && w.page == 2;
        })) << "the first sample row is repeated on the continuation";
        for (const PdfWord& w : words) {
            if (w.text.startsWith(name_tag(1))) {
                EXPECT_EQ(rest_of_line(words, w).size() > 0, w.text == lead)
                    << "page " << w.page << ": " << w.text.toStdString();
            }
        }
        expect_rows_whole(words, 22, 9);
    }
}

// Verifies: REQ-PROT-002
TEST_F(ProtocolPages, LegendNeverSplitsWhereverTheTableEnds) {
    // Each extra row moves the table's foot by less than the legend's height, so some of these
    // counts end the table just above the page's foot.
    for (int samples = 9; samples <= 16; ++samples) {
        RunModel model =
            test::analysed_run(research_targets_ordered_list, three_line_names(samples));
        const QString path = write(model, ReportKind::all_samples);
        const QList<PdfWord> words = pdf_words(path);
        expect_rows_whole(words, samples, 9);
        QList<int> pages;
        for (const QString& start :
             {u"Расшифровка"_s, u"\"\u2014\""_s, u"\"Н/О\""_s, u"\"M\""_s, u"\"\u0420\""_s}) {
            const auto it = std::find_if(words.begin(), words.end(),
                                         [&](const PdfWord& w) { return w.text == start; });
            ASSERT_NE(it, words.end()) << samples << " samples: " << start.toStdString();
            pages.append(it->page);
        }
        EXPECT_EQ(pages, QList<int>(5, pages.first())) << samples << " samples";
    }
}

// Verifies: REQ-PROT-002
TEST_F(ProtocolPages, RowTallerThanAPageKeepsItsCodesWithItsFirstLine) {
    const QString name = u"opening "_s + QStringList(420, u"word"_s).join(u' ') + u" last"_s;
    RunModel model = test::analysed_run({KRASEXON2C1213, BRAFC600}, {u"A"_s, name, u"Z"_s});
    model.sample_target_result_dict[name][BRAFC600] = QC_MUT;
    for (const ReportKind kind : {ReportKind::all_samples, ReportKind::by_sample}) {
        const QString path = write(model, kind);
        const QList<PdfWord> words = pdf_words(path);
        const auto first = std::find_if(words.begin(), words.end(),
                                        [](const PdfWord& w) { return w.text == u"opening"_s; });
        const auto last = std::find_if(words.begin(), words.end(),
                                       [](const PdfWord& w) { return w.text == u"last"_s; });
        ASSERT_NE(first, words.end());
        ASSERT_NE(last, words.end());
        QStringList codes;
        for (const PdfWord& w : rest_of_line(words, *first)) {
            if (w.x_min > FIRST_COLUMN_END) {
                codes.append(w.text);
            }
        }
        EXPECT_EQ(codes, QStringList({QC_REF, QC_MUT}));
        EXPECT_GT(last->page, first->page);
        // Every page the name runs onto names its columns again.
        for (int page = first->page; page <= last->page; ++page) {
            EXPECT_TRUE(std::any_of(
                words.begin(), words.end(),
                [&](const PdfWord& w) { return w.page == page && w.text == u"Мишени"_s; }))
                << "page " << page;
        }
    }
}

// Verifies: REQ-PROT-005
TEST_F(ProtocolPages, FailedWriteSaysWhyAndLeavesTheExistingFileAsItWas) {
    const QString path = dir_.filePath(u"protocol.pdf"_s);
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older protocol");
    old.close();

#ifdef _WIN32
    // As when the protocol is still open in a PDF viewer: another program holds the file and
    // shares it for reading only, so it cannot be replaced.
    const HANDLE viewer =
        ::CreateFileW(QDir::toNativeSeparators(path).toStdWString().c_str(), GENERIC_READ,
                      FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(viewer, INVALID_HANDLE_VALUE);
    RunModel model = test::analysed_run(research_targets_ordered_list, test::numbered_samples(30));
    const WriteOutcome all = write_report(model, ReportKind::all_samples, path, OPERATOR, DATE);
    const WriteOutcome each = write_report(model, ReportKind::by_sample, path, OPERATOR, DATE);
    ::CloseHandle(viewer);
    for (const WriteOutcome& outcome : {all, each}) {
        EXPECT_TRUE(outcome.error.contains(u"файл открыт в другой программе"_s))
            << outcome.error.toStdString();
    }
#else
    // Files may grow to 16 KB only: the write fails part-way through the document.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 16 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    RunModel model = test::analysed_run(research_targets_ordered_list, test::numbered_samples(30));
    const WriteOutcome all = write_report(model, ReportKind::all_samples, path, OPERATOR, DATE);
    const WriteOutcome each = write_report(model, ReportKind::by_sample, path, OPERATOR, DATE);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous_handler);
#endif

    for (const WriteOutcome& outcome : {all, each}) {
        EXPECT_FALSE(outcome.ok);
        EXPECT_FALSE(outcome.error.isEmpty());
    }
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("an older protocol"));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{u"protocol.pdf"_s});
}

}  // namespace
}  // namespace kt
