#include "results/journal.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QStandardPaths>

#include "version/version.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

const QString PROGRAM_NAME = u"Kestrin Tolvane"_s;
const QString JOURNAL_FILE = u"journal.jsonl"_s;

QJsonValue text_or_null(const QString& text) {
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

QJsonObject entry_head(const QString& event) {
    return {{u"event"_s, event},
            {u"time"_s, QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)}};
}

QString absolute(const QString& path) {
    return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
}

}  // namespace

void set_program_identity() {
    QCoreApplication::setOrganizationName(PROGRAM_NAME);
    QCoreApplication::setApplicationName(PROGRAM_NAME);
}

QString journal_path() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return folder.isEmpty() ? folder : folder + u'/' + JOURNAL_FILE;
}

QJsonObject load_entry(const RunModel& model, const QString& path) {
    QJsonObject entry = entry_head(u"load"_s);
    entry.insert(u"path"_s, absolute(path));
    entry.insert(u"sha256"_s, text_or_null(model.export_sha256));
    entry.insert(u"last_error"_s, model.LAST_ERROR);
    entry.insert(u"version"_s, QString::fromUtf16(PROGRAM_VERSION));
    return entry;
}

QJsonObject protocol_entry(const RunModel& model, const QString& kind, const QString& pdf_path,
                           const QString& operator_name, const QString& date) {
    QJsonObject entry = entry_head(u"protocol"_s);
    entry.insert(u"kind"_s, kind);
    entry.insert(u"path"_s, absolute(pdf_path));
    entry.insert(u"operator"_s, operator_name);
    entry.insert(u"date"_s, date);
    entry.insert(u"sha256"_s, text_or_null(model.export_sha256));
    entry.insert(u"pdf_sha256"_s, text_or_null(file_sha256(pdf_path)));
    entry.insert(u"version"_s, QString::fromUtf16(PROGRAM_VERSION));
    return entry;
}

std::optional<QString> append_journal(const QJsonObject& entry) {
    const QString path = journal_path();
    if (path.isEmpty()) {
        return u"no data folder"_s;
    }
    const QString folder = QFileInfo(path).path();
    if (!QDir().mkpath(folder)) {
        return u"cannot create %1"_s.arg(folder);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        return file.errorString();
    }
    // One write per line, so that the window and the tool appending at once never mix lines.
    const QByteArray line = QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n';
    if (file.write(line) != line.size()) {
        return file.errorString();
    }
    return std::nullopt;
}

QString file_sha256(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file)) {
        return {};
    }
    return QString::fromLatin1(hash.result().toHex());
}

QString journal_warning(const QString& reason) {
    const QString path = journal_path();
    return path.isEmpty() ? u"Журнал не записан: %1"_s.arg(reason)
                          : u"Журнал не записан (%1): %2"_s.arg(path, reason);
}

}  // namespace kt
