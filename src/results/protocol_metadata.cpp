/*
 * Writes a run's calls as compact JSON text and reads a named "kt:" element back out of a PDF's
 * bytes. The reading side searches the raw bytes without parsing the PDF, so it finds an element
 * only where its tags stand uncompressed.
 */
#include "results/protocol_metadata.h"

#include <QByteArrayMatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>

#include "results/result_table.h"

using namespace Qt::StringLiterals;

namespace kt {

QString protocol_calls_json(const RunModel& model) {
    const ResultTable table = result_table(model);
    QJsonArray targets;
    for (const ResultColumn& column : table.columns) {
        targets.append(column.key);
    }
    QJsonArray rows;
    for (const ResultRow& row : table.rows) {
        // The sample's name comes first, so the cell for targets[i] is at index i + 1 of its row.
        QJsonArray cells{row.sample};
        for (const QString& cell : row.cells) {
            cells.append(cell);
        }
        rows.append(cells);
    }
    const QJsonObject calls{{u"targets"_s, targets}, {u"rows"_s, rows}};
    // JSON escapes the control characters; the two that XML cannot hold are escaped too.
    QString text = QString::fromUtf8(QJsonDocument(calls).toJson(QJsonDocument::Compact));
    // Done on the finished text: in JSON these characters can occur only inside strings, where the
    // escape parses back to the same character.
    text.replace(u'\uFFFE', u"\\ufffe"_s).replace(u'\uFFFF', u"\\uffff"_s);
    return text;
}

std::optional<QString> protocol_xmp_field(const QByteArray& pdf, const QString& name) {
    const QByteArray open = "<kt:" + name.toLatin1() + '>';
    const QByteArray close = "</kt:" + name.toLatin1() + '>';
    // When the element occurs more than once, the one nearest the end of the file is read.
    const qsizetype start = pdf.lastIndexOf(open);
    if (start < 0) {
        return std::nullopt;
    }
    const qsizetype from = start + open.size();
    const qsizetype end = pdf.indexOf(close, from);
    if (end < 0) {
        return std::nullopt;
    }
    // The text alone, inside an element of its own, read back as XML: entities undone.
    QXmlStreamReader xml("<v>" + pdf.mid(from, end - from) + "</v>");
    xml.readNextStartElement();
    const QString text = xml.readElementText();
    // A child element is an error to readElementText by default, so nested markup gives nothing,
    // as malformed text does; an empty element gives an empty string.
    if (xml.hasError()) {
        return std::nullopt;
    }
    return text;
}

}  // namespace kt
