/*
 * Reads the reference cases and their export files from the resources compiled into the program.
 * builtin_reference_set() parses cases.json into plain structures, and each case names an export
 * that builtin_reference_export() then fetches by that name. Failures to open or parse come back
 * as an empty optional; a single missing field does not, and takes its default value.
 */
#include "verification/reference_set.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// The ":/" prefix makes QFile read from the Qt resources, not from the disk.
const QString RESOURCE_FOLDER = u":/reference/"_s;

// A value that is missing or is no array gives an empty list; an item that is no string gives an
// empty text but keeps its place.
QStringList texts(const QJsonValue& value) {
    QStringList out;
    for (const QJsonValue item : value.toArray()) {
        out.append(item.toString());
    }
    return out;
}

ReferenceProtocol protocol(const QJsonObject& object) {
    ReferenceProtocol out;
    // The presence of the key decides, not its text: an empty refusal is still a refusal and
    // differs from a protocol that was given.
    if (object.contains(u"refusal"_s)) {
        out.refusal = object[u"refusal"_s].toString();
    }
    out.lines = texts(object[u"lines"_s]);
    return out;
}

ReferenceCase reference_case(const QJsonObject& object) {
    ReferenceCase out;
    out.id = object[u"id"_s].toString();
    out.file = object[u"file"_s].toString();
    out.checks = object[u"checks"_s].toString();
    // A missing code, or one that is no whole number, reads as 0.
    out.last_error = object[u"last_error"_s].toInt();
    const QJsonObject calls = object[u"calls"_s].toObject();
    // A sample with no cells gets no entry, just as a run enters a sample only together with its
    // first cell.
    for (auto sample = calls.begin(); sample != calls.end(); ++sample) {
        const QJsonObject cells = sample.value().toObject();
        for (auto cell = cells.begin(); cell != cells.end(); ++cell) {
            out.calls[sample.key()][cell.key()] = cell.value().toString();
        }
    }
    const QJsonObject qc = object[u"qc_table"_s].toObject();
    for (auto control = qc.begin(); control != qc.end(); ++control) {
        out.qc_table[control.key()] = texts(control.value());
    }
    out.samples_pane = texts(object[u"samples_pane"_s]);
    out.qc_pane = texts(object[u"qc_pane"_s]);
    const QJsonObject protocols = object[u"protocols"_s].toObject();
    out.all_samples = protocol(protocols[u"all"_s].toObject());
    out.by_sample = protocol(protocols[u"by_sample"_s].toObject());
    return out;
}

}  // namespace

std::optional<ReferenceSet> builtin_reference_set() {
    QFile file(RESOURCE_FOLDER + u"cases.json"_s);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    // Valid JSON can also be an array at the top, which would have no fields to read.
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        return std::nullopt;
    }
    const QJsonObject root = doc.object();
    ReferenceSet set{.operator_name = root[u"operator"_s].toString(),
                     .date = root[u"date"_s].toString(),
                     .cases = {}};
    for (const QJsonValue item : root[u"cases"_s].toArray()) {
        set.cases.append(reference_case(item.toObject()));
    }
    // A description without cases is treated like an unreadable one, so a returned set holds at
    // least one case.
    if (set.cases.isEmpty()) {
        return std::nullopt;
    }
    return set;
}

std::optional<QByteArray> builtin_reference_export(const QString& file) {
    // Names must be those of files directly in the folder: an empty name would address the folder
    // itself, and a slash could lead out of it.
    if (file.isEmpty() || file.contains(u'/')) {
        return std::nullopt;
    }
    QFile resource(RESOURCE_FOLDER + file);
    if (!resource.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return resource.readAll();
}

}  // namespace kt
