/*
 * Turns text exports into RDML files, so that one plate can be read in both formats. export_rows()
 * takes the rows with the program's own decoder and header scan, rdml_xml() writes them as a
 * document with computed curves, and the zip functions pack it; rdml_from_export() runs the whole
 * chain. channel_runs() reshapes a run before it is written, and with_excl() edits the finished
 * XML. Reading and packing report failure by an empty result.
 */
#include "support/rdml_fixture.h"

#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <QFile>
#include <QHash>
#include <QTemporaryFile>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>

#include "import/cq_value.h"
#include "import/export_decoding.h"
#include "import/export_header.h"
#include "model/run_model.h"
#include "support/test_support.h"

using namespace Qt::StringLiterals;

namespace kt::test {

namespace {

// The length of every curve, and also the Cq that stands for "Undetermined" in RDML 1.0 documents.
constexpr int CYCLES = 40;

// Numbers the wells row by row from 1: with 12 columns, A1 is 1, A12 is 12 and B3 is 1 * 12 + 3 =
// 15. A name that does not fit, such as A13 on 12 columns, gives "0". The row letter is checked
// only against A to Z, not against the rows of the plate.
QString react_id(const QString& well, int columns) {
    const QString id = well.toUpper();
    if (id.size() < 2 || id[0] < u'A' || id[0] > u'Z') {
        return u"0"_s;
    }
    bool ok = false;
    const int column = id.mid(1).toInt(&ok);
    if (!ok || column < 1 || column > columns) {
        return u"0"_s;
    }
    return QString::number((id[0].unicode() - u'A') * columns + column);
}

// Empty both for an unreadable cell and for a readable one without a Cq; a caller that must tell
// them apart asks read_cq() again.
std::optional<double> cq_of(const QString& text) {
    const std::optional<double> cq = read_cq(text);
    return cq && *cq != NO_CQ ? cq : std::nullopt;
}

}  // namespace

QList<FixtureRow> export_rows(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const std::optional<QString> text = decode_export(file.readAll());
    if (!text) {
        return {};
    }
    const QChar delimiter = delimiter_for_path(path);
    // The lines are views into `text`, which must therefore outlive them.
    const QList<QStringView> lines = split_export_line_views(*text, delimiter, MIN_HEADER_FIELDS);
    // Needed only as an argument of the header scan; what the scan puts into it is dropped.
    RunModel model;
    const ExportHeader header = scan_export_header(model, lines, delimiter);
    QList<FixtureRow> rows;
    if (!header.found()) {
        return rows;
    }
    const ColumnPositions& at = header.data_fields_position_dict;
    for (qsizetype i = header.header_line + 1; i < lines.size(); ++i) {
        const QList<QStringView> fields = lines[i].split(delimiter);
        // A line with another number of fields than the header is no data row. Skipping it also
        // keeps the positions taken from the header within `fields`.
        if (fields.size() != header.HOW_MUCH_FIELDS) {
            continue;
        }
        // toString() makes a copy, so the rows stay valid after the decoded text is gone.
        const auto cell = [&](ExportColumn c) { return fields[at[c]].trimmed().toString(); };
        rows.append({cell(COLUMN_ID), cell(COLUMN_SAMPLE), cell(COLUMN_TARGET), cell(COLUMN_DYE),
                     cell(COLUMN_CQ)});
    }
    return rows;
}

double fixture_fluorescence(double cycle, std::optional<double> cq) {
    // A ripple of at most 2 around 100 in place of a flat line, computed from the cycle, so each
    // build of the fixture gives the same values.
    const double baseline = 100.0 + 2.0 * std::sin(cycle);
    if (!cq) {
        return baseline;
    }
    // A logistic curve whose rise passes 10 % of its plateau near the Cq.
    constexpr double plateau = 5000.0;
    // The middle of the rise lies 3.5 cycles after the Cq. At the Cq itself the share of the
    // plateau is 1 / (1 + exp(3.5 / 1.6)), about 0.101, or some 504 of 5000 above the baseline.
    constexpr double slope = 1.6;
    return baseline + plateau / (1.0 + std::exp(-(cycle - (*cq + 3.5)) / slope));
}

QByteArray rdml_xml(const QList<FixtureRun>& runs, const QString& version) {
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDefaultNamespace(u"http://www.rdml.org"_s);
    xml.writeStartElement(u"rdml"_s);
    xml.writeAttribute(u"version"_s, version);
    xml.writeTextElement(u"dateMade"_s, u"2026-12-16T04:00:00"_s);

    // A first pass over all the runs collects the dyes, targets and samples, because they are
    // declared once each, ahead of the experiments that refer to them by id. The lists keep the
    // order of first appearance.
    QStringList dyes;
    QList<std::pair<QString, QString>> targets;  // name, dye
    QStringList samples;
    for (const FixtureRun& run : runs) {
        for (const FixtureRow& row : run.rows) {
            if (!dyes.contains(row.dye)) {
                dyes.append(row.dye);
            }
            // A target met again with another dye keeps the dye of its first row.
            if (std::none_of(targets.begin(), targets.end(),
                             [&](const auto& t) { return t.first == row.target; })) {
                targets.append({row.target, row.dye});
            }
            // A row without a sample declares none, and a reaction whose first row has none gets
            // no sample element either.
            if (!row.sample.isEmpty() && !samples.contains(row.sample)) {
                samples.append(row.sample);
            }
        }
    }
    for (const QString& dye : dyes) {
        xml.writeStartElement(u"dye"_s);
        xml.writeAttribute(u"id"_s, dye);
        xml.writeEndElement();
    }
    for (const QString& sample : samples) {
        xml.writeStartElement(u"sample"_s);
        xml.writeAttribute(u"id"_s, sample);
        xml.writeTextElement(u"type"_s, u"unkn"_s);
        xml.writeEndElement();
    }
    for (const auto& [name, dye] : targets) {
        xml.writeStartElement(u"target"_s);
        xml.writeAttribute(u"id"_s, name);
        xml.writeTextElement(u"type"_s, u"toi"_s);
        xml.writeStartElement(u"dyeId"_s);
        xml.writeAttribute(u"id"_s, dye);
        xml.writeEndElement();
        xml.writeEndElement();
    }
    QString experiment;
    for (const FixtureRun& run : runs) {
        // An experiment stays open while the following runs name the same one, so its runs must
        // stand next to each other: A, A, B gives two elements, but A, B, A gives three, two of
        // them with the same id.
        if (run.experiment != experiment) {
            if (!experiment.isEmpty()) {
                xml.writeEndElement();
            }
            experiment = run.experiment;
            xml.writeStartElement(u"experiment"_s);
            xml.writeAttribute(u"id"_s, experiment);
        }
        xml.writeStartElement(u"run"_s);
        xml.writeAttribute(u"id"_s, run.run);
        if (!run.date.isEmpty()) {
            xml.writeTextElement(u"runDate"_s, run.date);
        }
        // RDML 1.0 has the plate format as plain text, later versions as an element with rows and
        // columns.
        if (run.rdml10) {
            xml.writeTextElement(u"pcrFormat"_s, u"free format"_s);
        } else {
            xml.writeStartElement(u"pcrFormat"_s);
            xml.writeTextElement(u"rows"_s, QString::number(run.rows_format));
            xml.writeTextElement(u"columns"_s, QString::number(run.columns_format));
            xml.writeTextElement(u"rowLabel"_s, u"ABC"_s);
            xml.writeTextElement(u"columnLabel"_s, u"123"_s);
            xml.writeEndElement();
        }

        // Reactions in the order of each well's first row; a well's sample from that row.
        QStringList wells;
        // A hash has no useful order, so `wells` keeps it. The pointers go into run.rows, which
        // does not change while they are in use.
        QHash<QString, QList<const FixtureRow*>> by_well;
        for (const FixtureRow& row : run.rows) {
            if (!by_well.contains(row.well)) {
                wells.append(row.well);
            }
            by_well[row.well].append(&row);
        }
        for (const QString& well : wells) {
            const QList<const FixtureRow*>& rows = by_well[well];
            xml.writeStartElement(u"react"_s);
            const QString id = react_id(well, run.columns_format);
            // RDML 1.0 names a reaction by its plate position.
            xml.writeAttribute(u"id"_s, run.rdml10 && id != u"0"_s ? well.toUpper() : id);
            if (!rows.first()->sample.isEmpty()) {
                xml.writeStartElement(u"sample"_s);
                xml.writeAttribute(u"id"_s, rows.first()->sample);
                xml.writeEndElement();
            }
            for (const FixtureRow* row : rows) {
                xml.writeStartElement(u"data"_s);
                xml.writeStartElement(u"tar"_s);
                xml.writeAttribute(u"id"_s, row->target);
                xml.writeEndElement();
                // Three outcomes for the cell: a number is written with a decimal point, so "25,3"
                // becomes 25.3; a readable cell without a Cq gets no element, except in RDML 1.0
                // with curves; an unreadable cell is copied as it is.
                const std::optional<double> cq = cq_of(row->cq);
                if (cq) {
                    xml.writeTextElement(u"cq"_s, QString(row->cq).replace(u',', u'.'));
                } else if (run.rdml10 && run.curves && read_cq(row->cq)) {
                    // "Undetermined" as RDML 1.0 writers put it: the last cycle of the curve.
                    xml.writeTextElement(u"cq"_s, QString::number(CYCLES) + u".0"_s);
                } else if (!read_cq(row->cq)) {
                    xml.writeTextElement(u"cq"_s, row->cq);  // unreadable: kept as it is
                }
                if (run.curves) {
                    // Without a Cq the curve is the baseline alone, so a reaction that did not
                    // amplify still has all its points.
                    for (int cycle = 1; cycle <= CYCLES; ++cycle) {
                        xml.writeStartElement(u"adp"_s);
                        xml.writeTextElement(u"cyc"_s, QString::number(cycle));
                        xml.writeTextElement(
                            u"fluor"_s, QString::number(fixture_fluorescence(cycle, cq), 'f', 3));
                        xml.writeEndElement();
                    }
                }
                if (run.threshold) {  // after the points, as the schema orders them
                    xml.writeTextElement(u"quantFluor"_s, QString::number(*run.threshold));
                }
                xml.writeEndElement();
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    // The loop closes an experiment only when the next one begins, so the last one is still open
    // here.
    if (!experiment.isEmpty()) {
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

QByteArray rdml_zip(const QByteArray& xml, const QString& entry) {
    return rdml_zip_members({{entry, xml}});
}

QByteArray rdml_zip_members(const QList<std::pair<QString, QByteArray>>& members) {
    // minizip writes to a path, so the archive goes through a temporary file, which is removed
    // when `file` is destroyed.
    QTemporaryFile file;
    if (!file.open()) {
        return {};
    }
    const QByteArray path = QFile::encodeName(file.fileName());
    zipFile zip = zipOpen64(path.constData(), APPEND_STATUS_CREATE);
    if (zip == nullptr) {
        return {};
    }
    for (const auto& [name, bytes] : members) {
        zip_fileinfo info{};
        // The steps are chained by ||, so the first failure skips the rest of this member; the
        // archive is then closed to free its handle, and nothing is returned.
        if (zipOpenNewFileInZip64(zip, name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0,
                                  nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1) != ZIP_OK ||
            zipWriteInFileInZip(zip, bytes.constData(), unsigned(bytes.size())) != ZIP_OK ||
            zipCloseFileInZip(zip) != ZIP_OK) {
            zipClose(zip, nullptr);
            return {};
        }
    }
    // Closing writes the central directory, without which the archive is incomplete, so the bytes
    // are read only after it. Nothing has been read through `file` yet, so readAll() starts at the
    // first byte.
    if (zipClose(zip, nullptr) != ZIP_OK) {
        return {};
    }
    return file.readAll();
}

// Splits a run into one run per dye: rows on FAM and VIC of a run "R" go to "R_FAM" and "R_VIC".
// The dye is put in upper case, so "fam" and "FAM" share a run. The order follows each dye's first
// row.
QList<FixtureRun> channel_runs(const FixtureRun& run) {
    QList<FixtureRun> out;
    for (const FixtureRow& row : run.rows) {
        const QString name = run.run + u'_' + row.dye.toUpper();
        auto it = std::find_if(out.begin(), out.end(),
                               [&](const FixtureRun& r) { return r.run == name; });
        if (it == out.end()) {
            // Copied whole to keep the date, plate format and other settings, then emptied of
            // rows.
            FixtureRun channel = run;
            channel.run = name;
            channel.rows.clear();
            out.append(channel);
            // The append may move the list's storage, so the iterator is taken anew.
            it = out.end() - 1;
        }
        it->rows.append(row);
    }
    return out;
}

// Puts four bytes ahead of the first member, so the file does not begin with the usual PK\x03\x04
// of a zip.
QByteArray cfx_archive(const QByteArray& xml, const QString& experiment) {
    return "PK\x07\x08" + rdml_zip(xml, experiment + u".xml"_s);
}

QString rdml_from_export(const QTemporaryDir& dir, const QString& text_path, const QString& name,
                         bool zip, bool curves, std::optional<double> threshold) {
    FixtureRun run;
    // An export that cannot be read gives no rows, and so a document whose run has no reactions.
    run.rows = export_rows(text_path);
    run.curves = curves;
    run.threshold = threshold;
    const QByteArray xml = rdml_xml({run});
    return write_file(dir, name, zip ? rdml_zip(xml) : xml);
}

// Finds the place by plain text search, so it relies on the exact way rdml_xml() spells its tags.
// `react_id` is the id as written: a number, or a position such as B3 in RDML 1.0. The target must
// belong to that reaction, since the search runs on into the following ones.
QByteArray with_excl(QByteArray xml, const QByteArray& react_id, const QByteArray& target,
                     const QByteArray& excl) {
    const qsizetype react_at = xml.indexOf(R"(<react id=")" + react_id + R"(">)");
    const qsizetype tar_at = xml.indexOf(R"(<tar id=")" + target + R"("/>)", react_at);
    const qsizetype end = xml.indexOf("</data>", tar_at);
    EXPECT_TRUE(react_at >= 0 && tar_at >= 0 && end >= 0) << react_id.data() << target.data();
    // Inserted just before the closing tag, so `excl` follows the target, the Cq and any curve
    // points.
    return xml.insert(end, excl);
}

}  // namespace kt::test
