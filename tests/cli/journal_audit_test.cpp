// What a forger may do to the journal and the protocols, and what `journal --check` and
// `verify` must then say: each case names the line or the reason the tool reports.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

#ifdef _WIN32
#include <windows.h>
#endif

#include "support/data_home.h"
#include "support/rdml_fixture.h"
#include "support/test_support.h"

using namespace Qt::StringLiterals;

namespace {

// Standard output and the exit code are kept, while standard error is not collected, so a message
// the tool sends there cannot be matched by a test.
struct ToolRun {
    int exit_code = -1;
    QString out;
};

// Runs the command line tool as a process of its own. The environment is the caller's with the
// data home variable replaced, so the journal lands in the test's temporary folder. A run over 60
// seconds records a failure through EXPECT, yet the function still returns whatever output and
// exit code are there.
ToolRun tool(const QStringList& args, const QString& data_home) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kt::test::DATA_HOME_VARIABLE), data_home);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KT_CLI_PATH), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    QString out = QString::fromUtf8(p.readAllStandardOutput());
    // Line ends are brought to one form, so that expected texts need not differ between Windows
    // and other systems.
    out.replace(u"\r\n"_s, u"\n"_s);
    return {p.exitCode(), out};
}

// A file that cannot be opened gives empty bytes, the same as an empty file. Callers that care
// must check the content, as the tests do by counting lines.
QByteArray read_all(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole file and creates it if it is gone, which lets a deleted journal be put back.
// The folder must already exist. A failed ASSERT leaves only this helper: the test is marked as
// failed but the caller goes on.
void write_all(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

using Lines = QList<QByteArray>;

// Splits without keeping the newlines. "a\nb\n" splits into "a", "b" and an empty piece, and that
// last piece is dropped, so the size of the list is the number of journal lines. Empty input gives
// an empty list; empty lines in the middle stay.
Lines lines_of(const QByteArray& bytes) {
    Lines lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

// The reverse of lines_of: a newline ends every line, the last one too, and an empty list gives an
// empty file.
QByteArray joined(const Lines& lines) {
    QByteArray out;
    for (const QByteArray& line : lines) {
        out += line + '\n';
    }
    return out;
}

// Gives 64 hex characters as text, the form in which "prev" holds the hash of a line.
QByteArray sha256(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Every line's "prev" made again from the line before: a forger who knows the rule.
Lines rechained(Lines lines) {
    // The first line has no line before it, so it takes a fixed start value of the same length as
    // a hex SHA-256.
    QByteArray prev(64, '0');
    for (QByteArray& line : lines) {
        QJsonObject entry = QJsonDocument::fromJson(line).object();
        entry.insert(u"prev"_s, QString::fromLatin1(prev));
        line = QJsonDocument(entry).toJson(QJsonDocument::Compact);
        prev = sha256(line);
    }
    return lines;
}

// Two protocols of one RDML file of two plates, each written by the tool, and loads around
// them. The journal's lines:
//   1 load (run 1)  2 protocol run1.pdf  3 load (run 1)  4 load (run 2)  5 protocol run2.pdf
//   6 load (run 2)
struct Written {
    // Must be declared before data_home, because members are initialised in the order of
    // declaration and data_home is built from this folder. The folder and all in it are removed
    // when the object goes.
    QTemporaryDir dir;
    QString data_home;
    QString journal;
    QString rdml;
    QString run1;
    QString run2;
    // The journal and both protocols as the tool wrote them, held in memory so that restore can
    // undo any tampering.
    QByteArray journal_bytes;
    QByteArray run1_bytes;
    QByteArray run2_bytes;

    // Uses EXPECT throughout, since ASSERT returns from the function and cannot be used in a
    // constructor. A failed set-up therefore shows up later, in the test's own check of the line
    // count.
    Written() : data_home(dir.filePath(u"data"_s)) {
        journal = data_home + u"/Kestrin Tolvane/journal.jsonl"_s;
        kt::test::FixtureRun first;
        first.rows = kt::test::export_rows(kt::test::example_path(u"abi7500_full_plate.txt"_s));
        kt::test::FixtureRun second = first;
        second.run = u"Run2"_s;
        // The second plate holds the same wells under other names: other calls per sample.
        for (kt::test::FixtureRow& row : second.rows) {
            // The else matters: with two separate ifs a row of S01 would become S02 and at once
            // S01 again, and the plates would not differ.
            if (row.sample == u"S01"_s) {
                row.sample = u"S02"_s;
            } else if (row.sample == u"S02"_s) {
                row.sample = u"S01"_s;
            }
        }
        rdml = kt::test::write_file(dir, u"two.rdml"_s,
                                    kt::test::rdml_zip(kt::test::rdml_xml({first, second})));
        run1 = dir.filePath(u"run1.pdf"_s);
        run2 = dir.filePath(u"run2.pdf"_s);
        for (const auto& [run, pdf] : {std::pair{u"1"_s, run1}, std::pair{u"2"_s, run2}}) {
            EXPECT_EQ(tool({u"report"_s, rdml, u"--operator"_s, u"Иванова"_s, u"--date"_s,
                            u"2026-12-16"_s, u"--all"_s, u"-o"_s, pdf, u"--run"_s, run},
                           data_home)
                          .exit_code,
                      0);
            EXPECT_EQ(tool({u"analyze"_s, rdml, u"--run"_s, run}, data_home).exit_code, 0);
        }
        journal_bytes = read_all(journal);
        run1_bytes = read_all(run1);
        run2_bytes = read_all(run2);
    }

    // Const because it changes files and no member. The RDML file is left out, as no case touches
    // it.
    void restore() const {
        write_all(journal, journal_bytes);
        write_all(run1, run1_bytes);
        write_all(run2, run2_bytes);
    }
    void edit_lines(const std::function<void(Lines&)>& edit) const {
        Lines lines = lines_of(read_all(journal));
        edit(lines);
        write_all(journal, joined(lines));
    }
};

// One way of tampering and what both commands must then answer. The texts are fragments that must
// all occur somewhere in the output; their order is not tested.
struct TamperCase {
    const char* name;
    std::function<void(const Written&)> tamper;
    int check_exit;
    QStringList check_says;
    bool verify_second;  // verify run2.pdf, else run1.pdf; always with the export
    int verify_exit;
    QStringList verify_says;
};

// Verifies: REQ-JOUR-002
TEST(JournalAudit, EveryTamperingIsNamedByCheckAndVerify) {
    // Shared by all cases, since building it takes four runs of the tool.
    const Written w;
    // The edits below index fixed lines such as l[2] and l[3], so the test stops here if the
    // journal has another length.
    ASSERT_EQ(lines_of(w.journal_bytes).size(), 6) << w.journal_bytes.toStdString();
    const QString breaks = u": the chain breaks here: "_s;
    const QString follows_not = breaks + u"it does not follow line "_s;
    const QString unanchored =
        u"the journal line this protocol was written after is not in the journal"_s;
    const QString no_entry = u"no entry of the journal records this PDF"_s;
    const QString not_written = u"the PDF is not the file that was written"_s;
    const std::vector<TamperCase> cases = {
        {"nothing changed",
         [](const Written&) {},
         0,
         {u"run1.pdf (run Exp1/Run1): the export SHA-256 in the PDF is the one recorded"_s,
          u"run2.pdf (run Exp1/Run2): the export SHA-256 in the PDF is the one recorded"_s,
          u": 6 lines, sound"_s},
         true,
         0,
         {u"Journal entry   line 5, written "_s, u"RDML run        Exp1/Run2"_s,
          u"Operator        Иванова"_s, u"Chain           whole up to line 5"_s,
          u"Chain head      line 4 of the journal"_s, u"analysed again it gives the calls"_s,
          u"Verdict         GENUINE"_s}},
        {"an entry's last_error changed from 0 to 49",
         [](const Written& w) {
             w.edit_lines([](Lines& l) { l[2].replace("\"last_error\":0", "\"last_error\":49"); });
         },
         1,
         {u"line 4"_s + follows_not + u"3 "_s, u"NOT sound"_s},
         true,
         1,
         {u"broken at line 4, before the protocol's entry"_s, u"NOT GENUINE"_s}},
        {"a forged last line, linked by hand to the wrong line",
         [](const Written& w) { w.edit_lines([](Lines& l) { l.append(l[2]); }); },
         1,
         {u"line 7"_s + follows_not + u"6 "_s},
         true,
         0,  // what came before the protocol is whole
         {u"Verdict         GENUINE"_s}},
        {"a forged last line without a link",
         [](const Written& w) {
             w.edit_lines([](Lines& l) { l.append(R"({"event":"load","last_error":0})"); });
         },
         1,
         {u"line 7"_s + breaks + u"it carries no link to the line before it"_s},
         true,
         0,
         {u"Verdict         GENUINE"_s}},
        {"two lines swapped",
         [](const Written& w) { w.edit_lines([](Lines& l) { l.swapItemsAt(2, 3); }); },
         1,
         {u"line 3"_s + follows_not + u"2 "_s},
         false,
         0,
         {u"Chain           whole up to line 2"_s}},
        {"a line inserted",
         [](const Written& w) { w.edit_lines([](Lines& l) { l.insert(3, l[2]); }); },
         1,
         {u"line 4"_s + follows_not + u"3 "_s},
         true,
         1,
         {u"Journal entry   line 6"_s, u"broken at line 4"_s}},
        {"the first line deleted",
         [](const Written& w) { w.edit_lines([](Lines& l) { l.removeFirst(); }); },
         1,
         {u"line 1"_s + breaks + u"the first line does not begin the chain"_s},
         false,
         1,
         {u"broken at line 1"_s, unanchored}},
        {"a raw NUL inside a string",
         [](const Written& w) {
             w.edit_lines(
                 [](Lines& l) { l[2].replace("\"path\":\"", QByteArray("\"path\":\"\0", 9)); });
         },
         1,
         {u"line 3: not a whole entry"_s, u"line 4"_s + follows_not + u"3 "_s},
         false,
         0,
         {u"Verdict         GENUINE"_s}},
        {"the journal emptied",
         [](const Written& w) { write_all(w.journal, {}); },
         1,
         {u": empty: the journal holds no entries"_s},
         false,
         1,
         {u"the journal is empty: no entry records this PDF"_s}},
        {"the journal deleted",
         [](const Written& w) { ASSERT_TRUE(QFile::remove(w.journal)); },
         1,
         {u": no journal here"_s},
         false,
         1,
         {u"no journal here: no entry records this PDF"_s}},
        {"the journal cut back behind the last protocol",
         [](const Written& w) { w.edit_lines([](Lines& l) { l = l.mid(0, 4); }); },
         0,  // only the protocol itself can tell
         {u": 4 lines, sound"_s},
         true,
         1,
         {u"Journal entry   none"_s, no_entry}},
        {"the lines before a protocol rewritten and the chain computed again",
         [](const Written& w) {
             w.edit_lines([](Lines& l) {
                 l[0].replace("\"last_error\":0", "\"last_error\":1");
                 l = rechained(l);
             });
         },
         1,
         {u"line 2: "_s, u"line 5: "_s,
          u"this protocol was written after is not in the journal "
          u"before its entry"_s},
         false,
         1,
         {unanchored}},
        {"a protocol changed (one call in its metadata)",
         [](const Written& w) {
             // Starts from the saved bytes and replaces one byte by another, so the file keeps its
             // length and positions inside it stay right.
             QByteArray pdf = w.run1_bytes;
             const qsizetype at = pdf.indexOf("&quot;M&quot;");
             ASSERT_GE(at, 0);
             // The text &quot; is 6 characters long, so at + 6 is the M between the two quotes.
             // The ASSERT above keeps a search that found nothing, -1, from changing some other
             // byte.
             pdf[at + 6] = 'P';
             write_all(w.run1, pdf);
         },
         1,
         {u"run1.pdf (run Exp1/Run1): the export SHA-256 is the one recorded, but "_s +
          not_written},
         false,
         1,
         {u"Journal entry   none"_s, no_entry}},
        {"a protocol of the other run in its place",
         [](const Written& w) { write_all(w.run1, w.run2_bytes); },
         1,
         {u"run1.pdf (run Exp1/Run1): "_s, not_written},
         false,
         0,  // a genuine protocol, of the other plate: verify says which
         {u"Journal entry   line 5"_s, u"RDML run        Exp1/Run2"_s,
          u"analysed again it gives the calls"_s}},
    };
    for (const TamperCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the tampering, so that a case starts from the tool's own files and not
        // from what the last case left.
        w.restore();
        c.tamper(w);
        const ToolRun check = tool({u"journal"_s, u"--check"_s}, w.data_home);
        EXPECT_EQ(check.exit_code, c.check_exit) << check.out.toStdString();
        for (const QString& text : c.check_says) {
            // EXPECT rather than ASSERT, so one missing text does not hide the others or the
            // remaining cases. The full output follows the "---" line.
            EXPECT_TRUE(check.out.contains(text)) << text.toStdString() << "\n---\n"
                                                  << check.out.toStdString();
        }
        // Verify runs on the same tampered files as the check, and always gets the RDML file, so
        // that the calls can be analysed again.
        const ToolRun verify =
            tool({u"verify"_s, c.verify_second ? w.run2 : w.run1, w.rdml}, w.data_home);
        EXPECT_EQ(verify.exit_code, c.verify_exit) << verify.out.toStdString();
        for (const QString& text : c.verify_says) {
            EXPECT_TRUE(verify.out.contains(text)) << text.toStdString() << "\n---\n"
                                                   << verify.out.toStdString();
        }
    }
}

// A journal written before entries were chained keeps its lines; the first chained entry
// follows its last line, and the check names the old lines once, not as faults.
// Verifies: REQ-JOUR-002
TEST(JournalAudit, AnOldJournalIsContinuedAndReportedOnce) {
    QTemporaryDir dir;
    const QString data_home = dir.filePath(u"data"_s);
    const QString journal = data_home + u"/Kestrin Tolvane/journal.jsonl"_s;
    // The test writes the journal before the tool has run, and write_all makes no folders.
    ASSERT_TRUE(QDir().mkpath(data_home + u"/Kestrin Tolvane"_s));
    // Two entries without "prev", as a journal had them before chaining.
    const Lines old = {R"({"event":"load","last_error":0,"path":"/old/a.txt"})",
                       R"({"event":"load","last_error":41,"path":"/old/b.txt"})"};
    write_all(journal, joined(old));
    const QString plate = kt::test::example_path(u"abi7500_full_plate.txt"_s);
    const QString pdf = dir.filePath(u"p.pdf"_s);
    ASSERT_EQ(tool({u"report"_s, plate, u"--operator"_s, u"x"_s, u"--date"_s, u"2026-12-16"_s,
                    u"--by-sample"_s, u"-o"_s, pdf},
                   data_home)
                  .exit_code,
              0);
    const Lines lines = lines_of(read_all(journal));
    // Two old lines, then the load and the protocol that report adds.
    ASSERT_EQ(lines.size(), 4);
    // The old lines must stay byte for byte as they were, not be given links afterwards.
    EXPECT_EQ(lines.mid(0, 2), old);
    // lines[2] is the first new entry, and its "prev" is the hash of the last old line without the
    // newline. From there on a change to that old line would break the chain.
    EXPECT_EQ(QJsonDocument::fromJson(lines[2])[u"prev"_s].toString().toLatin1(), sha256(old[1]));

    const ToolRun check = tool({u"journal"_s, u"--check"_s}, data_home);
    EXPECT_EQ(check.exit_code, 0) << check.out.toStdString();
    // Two old lines but one message: they are reported as the range 1-2, and the journal still
    // counts as sound with all 4 lines.
    EXPECT_EQ(check.out.count(u"written before entries were chained"_s), 1);
    EXPECT_TRUE(check.out.contains(u"lines 1-2: written before entries were chained"_s))
        << check.out.toStdString();
    EXPECT_TRUE(check.out.contains(u": 4 lines, sound"_s)) << check.out.toStdString();
    EXPECT_EQ(tool({u"verify"_s, pdf, plate}, data_home).exit_code, 0);
}

#ifndef _WIN32
// A protocol saved again under another spelling of its path (here through a linked folder) is
// the same file: the earlier entry is superseded, not a changed protocol.
// Verifies: REQ-JOUR-002
TEST(JournalAudit, AProtocolSavedAgainThroughALinkedFolderIsNoAlarm) {
    QTemporaryDir dir;
    const QString data_home = dir.filePath(u"data"_s);
    ASSERT_TRUE(QDir().mkpath(dir.filePath(u"real"_s)));
    ASSERT_TRUE(QFile::link(dir.filePath(u"real"_s), dir.filePath(u"linked"_s)));
    const QString plate = kt::test::example_path(u"abi7500_full_plate.txt"_s);
    for (const auto& [folder, operator_name] :
         {std::pair{u"linked"_s, u"Иванова"_s}, std::pair{u"real"_s, u"Петров"_s}}) {
        ASSERT_EQ(tool({u"report"_s, plate, u"--operator"_s, operator_name, u"--date"_s,
                        u"2026-12-16"_s, u"--all"_s, u"-o"_s, dir.filePath(folder + u"/p.pdf"_s)},
                       data_home)
                      .exit_code,
                  0);
    }
    const ToolRun check = tool({u"journal"_s, u"--check"_s}, data_home);
    EXPECT_EQ(check.exit_code, 0) << check.out.toStdString();
    EXPECT_TRUE(check.out.contains(u"linked/p.pdf: written again later (line 4)"_s))
        << check.out.toStdString();
    const QString journal = data_home + u"/Kestrin Tolvane/journal.jsonl"_s;
    const QJsonObject first = QJsonDocument::fromJson(lines_of(read_all(journal))[1]).object();
    // The expected path is made canonical too, because the temporary folder may itself be reached
    // through a link.
    EXPECT_EQ(first[u"canonical_path"_s].toString(),
              QDir(dir.path()).canonicalPath() + u"/real/p.pdf"_s);
    EXPECT_EQ(tool({u"verify"_s, dir.filePath(u"linked/p.pdf"_s), plate}, data_home).exit_code, 0);
}
#endif

#ifdef _WIN32
// Windows takes several spellings for one file: another letter case, a trailing dot or space,
// the 8.3 name. A protocol saved again under any of them is the same protocol saved again.
// Verifies: REQ-JOUR-002
TEST(JournalAudit, AProtocolSavedAgainUnderAnotherWindowsSpellingIsNoAlarm) {
    const QString plate = kt::test::example_path(u"abi7500_full_plate.txt"_s);
    // GetShortPathNameW returns 0 on failure, and the needed size when the buffer is too small, so
    // only a count between 1 and 1023 is a result. Otherwise the empty string stops the test at
    // the check below.
    const auto short_name = [](const QString& path) {
        const std::wstring wide = QDir::toNativeSeparators(path).toStdWString();
        wchar_t buffer[1024];
        const DWORD n = GetShortPathNameW(wide.c_str(), buffer, 1024);
        return n > 0 && n < 1024 ? QString::fromWCharArray(buffer, n) : QString();
    };
    const QString name = u"протокол всех образцов.pdf"_s;
    // The list type is written out because each lambda has a type of its own; std::function brings
    // them under one.
    for (const auto& [spelling, respell] :
         std::initializer_list<std::pair<const char*, std::function<QString(const QString&)>>>{
             {"letter case", [](const QString& p) { return p.toUpper(); }},
             {"trailing dot", [](const QString& p) { return p + u'.'; }},
             {"trailing space", [](const QString& p) { return p + u' '; }},
             {"8.3 name", short_name}}) {
        SCOPED_TRACE(spelling);
        // A new folder and journal for each spelling, so no entry of an earlier pass can be taken
        // for the first save.
        QTemporaryDir dir;
        const QString data_home = dir.filePath(u"data"_s);
        const QString first = dir.filePath(name);
        ASSERT_EQ(tool({u"report"_s, plate, u"--operator"_s, u"Иванова"_s, u"--date"_s,
                        u"2026-12-16"_s, u"--all"_s, u"-o"_s, first},
                       data_home)
                      .exit_code,
                  0);
        // Only after the first save, since the 8.3 name can be asked for only when the file
        // exists.
        const QString again = respell(first);
        ASSERT_FALSE(again.isEmpty());
        // A respelling that gives the same path back would prove nothing, so the test stops there.
        ASSERT_NE(again, first);
        ASSERT_EQ(tool({u"report"_s, plate, u"--operator"_s, u"Петров"_s, u"--date"_s,
                        u"2026-12-16"_s, u"--all"_s, u"-o"_s, again},
                       data_home)
                      .exit_code,
                  0);
        const ToolRun check = tool({u"journal"_s, u"--check"_s}, data_home);
        EXPECT_EQ(check.exit_code, 0) << check.out.toStdString();
        EXPECT_TRUE(check.out.contains(u"written again later"_s)) << check.out.toStdString();
        // One file, the protocol as last written, whichever spelling opens it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{name});
        // The second operator must appear under both spellings, which shows that the later save
        // replaced the earlier one.
        for (const QString& path : {first, again}) {
            const ToolRun verify = tool({u"verify"_s, path, plate}, data_home);
            EXPECT_EQ(verify.exit_code, 0) << verify.out.toStdString();
            EXPECT_TRUE(verify.out.contains(u"Петров"_s)) << verify.out.toStdString();
        }
    }
}
#endif

// Verifies: REQ-JOUR-002
TEST(JournalAudit, VerifyTakesAProtocolAndAnOptionalExport) {
    QTemporaryDir dir;
    // Exit code 2 stands for a wrong number of arguments, here none and then three; 1 stands for a
    // protocol that could not be confirmed.
    EXPECT_EQ(tool({u"verify"_s}, dir.path()).exit_code, 2);
    EXPECT_EQ(tool({u"verify"_s, u"a.pdf"_s, u"b.txt"_s, u"c"_s}, dir.path()).exit_code, 2);
    const ToolRun missing = tool({u"verify"_s, dir.filePath(u"none.pdf"_s)}, dir.path());
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_TRUE(missing.out.contains(u"the PDF cannot be read"_s)) << missing.out.toStdString();
    // Begins and ends like a PDF but holds nothing else, so it can be read, and the reason must
    // differ from that for the missing file.
    const QString other = kt::test::write_file(dir, u"other.pdf"_s, "%PDF-1.4\n%%EOF\n");
    const ToolRun foreign = tool({u"verify"_s, other}, dir.path());
    EXPECT_EQ(foreign.exit_code, 1);
    EXPECT_TRUE(foreign.out.contains(u"not a protocol of this program"_s))
        << foreign.out.toStdString();
}

}  // namespace
