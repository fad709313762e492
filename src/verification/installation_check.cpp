/*
 * Runs a set of reference cases, gathers their verdicts together with facts about the
 * installation, and turns the result into a short text, a PDF and a journal entry.
 * check_installation() produces the InstallationCheck that the other functions read without
 * changing. The PDF is an HTML page printed through a text document into memory;
 * save_installation_record() writes those bytes to disk and only then adds the journal entry. A
 * set that gives no cases becomes one failed case, so the later steps need no separate path for
 * it.
 */
#include "verification/installation_check.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QTextDocument>

#include "report/report_fonts.h"
#include "results/journal.h"
#include "results/written_file.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

const QString RECORD_TITLE = u"Протокол проверки установки ПО Kestrin Tolvane"_s;

// Escaping goes first: done after the replacement, it would turn the inserted line-break tags into
// visible text.
QString html(const QString& text) {
    return text.toHtmlEscaped().replace(u'\n', u"<br/>"_s);
}

QString fact_row(const QString& name, const QString& value) {
    return u"<tr><td width=\"30%\">"_s + html(name) + u"</td><td>"_s + html(value) +
           u"</td></tr>"_s;
}

// Texts taken from the check pass through html() exactly once, so that a path or a mismatch
// holding "<" or "&" cannot break the tables.
QString record_html(const InstallationCheck& check) {
    const InstallationFacts& f = check.facts;
    QString out = u"<html><body><h2>"_s + html(RECORD_TITLE) + u"</h2>"_s;
    out += u"<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">"_s;
    out += fact_row(u"Программа и сборка"_s, f.program);
    out += fact_row(u"Компилятор"_s, f.compiler);
    for (const auto& [name, version] : f.libraries) {
        out += fact_row(u"Библиотека "_s + name, version);
    }
    out += fact_row(u"Операционная система"_s, f.system);
    out += fact_row(u"Имя компьютера"_s, f.computer);
    out += fact_row(u"Учётная запись"_s, f.account);
    out += fact_row(u"Дата и время проверки"_s, f.time);
    // One decimal place: 12.345 seconds are shown as 12.3.
    out += fact_row(u"Длительность проверки"_s, QString::number(check.seconds, 'f', 1) + u" с"_s);
    for (const auto& [path, digest] : f.executables) {
        out += fact_row(u"SHA-256: "_s + path, digest);
    }
    out += u"</table><p></p>"_s;

    out +=
        u"<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">"_s
        u"<tr><th width=\"7%\">№</th><th width=\"21%\">Что проверяется</th>"_s
        u"<th width=\"30%\">Ожидается</th><th width=\"30%\">Получено</th>"_s
        u"<th width=\"12%\">Итог</th></tr>"_s;
    for (const CheckedCase& c : check.cases) {
        QString obtained = html(c.verdict.obtained);
        for (const QString& mismatch : c.verdict.mismatches) {
            obtained += u"<br/><b>"_s + html(mismatch) + u"</b>"_s;
        }
        // `obtained` goes in as it is: its parts are escaped above and it already holds tags,
        // which a second html() would print as text.
        out += u"<tr><td>"_s + html(c.id) + u"</td><td>"_s + html(c.checks) + u"</td><td>"_s +
               html(c.verdict.expected) + u"</td><td>"_s + obtained + u"</td><td><b>"_s +
               (c.verdict.passed ? u"PASS"_s : u"FAIL"_s) + u"</b></td></tr>"_s;
    }
    out += u"</table>"_s;
    out += u"<p><b>Итог проверки: "_s + html(check_verdict_text(check)) + u"</b></p>"_s;
    out +=
        u"<p>Проверку провёл: ______________________________________</p>"_s
        u"<p>Дата, подпись: ______________________________________</p>"_s;
    out += u"</body></html>"_s;
    return out;
}

// Stands in the list of cases when there is nothing to run, so that the failure reaches the record
// and the verdict text like that of an ordinary case.
CheckedCase unreadable_set() {
    return {.id = u"—"_s,
            .checks = u"встроенный набор проверочных файлов"_s,
            .verdict = {.passed = false,
                        .mismatches = {u"набор не прочитан: программа повреждена"_s},
                        .expected = u"набор прочитан"_s,
                        .obtained = u"набор не прочитан"_s}};
}

}  // namespace

InstallationCheck check_installation(const std::optional<ReferenceSet>& given) {
    InstallationCheck check;
    QElapsedTimer timer;
    timer.start();
    // The built-in set is read only when the caller gives none; a given set without cases is not
    // replaced by it but fails below.
    const std::optional<ReferenceSet> set = given ? given : builtin_reference_set();
    if (!set || set->cases.isEmpty()) {
        check.cases.append(unreadable_set());
    } else {
        for (const ReferenceCase& reference : set->cases) {
            check.cases.append(
                {.id = reference.id,
                 .checks = reference.checks,
                 .verdict = judge_reference_case(reference, run_reference_case(*set, reference))});
        }
    }
    // Taken before the facts are gathered, so that hashing the executables does not count as time
    // of the cases; reading the built-in set does count.
    check.seconds = double(timer.elapsed()) / 1000.0;
    // all_of is true for an empty list, so the first test is what keeps a check without cases from
    // passing.
    check.passed = !check.cases.isEmpty() &&
                   std::all_of(check.cases.begin(), check.cases.end(),
                               [](const CheckedCase& c) { return c.verdict.passed; });
    check.facts = installation_facts();
    return check;
}

QString check_verdict_text(const InstallationCheck& check) {
    // With 12 cases of which R03 fails, the text gives 11 out of 12 and then names R03. For an
    // unreadable set it gives 0 out of 1 and names the dash that serves as its id.
    const auto passed = std::count_if(check.cases.begin(), check.cases.end(),
                                      [](const CheckedCase& c) { return c.verdict.passed; });
    QString text = check.passed ? u"проверка ПРОЙДЕНА"_s : u"проверка НЕ ПРОЙДЕНА"_s;
    text += u": "_s + QString::number(passed) + u" из "_s + QString::number(check.cases.size()) +
            u" случаев соответствуют ожидаемым значениям"_s;
    if (!check.passed) {
        QStringList failed;
        for (const CheckedCase& c : check.cases) {
            if (!c.verdict.passed) {
                failed.append(c.id);
            }
        }
        text += u"; не соответствуют: "_s + failed.join(u", "_s);
    }
    return text;
}

QByteArray installation_record_pdf(const InstallationCheck& check) {
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        // The inner scope ends the writer's life before the buffer is read, so nothing is still
        // writing to it when its bytes are returned.
        QPdfWriter writer(&pdf);
        writer.setTitle(RECORD_TITLE);
        writer.setCreator(check.facts.program);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        QTextDocument doc;
        QFont font(report_font_family());
        font.setPointSizeF(8);
        // No ligatures: the record's text (digests, build ids) must read back as typed.
        font.setStyleStrategy(QFont::PreferNoShaping);
        doc.setDefaultFont(font);
        doc.setHtml(record_html(check));
        // The document has no page size of its own, so it is broken into pages by the writer's
        // layout, which must therefore be set by now.
        doc.print(&writer);
    }
    return pdf.data();
}

QString default_record_path(const QDateTime& now) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Without this test the path would begin with "/" and point at the root folder.
    if (documents.isEmpty()) {
        return QString();
    }
    // The time is written with hyphens because Windows allows no colon in a file name; year first
    // makes the names sort by time.
    return documents + u"/Проверка установки Kestrin Tolvane "_s +
           now.toString(u"yyyy-MM-dd HH-mm-ss"_s) + u".pdf"_s;
}

RecordOutcome save_installation_record(const InstallationCheck& check, const QString& path) {
    // The check loads nothing from disk: no export of its own to keep from being replaced.
    const RunModel no_run;
    // A record that could not be written gets no journal entry, so the journal never names a file
    // this call failed to produce.
    if (const std::optional<QString> reason = write_file(
            no_run, path, WrittenFile::verification_record, installation_record_pdf(check))) {
        return {.failure = reason, .journal_failure = std::nullopt};
    }
    // The record stays on disk even if the journal entry fails, which is why the two failures are
    // reported apart; at most one of them is set.
    return {.failure = std::nullopt,
            .journal_failure = append_journal(verification_entry(path, check.passed))};
}

}  // namespace kt
