// Files a hostile tester or a hurried user may pick, through every real entry point: the load
// (load_file, the window's open dialog, the tool's analyze), the protocol (both writers, the
// window's save dialog, the tool's report). Each case checks the code or the refusal, that
// every file involved is exactly as it was, and runs under ctest's time limit, so that a hang
// fails it.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>

#include "analysis/pipeline.h"
#include "codes/result_codes.h"
#include "fake_dialogs.h"
#include "import/export_file.h"
#include "report/report_checks.h"
#include "report/report_documents.h"
#include "results/results_csv.h"
#include "support/poppler.h"
#include "support/run_builder.h"
#include "support/test_support.h"
#include "ui/curve_view.h"
#include "ui/main_window.h"
#include "ui/results_window.h"
#include "ui/window_dialogs.h"
#include "window_probe.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

// Two tables of cases drive most of the tests: one lists exports to load, the other lists targets
// to save to. A runner builds each case in a fresh temporary folder, fingerprints the files
// involved, passes the case to a callback and then compares the fingerprints again. Each table is
// run by three tests whose callbacks differ only in the way in: the library function, the window
// with fake dialogs, or the tool as a child process. The expected ending travels with the case, as
// a stage result or as part of a refusal text. The last tests stand outside the tables and cover
// message boxes, an unreachable display and control characters in names.
const QString OPERATOR = u"Иванов"_s;
const QString DATE = u"2020-01-31"_s;
// The refusals are searched for these texts as substrings, so a change to the program's wording
// has to be repeated here.
const QString LOADED_FILE_REASON = u"это загруженный файл данных"_s;
const QString NOT_REGULAR_REASON = u"это не обычный файл"_s;
const QString FOLDER_REASON = u"это папка, а не файл"_s;
const QString NO_FOLDER_REASON = u"папка не найдена"_s;

// Other cases are made by replacing bytes in this content, so they depend on its tabs, CRLF line
// ends and exact Cq digits.
QByteArray fixture() {
    QFile f(test::fixture_path(u"ui/two_samples_abi7500.txt"_s));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// What a file is on disk, without following a link: its kind, inode and device number, and
// for a regular file the checksum of its content, for a folder its entries.
QByteArray fingerprint(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
        // A missing path has a value of its own, so a refused save that still leaves a file behind
        // changes the fingerprint.
        return "absent";
    }
    // The inode reveals a file replaced by another with the same content. Times are left out,
    // because merely reading a file may change its access time.
    QByteArray fp = QByteArray::number(st.st_mode) + ' ' + QByteArray::number(st.st_ino) + ' ' +
                    QByteArray::number(st.st_rdev) + ' ';
    // Only a regular file is opened. Opening a FIFO without a writer would block, and reading
    // /dev/zero would never end.
    if (S_ISREG(st.st_mode)) {
        QFile f(path);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly) && hash.addData(&f));
        fp += hash.result().toHex();
    } else if (S_ISDIR(st.st_mode)) {
        // System adds FIFOs and sockets to the listing, and Hidden adds dot files, so a leftover
        // temporary file shows up whatever its kind. Only names are compared here, not the
        // entries' content.
        fp += QDir(path)
                  .entryList(QDir::AllEntries | QDir::System | QDir::Hidden)
                  .join(u'/')
                  .toUtf8();
    }
    return fp;
}

QList<QByteArray> fingerprints(const QStringList& paths) {
    QList<QByteArray> out;
    for (const QString& p : paths) {
        out.append(fingerprint(p));
    }
    return out;
}

struct CliRun {
    int exit_code = -1;
    QByteArray out;
    QByteArray err;
};

// The tool as a process, as over ssh: a display is named that cannot be reached, and no
// platform is chosen.
CliRun cli(const QStringList& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A platform set for the test run itself would otherwise be inherited, and the tool would no
    // longer have to cope with the unreachable display.
    env.remove(u"QT_QPA_PLATFORM"_s);
    env.insert(u"DISPLAY"_s, u":97"_s);
    env.insert(u"WAYLAND_DISPLAY"_s, u"kt-no-such-display"_s);
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KT_CLI_PATH), args);
    // A tool that hangs fails this expectation after 60 seconds, and the destructor of `p` then
    // kills it. A crash is reported as exit code -1, which no test here accepts.
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// ---------------------------------------------------------------------------------------
// What the user gives as the export.

struct LoadCase {
    const char* name;
    // Makes the export in `dir` (or names one) and returns its path.
    std::function<QString(const QString& dir)> make;
    StageResult expected;  // how the load ends
};

QString fifo_in(const QString& dir) {
    const QString path = dir + u"/run.txt"_s;
    // Opening this for reading waits until some process opens it for writing, and no test does, so
    // code that opens it plainly would hang. The save cases reuse the function with the `sub`
    // folder.
    EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    return path;
}

QString socket_in(const QString& dir) {
    const QString path = dir + u"/run.csv"_s;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // The strict comparison leaves room for a terminating zero. The copy below does not write one;
    // it comes from `address` being zero-initialised.
    EXPECT_LT(size_t(name.size()), sizeof(address.sun_path));
    std::copy(name.begin(), name.end(), address.sun_path);
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);  // the socket file stays
    return path;
}

QString oversized_in(const QString& dir) {
    const QString path = dir + u"/run.txt"_s;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // The file begins as a valid export, so its size, one byte over the limit, is what sets it
    // apart from a loadable one.
    f.write(fixture());
    EXPECT_TRUE(f.resize(MAX_EXPORT_BYTES + 1));  // sparse: nothing is really written
    return path;
}

// The fixture with `from` replaced by `to` throughout, as `name`.
std::function<QString(const QString&)> edited(const QString& name, const QByteArray& from,
                                              const QByteArray& to) {
    // Captured by value, because the function returned is called after the arguments of `edited`
    // are gone.
    return [=](const QString& dir) {
        QByteArray bytes = fixture();
        // Without this check, a changed fixture would make the replacement do nothing and the case
        // would quietly test an unedited export.
        EXPECT_TRUE(bytes.contains(from));
        bytes.replace(from, to);
        const QString path = dir + u'/' + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        return path;
    };
}

// The fixture as a comma-delimited export written with decimal commas.
QString decimal_commas_in(const QString& dir) {
    QByteArray bytes = fixture();
    bytes.replace('.', ',');  // only the Cq cells hold points
    // A cell such as 25.000 between tabs ends up as ",25,000,", which a comma-delimited reader
    // sees as two cells, 25 and 000. The load must end with a Cq error at A1 instead of accepting
    // a shifted row.
    bytes.replace('\t', ',');
    const QString path = dir + u"/run.csv"_s;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    return path;
}

const StageResult READ_FAILED{.error = DATAFILE_LOAD_ERROR};

std::vector<LoadCase> load_cases() {
    return {
        {"FIFO without a writer", fifo_in, READ_FAILED},
        {"/dev/zero", [](const QString&) { return u"/dev/zero"_s; }, READ_FAILED},
        {"/dev/urandom", [](const QString&) { return u"/dev/urandom"_s; }, READ_FAILED},
        {"socket", socket_in, READ_FAILED},
        {"folder", [](const QString& dir) { return dir; }, READ_FAILED},
        {"regular file over 256 MiB", oversized_in, READ_FAILED},
        {"Cq of 1e400",
         edited(u"run.txt"_s, "\t25.000\t\r\nG1", "\t1e400\t\r\nG1"),
         {.error = WRONG_CQ_READED_ERROR, .value = u"G1"_s}},
        {"Cq of -1e400",
         edited(u"run.txt"_s, "\t25.200\t\r\nH1", "\t-1e400\t\r\nH1"),
         {.error = WRONG_CQ_READED_ERROR, .value = u"H1"_s}},
        {"decimal commas in a comma-delimited export",
         decimal_commas_in,
         {.error = WRONG_CQ_READED_ERROR, .value = u"A1"_s}},
    };
}

// The panes hold the texts of `expected` last, and LAST_ERROR tells the same ending.
void expect_ended(const RunModel& model, const StatusPanes& panes, const StageResult& expected) {
    const StatusPanes tail = test::panes_after({expected});
    EXPECT_TRUE(panes.samples.endsWith(tail.samples)) << panes.samples.toStdString();
    EXPECT_TRUE(panes.qc.endsWith(tail.qc)) << panes.qc.toStdString();
    // An export that could not be read leaves the model as if nothing had been analyzed, so
    // DATAFILE_LOAD_ERROR appears in the panes only. A Cq error is also stored in the model.
    EXPECT_EQ(model.LAST_ERROR,
              expected.error == DATAFILE_LOAD_ERROR ? NOT_YET_ANALYZED : expected.error);
}

using LoadEntry = std::function<void(const QString& path, const StageResult& expected)>;

void run_load_cases(const LoadEntry& entry) {
    for (const LoadCase& c : load_cases()) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = c.make(dir.path());
        // Taken after the case has made its file, so only what the entry point does can alter it.
        // In the folder case the path is the temporary folder itself, and its list of entries is
        // compared.
        const QList<QByteArray> before = fingerprints({path});
        entry(path, c.expected);
        EXPECT_EQ(fingerprints({path}), before);
    }
}

// Verifies: REQ-IMP-009
TEST(HostileInput, LoadFileEndsWithItsCodeAndTouchesNothing) {
    run_load_cases([](const QString& path, const StageResult& expected) {
        RunModel model;
        StatusPanes panes;
        load_file(model, panes, path);
        expect_ended(model, panes, expected);
    });
}

// Verifies: REQ-IMP-009
TEST(HostileInput, TheWindowEndsWithItsCodeAndTouchesNothing) {
    run_load_cases([](const QString& path, const StageResult& expected) {
        // The window's dialog functions keep a pointer to `fake`, so it is declared first and
        // destroyed after the window.
        test::FakeDialogs fake;
        fake.open_answer = path;
        MainWindow w(fake.dialogs());
        w.load_command();
        expect_ended(w.model(), w.panes(), expected);
        // A failed load is told in the panes, without an error box.
        EXPECT_TRUE(fake.errors.isEmpty());
    });
}

// Verifies: REQ-IMP-009
TEST(HostileInput, TheToolEndsWithItsCodeAndTouchesNothing) {
    run_load_cases([](const QString& path, const StageResult& expected) {
        const CliRun r = cli({u"analyze"_s, path});
        EXPECT_EQ(r.exit_code, 1) << r.err.toStdString();
        const StatusPanes tail = test::panes_after({expected});
        EXPECT_TRUE(r.out.contains(tail.samples.toUtf8())) << r.out.toStdString();
    });
}

// ---------------------------------------------------------------------------------------
// Where the user asks the protocol to go, after a successful load of `export_path`.

struct SaveCase {
    const char* name;
    // Makes the target in `dir` next to the loaded export and returns its path.
    std::function<QString(const QString& dir, const QString& export_path)> make;
    QString reason;  // part of the Russian refusal
};

std::vector<SaveCase> save_cases() {
    // The targets differ in what gives them away. The second path needs `sub` to exist, since the
    // system walks into it before ".." leads back to run.txt. /proc refuses new files even to
    // root, whereas a folder with its write permission removed would not stop root.
    return {
        {"the export itself", [](const QString&, const QString& e) { return e; },
         LOADED_FILE_REASON},
        {"the export spelt another way",
         [](const QString& dir, const QString&) { return dir + u"/./sub/../run.txt"_s; },
         LOADED_FILE_REASON},
        {"a symbolic link to the export",
         [](const QString& dir, const QString& e) {
             const QString link = dir + u"/link.pdf"_s;
             EXPECT_TRUE(QFile::link(e, link));
             return link;
         },
         LOADED_FILE_REASON},
        {"a hard link to the export",
         [](const QString& dir, const QString& e) {
             // A hard link has nothing to resolve: its path is as real as the export's own.
             // Comparing resolved paths would miss it, and only the shared device and inode show
             // that both names are one file.
             const QString link = dir + u"/hard.pdf"_s;
             EXPECT_EQ(
                 ::link(QFile::encodeName(e).constData(), QFile::encodeName(link).constData()), 0);
             return link;
         },
         LOADED_FILE_REASON},
        {"a FIFO", [](const QString& dir, const QString&) { return fifo_in(dir + u"/sub"_s); },
         NOT_REGULAR_REASON},
        {"/dev/full", [](const QString&, const QString&) { return u"/dev/full"_s; },
         NOT_REGULAR_REASON},
        {"a folder", [](const QString& dir, const QString&) { return dir + u"/sub"_s; },
         FOLDER_REASON},
        {"a folder that does not exist",
         [](const QString& dir, const QString&) { return dir + u"/<b>none</b>/p.pdf"_s; },
         NO_FOLDER_REASON},
        {"a folder that takes no files",
         [](const QString&, const QString&) { return u"/proc/kt-protocol.pdf"_s; },
         u"в этой папке нельзя создавать файлы"_s},
    };
}

struct SaveSetup {
    QTemporaryDir dir;
    QString export_path;
    QString target;
    QStringList watched;

    explicit SaveSetup(const SaveCase& c) {
        export_path = dir.filePath(u"run.txt"_s);
        QFile f(export_path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(fixture()) > 0);
        // Closing writes out buffered bytes, so the fingerprint and the load both see the whole
        // export.
        f.close();
        EXPECT_TRUE(QDir(dir.path()).mkdir(u"sub"_s));
        // The export and `sub` must exist by now, because the link cases link to the one and the
        // FIFO is made in the other.
        target = c.make(dir.path(), export_path);
        // The two folders are watched as well, so a temporary file left next to the target is
        // noticed even when the target itself is unchanged.
        watched = {export_path, target, dir.filePath(u"sub"_s), dir.path()};
    }
};

using SaveEntry = std::function<void(SaveSetup& s, const QString& reason)>;

void run_save_cases(const SaveEntry& entry) {
    for (const SaveCase& c : save_cases()) {
        SCOPED_TRACE(c.name);
        SaveSetup s(c);
        const QList<QByteArray> before = fingerprints(s.watched);
        entry(s, c.reason);
        EXPECT_EQ(fingerprints(s.watched), before);
    }
}

// Verifies: REQ-PROT-005
TEST(HostileTarget, TheWritersRefuseAndTouchNothing) {
    run_save_cases([](SaveSetup& s, const QString& reason) {
        RunModel model;
        StatusPanes panes;
        load_file(model, panes, s.export_path);
        // A failed ASSERT leaves only this callback; the runner still compares the fingerprints
        // and goes on to the next case.
        ASSERT_EQ(model.LAST_ERROR, SUCCESS);
        for (const ReportKind kind : {ReportKind::all_samples, ReportKind::by_sample}) {
            const WriteOutcome outcome = write_report(model, kind, s.target, OPERATOR, DATE);
            EXPECT_FALSE(outcome.ok);
            EXPECT_TRUE(outcome.error.contains(reason)) << outcome.error.toStdString();
        }
    });
}

// Verifies: REQ-PROT-005
TEST(HostileTarget, TheWindowShowsTheReasonAndTouchesNothing) {
    run_save_cases([](SaveSetup& s, const QString& reason) {
        test::FakeDialogs fake;
        MainWindow w(fake.dialogs());
        w.load_path(s.export_path);
        ASSERT_EQ(w.model().LAST_ERROR, SUCCESS);
        // Operator and date are filled in so that the box that appears is about the target and not
        // about an empty field.
        test::user_entry(w)->setText(OPERATOR);
        test::date_entry(w)->setText(DATE);
        fake.save_answer = s.target;
        for (const char* button : {"btnResultBySample", "btnResultAllSamples"}) {
            // Cleared before each click, so the size check means exactly one box per button and
            // guards the indexing after it.
            fake.errors.clear();
            w.findChild<QPushButton*>(QString::fromLatin1(button))->click();
            ASSERT_EQ(fake.errors.size(), 1);
            EXPECT_EQ(fake.errors[0].title, REPORT_BOX_TITLE);
            EXPECT_TRUE(fake.errors[0].text.contains(reason)) << fake.errors[0].text.toStdString();
            // The path is named as typed, markup included, never "Unknown error".
            EXPECT_TRUE(fake.errors[0].text.contains(s.target));
            EXPECT_FALSE(fake.errors[0].text.contains(u"error"_s, Qt::CaseInsensitive));
        }
    });
}

// The results window's CSV export takes the path as the dialog gives it, as the protocols do,
// and names the file it would have replaced the export with.
// Verifies: REQ-PROT-005, REQ-OUT-001
TEST(HostileTarget, TheCsvExportShowsTheReasonAndTouchesNothing) {
    run_save_cases([](SaveSetup& s, const QString& reason) {
        test::FakeDialogs fake;
        MainWindow w(fake.dialogs());
        w.load_path(s.export_path);
        ASSERT_EQ(w.model().LAST_ERROR, SUCCESS);
        w.results_command();
        fake.save_answer = s.target;
        emit w.results_window()->exportCsvRequested();
        ASSERT_EQ(fake.errors.size(), 1);
        EXPECT_TRUE(fake.errors[0].text.contains(reason)) << fake.errors[0].text.toStdString();
        if (reason == LOADED_FILE_REASON) {
            EXPECT_TRUE(fake.errors[0].text.contains(u"нельзя заменить файлом CSV"_s))
                << fake.errors[0].text.toStdString();
        }
    });
}

// The curve view adds ".png" to a name without an image's extension, so its targets carry one.
// Verifies: REQ-PROT-005, REQ-WIN-004
TEST(HostileTarget, TheCurveImageShowsTheReasonAndTouchesNothing) {
    struct ImageCase {
        const char* name;
        std::function<QString(const QString& dir, const QString& export_path)> make;
        QString reason;
    };
    const ImageCase cases[] = {
        {"a FIFO",
         [](const QString& dir, const QString&) {
             const QString path = dir + u"/curves.png"_s;
             EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
             return path;
         },
         NOT_REGULAR_REASON},
        {"a folder",
         [](const QString& dir, const QString&) {
             EXPECT_TRUE(QDir(dir).mkdir(u"dir.png"_s));
             return dir + u"/dir.png"_s;
         },
         FOLDER_REASON},
        {"a device, by a link",
         [](const QString& dir, const QString&) {
             EXPECT_TRUE(QFile::link(u"/dev/full"_s, dir + u"/full.png"_s));
             return dir + u"/full.png"_s;
         },
         NOT_REGULAR_REASON},
        {"the loaded export, by a link",
         [](const QString& dir, const QString& e) {
             EXPECT_TRUE(QFile::link(e, dir + u"/run.pdf"_s));
             return dir + u"/run.pdf"_s;
         },
         u"это загруженный файл данных, его нельзя заменить изображением кривых"_s},
    };
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString export_path = test::write_file(dir, u"run.txt"_s, fixture());
        const QString target = c.make(dir.path(), export_path);
        const QStringList watched = {export_path, target, dir.path()};
        const QList<QByteArray> before = fingerprints(watched);

        test::FakeDialogs fake;
        MainWindow w(fake.dialogs());
        w.load_path(export_path);
        w.results_command();
        fake.save_answer = target;
        w.findChild<CurveView*>(u"curveView"_s)->save_command();
        ASSERT_EQ(fake.errors.size(), 1);
        EXPECT_EQ(fake.errors[0].title, SAVE_CURVES_TITLE);
        EXPECT_TRUE(fake.errors[0].text.contains(c.reason)) << fake.errors[0].text.toStdString();
        EXPECT_TRUE(fake.errors[0].text.contains(target));
        EXPECT_EQ(fingerprints(watched), before);
    }
}

// Verifies: REQ-PROT-005
TEST(HostileTarget, TheToolExitsWithOneAndTheReason) {
    run_save_cases([](SaveSetup& s, const QString& reason) {
        const CliRun r = cli({u"report"_s, s.export_path, u"--operator"_s, OPERATOR, u"--date"_s,
                              DATE, u"--all"_s, u"-o"_s, s.target});
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_TRUE(QString::fromUtf8(r.err).contains(reason)) << r.err.toStdString();
    });
}

// Verifies: REQ-PROT-001, REQ-MSG-002
TEST(HostileTarget, MessageBoxesShowMarkupAsPlainText) {
    const auto box =
        plain_message_box(QMessageBox::Critical, REPORT_BOX_TITLE, u"/tmp/<b>x</b>.pdf"_s, nullptr);
    // This is the check that matters: text() returns the same string in any format, while Qt's
    // default, AutoText, would take the tags for markup and show a bold x without them.
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->text(), u"/tmp/<b>x</b>.pdf"_s);
}

// ---------------------------------------------------------------------------------------
// The tool without a display, and names that would drive a terminal or hide a difference.

// Verifies: REQ-OUT-003
TEST(HostileNames, TheToolWritesAProtocolWithAnUnreachableDisplay) {
    QTemporaryDir dir;
    const QString input = test::write_file(dir, u"run.txt"_s, fixture());
    const QString out = dir.filePath(u"p.pdf"_s);
    const CliRun r = cli({u"report"_s, input, u"--operator"_s, OPERATOR, u"--date"_s, DATE,
                          u"--by-sample"_s, u"-o"_s, out});
    // The counterpart of the refusals: with the same unreachable display, an ordinary target must
    // succeed, and the file must begin with the PDF signature.
    EXPECT_EQ(r.exit_code, 0) << r.err.toStdString();
    QFile pdf(out);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

QString pdf_text(const QString& path) {
    return test::pdf_layout_text(path);
}

// S1 renamed so that, printed raw, it would look exactly like S2, and left without its "O"
// rows, so that the samples pane names it too. Each hidden character is shown as its escape
// by the tool, the pane, the CSV and both protocols.
// Verifies: REQ-MSG-002
TEST(HostileNames, HiddenCharactersOfSampleNamesAreShownEverywhere) {
    const QList<char32_t> hidden = {0x200B, 0x034F, 0xFE0F, 0x17B5, 0x3164,
                                    0x115F, 0x2800, 0x2028, 0x2029, 0xE0100};
    for (const char32_t cp : hidden) {
        SCOPED_TRACE(QString::number(cp, 16).toStdString());
        QTemporaryDir dir;
        const QString name = u"S"_s + QString::fromUcs4(&cp, 1) + u"2"_s;
        const QString shown =
            u"S\u27E8U+%1\u27E92"_s.arg(QString::number(cp, 16).toUpper().rightJustified(4, u'0'));
        QByteArray bytes;
        for (const QByteArray& line : fixture().split('\n')) {
            if (!line.startsWith("G1\t") && !line.startsWith("H1\t")) {
                bytes += QByteArray(line).replace("\tS1\t", "\t" + name.toUtf8() + "\t") + '\n';
            }
        }
        const QString input = test::write_file(dir, u"run.txt"_s, bytes);

        const CliRun text = cli({u"analyze"_s, input});
        EXPECT_EQ(text.exit_code, 0);
        const QString out = QString::fromUtf8(text.out);
        EXPECT_TRUE(out.contains(u'\n' + shown + u' ')) << text.out.toStdString();
        EXPECT_TRUE(out.contains(u'"' + shown + u'"')) << text.out.toStdString();

        RunModel model;
        StatusPanes panes;
        load_file(model, panes, input);
        ASSERT_EQ(model.LAST_ERROR, SUCCESS);
        EXPECT_TRUE(panes.samples.contains(u'"' + shown + u'"')) << panes.samples.toStdString();
        const QString csv = QString::fromUtf8(results_csv(model));
        EXPECT_TRUE(csv.contains(u'\n' + shown + u';')) << csv.toStdString();
        EXPECT_FALSE(csv.contains(name));
        for (const ReportKind kind : {ReportKind::all_samples, ReportKind::by_sample}) {
            const QString pdf = dir.filePath(u"p.pdf"_s);
            ASSERT_TRUE(write_report(model, kind, pdf, OPERATOR, DATE).ok);
            const QString printed = pdf_text(pdf);
            EXPECT_TRUE(printed.contains(shown)) << printed.toStdString();
            EXPECT_TRUE(printed.contains(u"S2"_s));
        }
    }
}

// Verifies: REQ-MSG-002, REQ-OUT-002
TEST(HostileNames, TerminalControlsArePrintedAsEscapes) {
    QTemporaryDir dir;
    // ESC, BEL and a C1 CSI in the sample name; ESC and DEL in the file name.
    const QString sample = u"S\u001B[2J\u0007\u009B1"_s;
    QByteArray bytes = fixture().replace("\tS1\t", "\t" + sample.toUtf8() + "\t");
    const QString input = test::write_file(dir, u"run\u001B]0;x\u0007\u007F.txt"_s, bytes);

    const CliRun text = cli({u"analyze"_s, input});
    EXPECT_EQ(text.exit_code, 0);
    // These are ASCII codes, and UTF-8 never uses such bytes inside a longer character, so a
    // search by single byte is exact.
    for (const char control : {'\x1B', '\x07', '\x7F'}) {
        EXPECT_FALSE(text.out.contains(control)) << int(control);
    }
    // U+009B is the two bytes C2 9B in UTF-8. The byte 9B alone would prove nothing, since the
    // Cyrillic letter Л is D0 9B.
    EXPECT_FALSE(text.out.contains("\xC2\x9B"));
    const QString out = QString::fromUtf8(text.out);
    EXPECT_TRUE(
        out.contains(u"run\u27E8U+001B\u27E9]0;x\u27E8U+0007\u27E9\u27E8U+007F\u27E9.txt"_s));
    // Only the control characters are replaced. The "[2J" after ESC stays as ordinary text,
    // because without ESC a terminal does not act on it.
    EXPECT_TRUE(out.contains(u"S\u27E8U+001B\u27E9[2J\u27E8U+0007\u27E9\u27E8U+009B\u27E91"_s));

    // JSON keeps the names exact; its own escaping makes them harmless.
    const CliRun json = cli({u"analyze"_s, input, u"--json"_s});
    // JSON requires escapes for characters below U+0020, which covers ESC but not DEL, so only ESC
    // is looked for here.
    EXPECT_FALSE(json.out.contains('\x1B'));
    const QJsonObject o = QJsonDocument::fromJson(json.out).object();
    // Parsing undoes the escapes, so equality with the original path and sample name shows that
    // nothing was lost or replaced by the visible ⟨U+...⟩ form.
    EXPECT_EQ(o[u"file"_s].toString(), input);
    EXPECT_TRUE(o[u"result_grid"_s].toObject().contains(sample));
}

}  // namespace
}  // namespace kt
