/*
 * Unpacks calculated_data.xml from a ZIP archive into memory and walks it once as a stream,
 * gathering the normFlour points of a factGraph into one curve. The reaction number and target are
 * held until that factGraph ends, when they form the curve's key. An archive that cannot be
 * opened, an absent member and a failed read all reach the parser as empty bytes, and so give an
 * empty table.
 */
#include "archive_curves.h"

#include <minizip/unzip.h>

#include <QByteArray>
#include <QFile>
#include <QXmlStreamReader>

namespace kt::bench {

namespace {

// The bytes of the member `name` of the ZIP archive at `path` (any letter case); empty when
// there is none.
QByteArray archive_member(const QString& path, const char* name) {
    unzFile zip = unzOpen64(QFile::encodeName(path).constData());
    if (zip == nullptr) {
        return {};
    }
    QByteArray out;
    constexpr int CASE_INSENSITIVE = 2;
    if (unzLocateFile(zip, name, CASE_INSENSITIVE) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        QByteArray chunk(64 * 1024, '\0');
        int n = 0;
        while ((n = unzReadCurrentFile(zip, chunk.data(), unsigned(chunk.size()))) > 0) {
            out.append(chunk.constData(), n);
        }
        // A negative count is a read error: the bytes so far are dropped, so that a truncated
        // member is not parsed as a short one.
        if (n < 0) {
            out.clear();
        }
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    return out;
}

// Reactions count from 1: with 12 columns, 14 gives row 13 / 12 = 1 and column 13 % 12 + 1 = 2, so
// B2. The column is not zero-padded, and lookups must spell wells the same way.
QString well_of(int reaction, int columns) {
    const int row = (reaction - 1) / columns;
    const int column = (reaction - 1) % columns + 1;
    return QChar(char16_t(u'A' + row)) + QString::number(column);
}

}  // namespace

QString archive_curve_key(const QString& well, const QString& target) {
    return well + QChar(u'\0') + target;
}

QHash<QString, QList<QPointF>> archive_corrected_curves(const QString& path, int columns) {
    QHash<QString, QList<QPointF>> out;
    QXmlStreamReader xml(archive_member(path, "calculated_data.xml"));
    int reaction = 0;
    QString target;
    QList<QPointF> points;
    double cycle = 0;
    bool in_point = false;  // in a normFlour element: the only cyc and fluor read
    while (!xml.atEnd()) {
        xml.readNext();
        const QStringView name = xml.name();
        if (xml.isStartElement()) {
            if (name == u"react") {
                // A missing or non-numeric id becomes 0, which the reaction > 0 test below
                // rejects.
                reaction = xml.attributes().value(QStringLiteral("id")).toInt();
            } else if (name == u"factGraph") {
                target = xml.attributes().value(QStringLiteral("targetId")).toString();
                points.clear();
            } else if (name == u"normFlour") {
                in_point = true;
            } else if (in_point && name == u"cyc") {
                // readElementText also consumes the closing tag. The cycle is kept for the fluor
                // that follows, so cyc has to come first.
                cycle = xml.readElementText().toDouble();
            } else if (in_point && name == u"fluor") {
                points.append(QPointF(cycle, xml.readElementText().toDouble()));
            }
        } else if (xml.isEndElement() && name == u"normFlour") {
            in_point = false;
        } else if (xml.isEndElement() && name == u"factGraph" && reaction > 0 &&
                   !points.isEmpty()) {
            // A later factGraph with the same well and target replaces the earlier curve.
            out.insert(archive_curve_key(well_of(reaction, columns), target), points);
        }
    }
    // Malformed XML also ends the loop; curves completed before the error are still returned.
    return out;
}

}  // namespace kt::bench
