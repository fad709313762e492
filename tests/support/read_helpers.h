#pragma once
// Running the export reader over in-memory lines or a committed fixture, keeping the
// warnings it gives on the way.

#include <QFile>
#include <QStringList>
#include <vector>

#include "codes/result_codes.h"
#include "import/export_decoding.h"
#include "import/export_reader.h"
#include "model/run_model.h"
#include "support/test_support.h"

namespace kt::test {

struct ReadOutcome {
    StageResult result;
    RunModel model;
    std::vector<StageResult> warnings;

    std::vector<int> warning_codes() const {
        std::vector<int> codes;
        for (const StageResult& w : warnings) {
            codes.push_back(w.error);
        }
        return codes;
    }
};

// Views of `lines`, for the reader, which reads views into a text that outlives the call.
inline QList<QStringView> views_of(const QStringList& lines) {
    return QList<QStringView>(lines.cbegin(), lines.cend());
}

inline ReadOutcome read_lines(const QStringList& lines, QChar delimiter = u',') {
    ReadOutcome out;
    out.result = tolvane_csv_reader(
        out.model, [&out](const StageResult& w) { out.warnings.push_back(w); }, views_of(lines),
        delimiter);
    return out;
}

inline QByteArray fixture_bytes(const QString& name) {
    QFile file(fixture_path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Decodes the fixture and reads it with the delimiter its name calls for.
inline ReadOutcome read_fixture(const QString& name) {
    const std::optional<QString> text = decode_export(fixture_bytes(name));
    if (!text) {
        ReadOutcome undecodable;
        undecodable.result.error = DATAFILE_LOAD_ERROR;
        return undecodable;
    }
    return read_lines(split_export_lines(*text), delimiter_for_path(name));
}

}  // namespace kt::test
