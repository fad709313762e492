#include "import/rdml_document.h"

#include <QBuffer>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

#include "codes/result_codes.h"
#include "import/cq_value.h"
#include "import/rdml_markup.h"
#include "model/plate_position.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// Longer than any instrument's name for its background method: a hostile file's text is cut.
constexpr qsizetype MAX_BACKGROUND_TEXT = 256;

// A plate without a format (RDML 1.0 allows it) is read as 96 wells, 8 rows of 12.
constexpr int DEFAULT_ROWS = 8;
constexpr int DEFAULT_COLUMNS = 12;

// More than any date and time as XML writes them; the rest of a longer text is not shown.
constexpr qsizetype MAX_RUN_DATE = 64;

// The run being walked.
struct RunBeingRead {
    RdmlRunId id;
    bool take = false;          // its reactions become rows
    bool format_given = false;  // rows and columns were read
    bool reacts_seen = false;   // a plate format after a reaction comes too late
    QSet<QString> wells;        // wells of its reactions so far
    QString background;         // how its curves' background was determined, as written
};

struct DocumentReader {
    QXmlStreamReader xml;
    const RdmlChoice* choice = nullptr;   // none: only the run list is wanted
    bool take_all = false;                // every run's reactions become rows
    bool any_plate = false;               // reactions beyond a 96-well plate are read too
    QHash<QString, QString> target_dyes;  // target id -> dye id; the first definition counts
    QList<RdmlRunId> runs;
    RdmlRunId current;       // ids of the run being walked
    QSet<QString> run_keys;  // experiment and run ids of every run so far
    bool broken = false;     // a reference or a number that makes the file unreadable
    std::optional<StageResult> stop;
    QList<RdmlRow> rows;
    QList<ExcludedData> excluded;
    QHash<QString, QString> well_samples;  // the sample of each well read, over all channels
    QSet<QString> well_keys;               // well and target, well and channel, as read
    QHash<QString, QString> pool;          // ids repeat on every reaction: one copy of each

    QString shared(const QString& text) {
        auto it = pool.constFind(text);
        if (it == pool.cend()) {
            it = pool.insert(text, text);
        }
        return *it;
    }

    // Ends the walk: the file is not readable RDML.
    void fail() {
        broken = true;
        xml.raiseError();
    }

    // Ends the walk with a code of the row checks, naming `well`.
    void stop_at(int code, const QString& well) {
        stop = StageResult{.error = code, .value = well};
        xml.raiseError();
    }
};

// Elements of the RDML namespace; files that leave children unqualified are read too.
bool is(const QXmlStreamReader& xml, QStringView name) {
    return xml.name() == name &&
           (xml.namespaceUri().isEmpty() || xml.namespaceUri() == RDML_NAMESPACE);
}

QString id_of(const QXmlStreamReader& xml) {
    return xml.attributes().value(u"id"_s).trimmed().toString();
}

QString text_of(QXmlStreamReader& xml) {
    return xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
}

std::optional<double> number_of(QXmlStreamReader& xml) {
    const QString text = text_of(xml);
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// The text of the current element when it holds nothing but characters; absent when it
// holds an element, a comment, a processing instruction or an entity of its own. Reads
// to the element's end either way.
std::optional<QString> plain_text_of(QXmlStreamReader& xml) {
    QString text;
    bool plain = true;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
            case QXmlStreamReader::Characters:
                if (depth == 1) {
                    text += xml.text();
                }
                break;
            case QXmlStreamReader::StartElement:
                ++depth;
                plain = false;
                break;
            case QXmlStreamReader::EndElement:
                --depth;
                break;
            case QXmlStreamReader::Invalid:
                return std::nullopt;
            default:
                plain = false;
                break;
        }
    }
    return plain ? std::optional<QString>(text.trimmed()) : std::nullopt;
}

// The Cq of a cq element: a plain decimal number, as XML writes a double (no decimal
// comma, no word). Absent for anything else.
std::optional<double> plain_cq(const std::optional<QString>& text) {
    if (!text || text->isEmpty() || text->contains(u',')) {
        return std::nullopt;
    }
    const QChar first = text->front();
    if (!(first.isDigit() || first == u'+' || first == u'-' || first == u'.')) {
        return std::nullopt;
    }
    return read_cq(*text);
}

void read_target(DocumentReader& r) {
    const QString id = r.shared(id_of(r.xml));
    QString dye;
    while (r.xml.readNextStartElement()) {
        if (is(r.xml, u"dyeId") && dye.isEmpty()) {
            dye = id_of(r.xml);
            if (dye.isEmpty()) {
                dye = text_of(r.xml);  // an id written as text
            } else {
                r.xml.skipCurrentElement();
            }
        } else {
            r.xml.skipCurrentElement();
        }
    }
    if (!r.target_dyes.contains(id)) {
        r.target_dyes.insert(id, r.shared(dye));
    }
}

void read_pcr_format(DocumentReader& r, RunBeingRead& run) {
    if (run.reacts_seen) {
        r.fail();
        return;
    }
    bool rows_read = false;
    bool columns_read = false;
    while (r.xml.readNextStartElement()) {
        if (is(r.xml, u"rows") || is(r.xml, u"columns")) {
            const bool rows = is(r.xml, u"rows");
            bool ok = false;
            const int n = text_of(r.xml).toInt(&ok);
            if (!ok || n <= 0) {
                r.fail();
                return;
            }
            (rows ? run.id.rows : run.id.columns) = n;
            (rows ? rows_read : columns_read) = true;
        } else {
            r.xml.skipCurrentElement();
        }
    }
    // RDML 1.0 writes the format as free text ("free format"): the plate is then 8 x 12.
    run.format_given = rows_read && columns_read;
}

void read_adp(DocumentReader& r, QList<QPointF>& points) {
    std::optional<double> cycle;
    std::optional<double> fluor;
    while (r.xml.readNextStartElement()) {
        if (is(r.xml, u"cyc")) {
            cycle = number_of(r.xml);
        } else if (is(r.xml, u"fluor")) {
            fluor = number_of(r.xml);
        } else {
            r.xml.skipCurrentElement();
        }
    }
    // A point without two finite numbers cannot be drawn; the analysis does not need it.
    if (cycle && fluor && std::isfinite(*cycle) && std::isfinite(*fluor)) {
        points.append(QPointF(*cycle, *fluor));
    }
}

// One data element as read, before it is checked.
struct DataRead {
    QString target;
    bool has_target = false;
    std::optional<QString> cq_text;  // the cq element's text; absent when not plain text
    bool has_cq = false;
    std::optional<double> threshold;
    std::optional<QString> excluded;  // the reason, when an excl element keeps the data out
    QList<QPointF> points;
};

// The most of a reason for an exclusion that is kept: a sentence, never a file's worth.
constexpr qsizetype MAX_EXCLUSION_REASON = 200;

// What an excl element says: "false" or "0" (a known fault of real files) keep the data in;
// anything else, the empty text included, keeps them out for the reason it gives.
std::optional<QString> exclusion_of(const QString& text) {
    if (text.compare(u"false"_s, Qt::CaseInsensitive) == 0 || text == u"0"_s) {
        return std::nullopt;
    }
    if (text.size() > MAX_EXCLUSION_REASON) {
        return text.left(MAX_EXCLUSION_REASON) + u'\u2026';
    }
    return text;
}

void read_data_children(DocumentReader& r, DataRead& d, bool take) {
    while (r.xml.readNextStartElement()) {
        if (is(r.xml, u"tar") && !d.has_target) {
            d.target = r.shared(id_of(r.xml));
            d.has_target = true;
            r.xml.skipCurrentElement();
        } else if (!take) {
            r.xml.skipCurrentElement();
        } else if (is(r.xml, u"cq")) {
            d.cq_text = plain_text_of(r.xml);
            if (d.has_cq) {
                d.cq_text.reset();  // two Cq values of one data element: neither is the Cq
            }
            d.has_cq = true;
        } else if (is(r.xml, u"quantFluor")) {
            const std::optional<double> value = number_of(r.xml);
            if (value && std::isfinite(*value)) {
                d.threshold = value;
            }
        } else if (is(r.xml, u"excl")) {
            const std::optional<QString> reason = exclusion_of(text_of(r.xml));
            if (!d.excluded) {
                d.excluded = reason;
            }
        } else if (is(r.xml, u"adp")) {
            read_adp(r, d.points);
        } else {
            r.xml.skipCurrentElement();
        }
    }
}

// The Cq text for the row checks: empty when there is no Cq. A negative Cq is how the
// standard writes "none"; a Cq equal to the last cycle of the curve is how some instruments
// write "undetermined" (no real Cq falls exactly on the last cycle read).
QString cq_for_row(double cq, const QString& text, const QList<QPointF>& points) {
    if (cq < 0) {
        return {};
    }
    if (!points.isEmpty()) {
        const auto last = std::max_element(points.cbegin(), points.cend(),
                                           [](auto a, auto b) { return a.x() < b.x(); });
        if (last->x() == cq) {
            return {};
        }
    }
    return text;
}

QString well_key(const QString& well, QStringView what) {
    // XML text never holds a NUL: the two parts cannot run into each other.
    return well + QChar(u'\0') + what.toString();
}

void read_data(DocumentReader& r, RunBeingRead& run, const QString& well, const QString& sample) {
    DataRead d;
    read_data_children(r, d, run.take);
    if (r.broken || r.stop || r.xml.hasError()) {
        return;
    }
    const auto dye = r.target_dyes.constFind(d.target);
    // A data element without a target, one naming a target that no target element before
    // it defines, or a target without a dye: the row has no channel.
    if (!d.has_target || dye == r.target_dyes.cend() || dye->isEmpty()) {
        r.fail();
        return;
    }
    if (!run.id.dyes.contains(*dye)) {
        run.id.dyes.append(*dye);
    }
    if (run.id.targets.size() < RDML_MAX_LISTED_TARGETS && !run.id.targets.contains(d.target)) {
        run.id.targets.append(d.target);
    }
    if (!run.take) {
        return;
    }
    const QString channel = dye->toUpper();
    if (r.well_keys.contains(well_key(well, d.target)) ||
        ((channel == u"FAM"_s || channel == u"VIC"_s) &&
         r.well_keys.contains(well_key(well, channel)))) {
        r.stop_at(WRONG_WELL_ID_READ_ERROR, well);
        return;
    }
    r.well_keys.insert(well_key(well, d.target));
    r.well_keys.insert(well_key(well, channel));
    const auto known = r.well_samples.constFind(well);
    if (known == r.well_samples.cend()) {
        r.well_samples.insert(well, sample);
    } else if (*known != sample) {
        r.stop_at(WRONG_WELL_ID_READ_ERROR, well);
        return;
    }
    if (d.excluded) {
        // Only the two channels that the analysis reads can lose it anything.
        if (channel == u"FAM"_s || channel == u"VIC"_s) {
            r.excluded.append(
                {.well = well, .sample = sample, .target = d.target, .reason = *d.excluded});
        }
        return;
    }
    QString cq;
    if (d.has_cq) {
        const std::optional<double> value = plain_cq(d.cq_text);
        if (!value) {
            r.stop_at(WRONG_CQ_READED_ERROR, well);
            return;
        }
        cq = cq_for_row(*value, *d.cq_text, d.points);
    }
    r.rows.append(RdmlRow{.well = well,
                          .sample = sample,
                          .target = d.target,
                          .dye = *dye,
                          .cq = cq,
                          .threshold = d.threshold,
                          .points = std::move(d.points),
                          .background = run.background});
}

void read_react(DocumentReader& r, RunBeingRead& run) {
    run.reacts_seen = true;
    ++run.id.reactions;
    QString well;
    if (run.take) {
        const bool positions =
            !run.format_given || (run.id.rows == DEFAULT_ROWS && run.id.columns == DEFAULT_COLUMNS);
        well = r.shared(rdml_well_id(id_of(r.xml), run.id.rows, run.id.columns, positions));
        // A reaction beyond the plate, or a second reaction of one well, stops the read.
        const bool placed = r.any_plate ? !well.startsWith(u'#') : plate_position(well).has_value();
        if (!placed || run.wells.contains(well)) {
            r.stop_at(WRONG_WELL_ID_READ_ERROR, well);
            return;
        }
        run.wells.insert(well);
    }
    QString sample;
    bool sample_seen = false;
    while (r.xml.readNextStartElement()) {
        if (is(r.xml, u"sample") && run.take) {
            // A reaction holds one sample: a second one would leave it to chance which
            // patient the well's calls belong to.
            if (sample_seen) {
                r.stop_at(WRONG_WELL_ID_READ_ERROR, well);
                return;
            }
            sample_seen = true;
            sample = r.shared(id_of(r.xml));
            r.xml.skipCurrentElement();
        } else if (is(r.xml, u"data")) {
            read_data(r, run, well, sample);
        } else {
            r.xml.skipCurrentElement();
        }
    }
}

QString run_key(const RdmlRunId& id) {
    return id.experiment + QChar(u'\0') + id.run;
}

void read_run(DocumentReader& r, const QString& experiment) {
    RunBeingRead run;
    run.id.experiment = experiment;
    run.id.run = id_of(r.xml);
    // Ids are unique in a file: a second run of the same ids would make a choice ambiguous.
    if (r.runs.size() >= RDML_MAX_RUNS || r.run_keys.contains(run_key(run.id))) {
        r.fail();
        return;
    }
    r.run_keys.insert(run_key(run.id));
    r.current = run.id;
    run.take = r.take_all || (r.choice && r.choice->runs.contains(r.runs.size()));
    while (r.xml.readNextStartElement()) {
        if (is(r.xml, u"pcrFormat")) {
            read_pcr_format(r, run);
        } else if (is(r.xml, u"runDate") && run.id.date.isEmpty()) {
            run.id.date = text_of(r.xml).left(MAX_RUN_DATE);
        } else if (is(r.xml, u"backgroundDeterminationMethod")) {
            run.background = r.shared(text_of(r.xml).left(MAX_BACKGROUND_TEXT));
        } else if (is(r.xml, u"react")) {
            read_react(r, run);
        } else {
            r.xml.skipCurrentElement();
        }
    }
    if (r.stop || r.broken) {
        return;  // the run where the walk ended is `current`
    }
    std::sort(run.id.dyes.begin(), run.id.dyes.end());
    r.runs.append(std::move(run.id));
}

void read_experiment(DocumentReader& r) {
    const QString experiment = id_of(r.xml);
    while (r.xml.readNextStartElement()) {
        if (is(r.xml, u"run")) {
            read_run(r, experiment);
        } else {
            r.xml.skipCurrentElement();
        }
    }
}

// Walks the whole document (or up to the point where it stops).
bool walk_document(DocumentReader& r, const QByteArray& xml) {
    if (!rdml_markup_acceptable(xml)) {
        return false;
    }
    // Read through a device, the reader decodes the document a block at a time; given the
    // bytes at once, it would hold all of them decoded (twice their size) besides.
    QBuffer device;
    device.setData(xml);
    if (!device.open(QIODevice::ReadOnly)) {
        return false;
    }
    r.xml.setDevice(&device);
    // The prolog: a document type declaration is refused, whatever it declares.
    while (!r.xml.atEnd() && r.xml.readNext() != QXmlStreamReader::StartElement) {
        if (r.xml.tokenType() == QXmlStreamReader::DTD ||
            r.xml.tokenType() == QXmlStreamReader::EntityReference) {
            return false;
        }
    }
    if (!r.xml.isStartElement() || r.xml.name() != u"rdml" ||
        r.xml.namespaceUri() != RDML_NAMESPACE) {
        return false;
    }
    while (r.xml.readNextStartElement()) {
        if (is(r.xml, u"target")) {
            read_target(r);
        } else if (is(r.xml, u"experiment")) {
            read_experiment(r);
        } else {
            r.xml.skipCurrentElement();
        }
    }
    // Whatever follows the root must still be well-formed.
    while (!r.xml.atEnd()) {
        r.xml.readNext();
    }
    return !r.xml.hasError() && !r.broken;
}

}  // namespace

QString rdml_well_id(const QString& react_id, int rows, int columns, bool positions) {
    const QString id = react_id.trimmed();
    if (positions) {
        // "a01" and "A1" name one well: the canonical "A1".
        if (const std::optional<PlatePosition> at = plate_position(id)) {
            return plate_position_text(at->row, at->column);
        }
    }
    bool ok = false;
    const qint64 n = id.toLongLong(&ok);
    if (!ok || n < 1 || rows < 1 || columns < 1 || n > qint64(rows) * columns) {
        return u'#' + react_id;
    }
    return plate_position_text((n - 1) / columns, (n - 1) % columns);
}

std::optional<QList<RdmlRunId>> list_rdml_runs(const QByteArray& xml) {
    DocumentReader r;
    if (!walk_document(r, xml)) {
        return std::nullopt;
    }
    return r.runs;
}

namespace {

RdmlContent read_choice(const QByteArray& xml, const RdmlChoice& choice,
                        const QList<RdmlRunId>& expected, bool any_plate) {
    DocumentReader r;
    r.choice = &choice;
    r.any_plate = any_plate;
    const bool walked = walk_document(r, xml);
    RdmlContent out;
    // The file must still hold the runs the choice was made from: all of them, or those
    // up to the run where the read stopped.
    const qsizetype at = r.runs.size();
    if (r.stop && !r.broken && at < expected.size() && r.runs == expected.mid(0, at) &&
        run_key(r.current) == run_key(expected[at])) {
        out.status = RdmlStatus::stopped;
        out.stop = *r.stop;
        return out;
    }
    if (!walked || r.runs != expected) {
        return out;
    }
    out.status = RdmlStatus::ok;
    out.runs = std::move(r.runs);
    out.rows = std::move(r.rows);
    out.excluded = std::move(r.excluded);
    return out;
}

}  // namespace

RdmlContent read_rdml_document(const QByteArray& xml, const RdmlChoice& choice,
                               const QList<RdmlRunId>& expected) {
    return read_choice(xml, choice, expected, false);
}

RdmlContent read_rdml_curves(const QByteArray& xml, const RdmlChoice& choice,
                             const QList<RdmlRunId>& expected) {
    return read_choice(xml, choice, expected, true);
}

RdmlContent read_rdml_all_runs(const QByteArray& xml) {
    DocumentReader r;
    r.take_all = true;
    RdmlContent out;
    if (!walk_document(r, xml)) {
        out.status = r.stop && !r.broken ? RdmlStatus::stopped : RdmlStatus::malformed;
        out.stop = r.stop.value_or(StageResult{});
        return out;
    }
    out.status = RdmlStatus::ok;
    out.runs = std::move(r.runs);
    out.rows = std::move(r.rows);
    out.excluded = std::move(r.excluded);
    return out;
}

}  // namespace kt
