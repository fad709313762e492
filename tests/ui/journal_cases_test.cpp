// What a hostile tester or a failing disk may do to the journal, through each of its three
// writers: the journal's own function, the tool as a process and the window. Each case
// checks the warning, and the journal's lines before and after: a journal that is not a
// regular file is left exactly as it was, and a regular one only ever gains whole entries.
// Then the journal as the target of a protocol, a CSV or a curve image, which every entry
// point refuses without touching it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <thread>
#include <tuple>
#include <vector>

#include "analysis/pipeline.h"
#include "codes/result_codes.h"
#include "fake_dialogs.h"
#include "report/report_documents.h"
#include "results/failure_reasons.h"
#include "results/journal.h"
#include "results/journal_check.h"
#include "results/journal_file.h"
#include "results/journal_reader.h"
#include "results/written_file.h"
#include "support/data_home.h"
#include "support/test_support.h"
#include "ui/curve_view.h"
#include "ui/main_window.h"
#include "ui/results_window.h"
#include "window_probe.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

constexpr int WRITERS = 20;
const QString PROGRAM_FOLDER = u"Kestrin Tolvane"_s;
const QString FIXTURE = u"ui/two_samples_abi7500.txt"_s;

QByteArray read_bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The journal's kind and identity without following a link, and a regular file's bytes.
struct JournalState {
    QByteArray identity;
    bool regular = false;
    QByteArray bytes;

    static JournalState of(const QString& path) {
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
            return {"absent", false, {}};
        }
        JournalState s{QByteArray::number(st.st_mode) + ' ' + QByteArray::number(st.st_ino) + ' ' +
                           QByteArray::number(st.st_rdev),
                       S_ISREG(st.st_mode),
                       {}};
        if (s.regular) {
            s.bytes = read_bytes(path);
        }
        return s;
    }
};

// After: a non-regular journal unchanged; a regular one holds the lines it held (a torn last
// line kept as a line of its own) and `added` whole entries more.
void expect_grown_by(const JournalState& before, const QString& path, int added) {
    const JournalState after = JournalState::of(path);
    if (!before.regular && before.identity != "absent") {
        EXPECT_EQ(after.identity, before.identity);
        return;
    }
    const QList<JournalLine> old_lines = journal_lines(before.bytes);
    const QList<JournalLine> new_lines = journal_lines(after.bytes);
    ASSERT_EQ(new_lines.size(), old_lines.size() + added) << after.bytes.toStdString();
    EXPECT_TRUE(after.bytes.endsWith('\n') || (added == 0 && after.bytes.isEmpty()));
    for (qsizetype i = 0; i < new_lines.size(); ++i) {
        if (i < old_lines.size()) {
            EXPECT_EQ(new_lines[i].text, old_lines[i].text) << "line " << i + 1;
        } else {
            ASSERT_TRUE(new_lines[i].entry.has_value()) << new_lines[i].text.toStdString();
            // One unbroken chain, however many wrote at once: each entry follows the line
            // before it, a torn one included.
            EXPECT_EQ(new_lines[i].entry->value(u"prev"_s).toString().toLatin1(),
                      i == 0 ? CHAIN_START.toLatin1() : new_lines[i - 1].sha256)
                << "line " << i + 1;
        }
    }
}

// ---------------------------------------------------------------------------------------
// The three writers. Each appends `writers` load entries at once (or tries to) and returns the
// warnings it gave.

struct Environment {
    QString data_home;  // XDG_DATA_HOME as given (may be relative)
    QString home;       // HOME
    QString cwd;        // the working folder
};

// Sets the environment of the process for the life of the object.
class ScopedEnvironment {
  public:
    explicit ScopedEnvironment(const Environment& env)
        : data_home_(qgetenv("XDG_DATA_HOME")), home_(qgetenv("HOME")), cwd_(QDir::currentPath()) {
        set_program_identity();
        qputenv("XDG_DATA_HOME", env.data_home.toLocal8Bit());
        qputenv("HOME", env.home.toLocal8Bit());
        QDir::setCurrent(env.cwd);
    }
    ~ScopedEnvironment() {
        qputenv("XDG_DATA_HOME", data_home_);
        qputenv("HOME", home_);
        QDir::setCurrent(cwd_);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    QByteArray data_home_;
    QByteArray home_;
    QString cwd_;
};

QProcess* start_tool(const Environment& env, const QStringList& args, QObject* parent) {
    auto* p = new QProcess(parent);
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(u"XDG_DATA_HOME"_s, env.data_home);
    e.insert(u"HOME"_s, env.home);
    p->setProcessEnvironment(e);
    p->setWorkingDirectory(env.cwd);
    p->start(QStringLiteral(KT_CLI_PATH), args);
    return p;
}

QString finish_tool(QProcess* p, int* exit_code = nullptr) {
    EXPECT_TRUE(p->waitForFinished(120000));
    if (exit_code != nullptr) {
        *exit_code = p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1;
    }
    return QString::fromUtf8(p->readAllStandardError());
}

using Writer = std::function<QStringList(const Environment& env, int writers)>;

QStringList through_function(const Environment& env, int writers) {
    const ScopedEnvironment scoped(env);
    RunModel model;
    StatusPanes panes;
    const QString file = test::fixture_path(FIXTURE);
    load_file(model, panes, file);
    std::vector<std::optional<QString>> reasons(static_cast<size_t>(writers));
    std::vector<std::thread> threads;
    for (size_t i = 0; i < reasons.size(); ++i) {
        threads.emplace_back([&, i] { reasons[i] = append_journal(load_entry(model, file)); });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    QStringList warnings;
    for (const std::optional<QString>& reason : reasons) {
        if (reason) {
            warnings.append(journal_warning(*reason));
        }
    }
    return warnings;
}

// Starts `count` tools analysing the fixture, owned by `owner`.
QList<QProcess*> start_analyses(const Environment& env, int count, QObject* owner) {
    QList<QProcess*> tools;
    for (int i = 0; i < count; ++i) {
        tools.append(start_tool(env, {u"analyze"_s, test::fixture_path(FIXTURE)}, owner));
    }
    return tools;
}

// Waits for `tools` and appends each one's warning to `warnings`.
QStringList with_tool_warnings(QStringList warnings, const QList<QProcess*>& tools) {
    for (QProcess* p : tools) {
        const QString err = finish_tool(p);
        if (!err.isEmpty()) {
            warnings.append(err);
        }
    }
    return warnings;
}

QStringList through_tool(const Environment& env, int writers) {
    QObject owner;
    return with_tool_warnings({}, start_analyses(env, writers, &owner));
}

// The window loads while the tool writes the other entries.
QStringList through_window(const Environment& env, int writers) {
    QObject owner;
    const QList<QProcess*> tools = start_analyses(env, writers - 1, &owner);
    QStringList warnings;
    {
        const ScopedEnvironment scoped(env);
        test::FakeDialogs fake;
        MainWindow w(fake.dialogs());
        w.load_path(test::fixture_path(FIXTURE));
        EXPECT_EQ(w.model().LAST_ERROR, SUCCESS);
        if (!w.status_line().text().isEmpty()) {
            warnings.append(w.status_line().text());
        }
    }
    return with_tool_warnings(warnings, tools);
}

const std::vector<std::pair<const char*, Writer>> WRITERS_TABLE = {
    {"journal function", through_function},
    {"tool", through_tool},
    {"window", through_window},
};

// ---------------------------------------------------------------------------------------
// The cases.

// The file size limit for as long as it lives: a write past it fails as on a full disk
// (with EFBIG rather than ENOSPC; no mount is needed).
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) : previous_handler_(std::signal(SIGXFSZ, SIG_IGN)) {
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &saved_), 0);
        rlimit small = saved_;
        small.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    void (*previous_handler_)(int);
};

const QByteArray WHOLE_LINE =
    R"({"event":"load","last_error":0,"path":"/old/run.txt","time":"2026-01-01T00:00:00.000Z"})"
    "\n";

struct JournalCase {
    const char* name;
    std::function<void(const QString& journal)> make;  // the journal's folder exists
    QString warning;                                   // part of it; empty: no warning
    int writers = 1;
    bool relative_data_home = false;
    bool full_then_space = false;
};

void write_journal(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
}

std::vector<JournalCase> journal_cases() {
    return {
        {"a FIFO",
         [](const QString& j) { ASSERT_EQ(::mkfifo(QFile::encodeName(j).constData(), 0600), 0); },
         NOT_REGULAR_FILE_REASON},
        {"a device",
         [](const QString& j) {
             // A second name for the null device where a device node can be made (as root);
             // a link to it elsewhere.
             const QByteArray name = QFile::encodeName(j);
             if (::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0) {
                 const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK);
                 if (fd >= 0) {
                     ::close(fd);
                     return;
                 }
                 ::unlink(name.constData());  // a file system mounted without devices
             }
             ASSERT_TRUE(QFile::link(u"/dev/null"_s, j));
         },
         NOT_REGULAR_FILE_REASON},
        {"a folder", [](const QString& j) { ASSERT_TRUE(QDir().mkdir(j)); }, FOLDER_REASON},
        {"a symbolic link to /dev/full",
         [](const QString& j) { ASSERT_TRUE(QFile::link(u"/dev/full"_s, j)); },
         NOT_REGULAR_FILE_REASON},
        {"a full file system, then space again",
         [](const QString& j) { write_journal(j, WHOLE_LINE + WHOLE_LINE); },
         save_failure_reason(EFBIG), 1, false, true},
        {"a torn last line",
         [](const QString& j) { write_journal(j, WHOLE_LINE + R"({"event":"lo)"); },
         {}},
        {"twenty writers at once",
         [](const QString& j) { write_journal(j, WHOLE_LINE); },
         {},
         WRITERS},
        {"a relative XDG_DATA_HOME", [](const QString&) {}, {}, 1, true},
    };
}

void expect_warnings(const QStringList& warnings, const QString& reason) {
    if (reason.isEmpty()) {
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
        return;
    }
    ASSERT_FALSE(warnings.isEmpty());
    for (const QString& w : warnings) {
        EXPECT_TRUE(w.contains(u"Журнал не записан"_s)) << w.toStdString();
        EXPECT_TRUE(w.contains(reason)) << w.toStdString();
        // Russian reasons only: no system or toolkit text.
        for (const QString& english : {u"error"_s, u"space"_s, u"QIODevice"_s, u"seek"_s}) {
            EXPECT_FALSE(w.contains(english, Qt::CaseInsensitive)) << w.toStdString();
        }
    }
}

void run_journal_case(const JournalCase& c, const Writer& writer) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Environment env{dir.filePath(u"data"_s), dir.filePath(u"home"_s), dir.path()};
    QString journal = env.data_home + u'/' + PROGRAM_FOLDER + u"/journal.jsonl"_s;
    if (c.relative_data_home) {
        env.data_home = u"relative-data"_s;
        journal = env.home + u"/.local/share/"_s + PROGRAM_FOLDER + u"/journal.jsonl"_s;
    }
    ASSERT_TRUE(QDir().mkpath(QFileInfo(journal).path()));
    c.make(journal);
    const JournalState before = JournalState::of(journal);

    if (c.full_then_space) {
        {
            // Room for a few bytes of the entry only.
            const FileSizeLimit limit(static_cast<rlim_t>(before.bytes.size() + 16));
            expect_warnings(writer(env, c.writers), c.warning);
        }
        expect_grown_by(before, journal, 0);
        expect_warnings(writer(env, c.writers), {});
        expect_grown_by(before, journal, c.writers);
        return;
    }
    expect_warnings(writer(env, c.writers), c.warning);
    expect_grown_by(before, journal, c.warning.isEmpty() ? c.writers : 0);
    if (c.relative_data_home) {
        // Nothing under the working folder.
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"relative-data"_s)));
    }
}

// Verifies: REQ-JOUR-003
TEST(JournalCases, EveryWriterKeepsTheJournalWhole) {
    for (const auto& [writer_name, writer] : WRITERS_TABLE) {
        for (const JournalCase& c : journal_cases()) {
            SCOPED_TRACE(std::string(writer_name) + ": " + c.name);
            run_journal_case(c, writer);
        }
    }
}

// `journal --check` names the torn line, and the protocol whose PDF was replaced.
// Verifies: REQ-JOUR-002
TEST(JournalCases, CheckFindsATornLineAndAReplacedProtocol) {
    QTemporaryDir dir;
    const Environment env{dir.filePath(u"data"_s), dir.path(), dir.path()};
    const QString journal = env.data_home + u'/' + PROGRAM_FOLDER + u"/journal.jsonl"_s;
    QObject owner;
    const auto tool = [&](const QStringList& args, int* code) {
        QProcess* p = start_tool(env, args, &owner);
        const QString err = finish_tool(p, code);
        return std::pair{QString::fromUtf8(p->readAllStandardOutput()), err};
    };
    const QString first = dir.filePath(u"first.pdf"_s);
    const QString second = dir.filePath(u"second.pdf"_s);
    int code = -1;
    for (const QString& pdf : {first, second}) {
        tool({u"report"_s, test::fixture_path(FIXTURE), u"--operator"_s, u"Иванова"_s, u"--date"_s,
              u"2026-12-16"_s, u"--all"_s, u"-o"_s, pdf},
             &code);
        ASSERT_EQ(code, 0);
    }
    auto [out, err] = tool({u"journal"_s, u"--check"_s}, &code);
    EXPECT_EQ(code, 0) << out.toStdString() << err.toStdString();
    EXPECT_EQ(out.count(u"the export SHA-256 in the PDF is the one recorded"_s), 2)
        << out.toStdString();

    // The second protocol replaced by one from another export; a torn line at the end.
    RunModel other;
    StatusPanes panes;
    load_file(other, panes, test::example_path(u"abi7500_full_plate.txt"_s));
    ASSERT_TRUE(write_report(other, ReportKind::all_samples, second, u"x"_s, u"2026-12-16"_s).ok);
    QFile f(journal);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(R"({"event":"protocol","pa)");
    f.close();

    std::tie(out, err) = tool({u"journal"_s, u"--check"_s}, &code);
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(out.contains(u"line 5: not a whole entry"_s)) << out.toStdString();
    EXPECT_TRUE(out.contains(u"line 2: "_s + first +
                             u": the export SHA-256 in the PDF is the "
                             u"one recorded"_s))
        << out.toStdString();
    EXPECT_TRUE(out.contains(u"line 4: "_s + second + u": the export SHA-256 in the PDF is "_s +
                             other.export_sha256))
        << out.toStdString();

    // The table and the lines as they are.
    std::tie(out, err) = tool({u"journal"_s}, &code);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(out.contains(u"(not a whole entry)"_s)) << out.toStdString();
    EXPECT_TRUE(out.contains(first));
    std::tie(out, err) = tool({u"journal"_s, u"--json"_s}, &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(out.toUtf8(), read_bytes(journal));
}

// ---------------------------------------------------------------------------------------
// The journal as a target: the protocols, the CSV and the curve images refuse it by its
// identity, whatever name reaches it.

struct TargetCase {
    const char* name;
    // The name that reaches the journal, ending in `suffix` where it is a name of its own.
    std::function<QString(const QString& journal, const QString& dir, const QString& suffix)> make;
};

std::vector<TargetCase> target_cases() {
    return {
        {"the journal", [](const QString& j, const QString&, const QString&) { return j; }},
        {"a symbolic link to it",
         [](const QString& j, const QString& dir, const QString& suffix) {
             const QString link = dir + u"/link"_s + suffix;
             EXPECT_TRUE(QFile::link(j, link));
             return link;
         }},
        {"a hard link to it",
         [](const QString& j, const QString& dir, const QString& suffix) {
             const QString link = dir + u"/hard"_s + suffix;
             EXPECT_EQ(
                 ::link(QFile::encodeName(j).constData(), QFile::encodeName(link).constData()), 0);
             return link;
         }},
    };
}

// Verifies: REQ-PROT-005, REQ-JOUR-002
TEST(JournalCases, TheJournalIsNeverATarget) {
    for (const TargetCase& c : target_cases()) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const test::DataHome data_home(dir.filePath(u"data"_s));
        const QString journal = journal_path();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(journal).path()));
        write_journal(journal, WHOLE_LINE);
        const QString target = c.make(journal, dir.path(), u".pdf"_s);
        // The curve view adds ".png" to a name without an image's extension.
        const QString image = c.make(journal, dir.path(), u".png"_s);

        // The writers and the refusal for images.
        RunModel model;
        StatusPanes panes;
        load_file(model, panes, test::fixture_path(FIXTURE));
        ASSERT_EQ(model.LAST_ERROR, SUCCESS);
        for (const ReportKind kind : {ReportKind::all_samples, ReportKind::by_sample}) {
            const WriteOutcome outcome = write_report(model, kind, target, u"x"_s, u"2026-12-16"_s);
            EXPECT_FALSE(outcome.ok);
            EXPECT_EQ(outcome.error, JOURNAL_TARGET_REASON);
        }
        EXPECT_EQ(file_target_refusal(model, target, WrittenFile::csv), JOURNAL_TARGET_REASON);
        EXPECT_EQ(file_target_refusal(model, image, WrittenFile::curve_image),
                  JOURNAL_TARGET_REASON);
        EXPECT_EQ(read_bytes(journal), WHOLE_LINE);

        // The window: both save buttons, the CSV export (the save dialog has already asked
        // about replacing the file) and the curve image.
        {
            test::FakeDialogs fake;
            MainWindow w(fake.dialogs());
            w.load_path(test::fixture_path(FIXTURE));
            const QByteArray after_load = read_bytes(journal);
            test::user_entry(w)->setText(u"x"_s);
            test::date_entry(w)->setText(u"2026-12-16"_s);
            fake.save_answer = target;
            w.on_save_all_result();
            w.on_save_result_by_sample();
            w.results_command();
            emit w.results_window()->exportCsvRequested();
            qsizetype refusals = 3;
            if (image != journal) {
                fake.save_answer = image;
                CurveView curves(fake.dialogs());
                curves.save_command();
                ++refusals;
            }
            ASSERT_EQ(fake.errors.size(), refusals);
            for (const test::BoxCall& box : fake.errors) {
                EXPECT_TRUE(box.text.contains(JOURNAL_TARGET_REASON)) << box.text.toStdString();
            }
            EXPECT_EQ(read_bytes(journal), after_load);
        }

        // The tool.
        const QByteArray before_tool = read_bytes(journal);
        QObject owner;
        QProcess* p = start_tool({dir.filePath(u"data"_s), dir.path(), dir.path()},
                                 {u"report"_s, test::fixture_path(FIXTURE), u"--operator"_s, u"x"_s,
                                  u"--date"_s, u"2026-12-16"_s, u"--all"_s, u"-o"_s, target},
                                 &owner);
        int code = -1;
        const QString err = finish_tool(p, &code);
        EXPECT_EQ(code, 1);
        EXPECT_TRUE(err.contains(JOURNAL_TARGET_REASON)) << err.toStdString();
        // Only the tool's load entry was added.
        const QByteArray after = read_bytes(journal);
        EXPECT_TRUE(after.startsWith(before_tool));
        EXPECT_EQ(journal_lines(after).size(), journal_lines(before_tool).size() + 1);
    }
}

}  // namespace
}  // namespace kt
