/*
 * Builds the journal's records as JSON objects and appends them to one file, a line for each. The
 * *_entry functions start from entry_head, which stamps event, time, program and account, and add
 * what is particular to their event; they write nothing themselves. append_journal takes a
 * finished entry, adds the "prev" link and hands the line to append_whole_line. Its failures come
 * back as a Russian reason, which journal_warning can wrap into a message for the user.
 */
#include "results/journal.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include "model/sha256.h"
#include "platform/account_name.h"
#include "platform/data_folder.h"
#include "platform/path_spelling.h"
#include "platform/readable_file.h"
#include "platform/system_error.h"
#include "results/failure_reasons.h"
#include "results/journal_file.h"
#include "results/protocol_metadata.h"
#include "results/run_controls.h"
#include "version/version.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

const QString JOURNAL_FILE = u"journal.jsonl"_s;

// Turns an empty string into an explicit null, so the key is still present and a reader can tell
// "not known" from a value.
QJsonValue text_or_null(const QString& text) {
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

QJsonObject entry_head(const QString& event) {
    return {{u"event"_s, event},
            {u"time"_s, QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
            {u"version"_s, QString::fromUtf16(PROGRAM_VERSION)},
            {u"build"_s, build_id()},
            {u"account"_s, account_name()}};
}

// Which plate of the export the entry is about: the RDML run or channels read, null for
// other files. A file of several plates gives results that differ by plate alone.
void insert_rdml_choice(QJsonObject& entry, const RunModel& model) {
    entry.insert(u"rdml_choice"_s, text_or_null(model.rdml_choice));
}

QString file_identity_text(const FileIdentity& identity) {
    return u"%1:%2"_s.arg(identity.device).arg(identity.inode);
}

// A relative path is resolved against the current directory, because the entry is read later when
// that directory may be another; an empty path is handed back untouched.
QString absolute(const QString& path) {
    return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
}

// A release whose bytes went to a file or a stream as they are (the CSV, the HL7 messages):
// the target, the export's digest and that of the bytes, under "<event>_sha256".
QJsonObject stream_release_entry(const QString& event, const RunModel& model, const QString& target,
                                 const QByteArray& bytes) {
    QJsonObject entry = entry_head(event);
    // The target goes in as given, without absolute(): it may name a stream, which is not a path
    // to resolve.
    entry.insert(u"path"_s, target);
    entry.insert(u"sha256"_s, text_or_null(model.export_sha256));
    // The key follows the event, so "csv" gives "csv_sha256" next to the export's own "sha256".
    entry.insert(event + u"_sha256"_s, sha256_hex(bytes));
    insert_rdml_choice(entry, model);
    return entry;
}

}  // namespace

void set_program_identity() {
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(QString::fromUtf16(PROGRAM_NAME));
}

QString journal_path() {
    const QString folder = program_data_folder(QString::fromUtf16(PROGRAM_NAME));
    // An empty folder is passed on as an empty path; adding the file name to it would point at the
    // root directory.
    return folder.isEmpty() ? folder : folder + u'/' + JOURNAL_FILE;
}

QJsonObject load_entry(const RunModel& model, const QString& path) {
    QJsonObject entry = entry_head(u"load"_s);
    entry.insert(u"path"_s, absolute(path));
    entry.insert(u"sha256"_s, text_or_null(model.export_sha256));
    entry.insert(u"last_error"_s, model.LAST_ERROR);
    insert_rdml_choice(entry, model);
    // "controls" and "excluded" are left out altogether when there is nothing to tell, unlike the
    // digest and the plate, which are written as null.
    if (const std::optional<RunControls> controls = run_controls(model)) {
        entry.insert(u"controls"_s, controls_json(*controls));
    }
    if (!model.excluded_data.isEmpty()) {
        QJsonArray excluded;
        for (const ExcludedData& data : model.excluded_data) {
            excluded.append(QJsonObject{{u"well"_s, data.well},
                                        {u"sample"_s, data.sample},
                                        {u"target"_s, data.target},
                                        {u"reason"_s, data.reason}});
        }
        entry.insert(u"excluded"_s, excluded);
    }
    return entry;
}

// Call it once the PDF is in place at pdf_path: the canonical path and the file identity are
// looked up on disk, and both become null if the file is not found. The digest and the journal
// head come from `pdf` instead, so those bytes must be the ones written.
QJsonObject protocol_entry(const RunModel& model, const QString& kind, const QString& pdf_path,
                           const QByteArray& pdf, const QString& operator_name,
                           const QString& date) {
    QJsonObject entry = entry_head(u"protocol"_s);
    entry.insert(u"kind"_s, kind);
    entry.insert(u"path"_s, absolute(pdf_path));
    entry.insert(u"operator"_s, operator_name);
    entry.insert(u"date"_s, date);
    entry.insert(u"sha256"_s, text_or_null(model.export_sha256));
    insert_rdml_choice(entry, model);
    // The bytes written, never the file read back: one put in its place meanwhile is not
    // the protocol released.
    entry.insert(u"pdf_sha256"_s, sha256_hex(pdf));
    // The file, by what stays the same through every spelling of its path: a protocol saved
    // again through a linked folder is the same file, not a changed one.
    const std::optional<FileIdentity> identity = file_identity(pdf_path);
    entry.insert(u"canonical_path"_s,
                 text_or_null(QFileInfo(toolkit_path(pdf_path)).canonicalFilePath()));
    entry.insert(u"file_identity"_s,
                 identity ? QJsonValue(file_identity_text(*identity)) : QJsonValue());
    // The chain head the protocol was written after, as its own metadata carries it.
    const std::optional<QString> head = protocol_xmp_field(pdf, PROTOCOL_JOURNAL_HEAD);
    entry.insert(u"journal_head"_s, head ? QJsonValue(*head) : QJsonValue());
    return entry;
}

QJsonObject print_entry(const RunModel& model, const QString& kind, const QString& printer,
                        const QString& operator_name, const QString& date) {
    QJsonObject entry = entry_head(u"print"_s);
    entry.insert(u"kind"_s, kind);
    entry.insert(u"printer"_s, printer);
    entry.insert(u"operator"_s, operator_name);
    entry.insert(u"date"_s, date);
    entry.insert(u"sha256"_s, text_or_null(model.export_sha256));
    insert_rdml_choice(entry, model);
    return entry;
}

QJsonObject csv_entry(const RunModel& model, const QString& target, const QByteArray& csv) {
    return stream_release_entry(u"csv"_s, model, target, csv);
}

QJsonObject hl7_entry(const RunModel& model, const QString& target, const QByteArray& hl7) {
    return stream_release_entry(u"hl7"_s, model, target, hl7);
}

QJsonObject lot_entry(const QString& lot) {
    QJsonObject entry = entry_head(u"lot"_s);
    entry.insert(u"lot"_s, lot);
    return entry;
}

// The numbers are stored as JSON numbers, and Qt writes one that is not finite as null.
QJsonObject limits_entry(const QString& lot, const QString& quantity, double mean, double sd) {
    QJsonObject entry = entry_head(u"limits"_s);
    entry.insert(u"lot"_s, lot);
    entry.insert(u"quantity"_s, quantity);
    entry.insert(u"mean"_s, mean);
    entry.insert(u"sd"_s, sd);
    return entry;
}

QJsonObject verification_entry(const QString& record_path, bool passed) {
    QJsonObject entry = entry_head(u"verification"_s);
    entry.insert(u"path"_s, absolute(record_path));
    // The digest is taken by reading the record from disk, so the record must be complete by now;
    // one that cannot be read gives null.
    entry.insert(u"sha256"_s, text_or_null(file_sha256(record_path)));
    entry.insert(u"passed"_s, passed);
    return entry;
}

std::optional<QString> append_journal(const QJsonObject& entry) {
    const QString path = journal_path();
    if (path.isEmpty()) {
        return u"папка данных программы не определена"_s;
    }
    // Clears what an earlier call left behind, so that the number read after a failed mkpath is
    // not a stale one.
    clear_system_error();
    if (!QDir().mkpath(QFileInfo(path).path())) {
        return save_failure_reason(last_system_error());
    }
    // Run by append_whole_line, which supplies `prev`, so the link is added to a copy and the
    // caller's entry stays unchanged. Compact JSON has no line breaks of its own and escapes those
    // inside strings, so the newline added here is the only one and a record stays on one line.
    // `entry` is captured by reference, so the function must not outlive this call.
    const auto make_line = [&entry](const QString& prev) {
        QJsonObject chained = entry;
        chained.insert(u"prev"_s, prev);
        return QJsonDocument(chained).toJson(QJsonDocument::Compact) + '\n';
    };
    // A target that is not a regular file has a reason of its own; the other failures are told by
    // their system error number.
    if (const std::optional<JournalFileFailure> failure = append_whole_line(path, make_line)) {
        return failure->not_regular ? NOT_REGULAR_FILE_REASON
                                    : save_failure_reason(failure->error_number);
    }
    return std::nullopt;
}

// An empty result means the file could not be read; a file of no bytes still has a digest.
QString file_sha256(const QString& path) {
    const std::optional<WholeFile> file = read_whole_file(path);
    return file ? sha256_hex(file->bytes) : QString();
}

QString journal_warning(const QString& reason) {
    const QString path = QDir::toNativeSeparators(journal_path());
    // Path and reason go into one arg call, which fills both places at once. With chained calls a
    // folder name containing "%2" would itself be taken for a place and receive the reason.
    return path.isEmpty() ? u"Журнал не записан: %1"_s.arg(reason)
                          : u"Журнал не записан (%1): %2"_s.arg(path, reason);
}

}  // namespace kt
