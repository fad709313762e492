#include "import/rdml_document.h"

#include <QHash>
#include <QXmlStreamReader>
#include <cmath>

#include "import/cq_value.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// A plate without a format (RDML 1.0 allows it) is read as 96 wells, 8 rows of 12.
constexpr int DEFAULT_ROWS = 8;
constexpr int DEFAULT_COLUMNS = 12;

// The data elements of a run as read. Until the whole document is read (the targets and
// the plate format may come later) each row's `well` holds its reaction id and `dye` is
// empty.
struct RunBeingRead {
    int rows = DEFAULT_ROWS;
    int columns = DEFAULT_COLUMNS;
    QList<RdmlRow> data;
};

struct DocumentReader {
    QXmlStreamReader xml;
    QString wanted;
    bool list_only = false;
    QHash<QString, QString> target_dyes;  // target id -> dye id; the first definition counts
    QList<RdmlRunId> runs;
    std::optional<RunBeingRead> chosen;
    bool broken = false;  // a reference or a number that makes the file unreadable
    // Ids repeat on every reaction: one shared copy of each.
    QHash<QString, QString> pool;

    QString shared(const QString& text) {
        auto it = pool.constFind(text);
        if (it == pool.cend()) {
            it = pool.insert(text, text);
        }
        return *it;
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
    while (r.xml.readNextStartElement()) {
        if (is(r.xml, u"rows") || is(r.xml, u"columns")) {
            const bool rows = is(r.xml, u"rows");
            bool ok = false;
            const int n = text_of(r.xml).toInt(&ok);
            if (!ok || n <= 0) {
                r.broken = true;
            }
            (rows ? run.rows : run.columns) = n;
        } else {
            r.xml.skipCurrentElement();
        }
    }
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

// A negative Cq is how instruments write "no Cq", like an absent one.
QString cq_text(const QString& text) {
    const std::optional<double> cq = read_cq(text);
    return cq && *cq < 0 ? QString() : text;
}

void read_data(DocumentReader& r, RunBeingRead* run, const QString& react_id,
               const QString& sample) {
    RdmlRow data{.well = react_id,
                 .sample = sample,
                 .target = {},
                 .dye = {},
                 .cq = {},
                 .threshold = {},
                 .points = {}};
    bool excluded = false;
    while (r.xml.readNextStartElement()) {
        if (!run) {
            r.xml.skipCurrentElement();
        } else if (is(r.xml, u"tar")) {
            data.target = r.shared(id_of(r.xml));
            r.xml.skipCurrentElement();
        } else if (is(r.xml, u"cq")) {
            data.cq = cq_text(text_of(r.xml));
        } else if (is(r.xml, u"quantFluor")) {
            const std::optional<double> value = number_of(r.xml);
            if (value && std::isfinite(*value)) {
                data.threshold = value;
            }
        } else if (is(r.xml, u"excl")) {
            excluded = true;
            r.xml.skipCurrentElement();
        } else if (is(r.xml, u"adp")) {
            read_adp(r, data.points);
        } else {
            r.xml.skipCurrentElement();
        }
    }
    if (run && !excluded) {
        run->data.append(std::move(data));
    }
}

void read_react(DocumentReader& r, RunBeingRead* run) {
    const QString react_id = id_of(r.xml);
    QString sample;
    while (r.xml.readNextStartElement()) {
        if (is(r.xml, u"sample")) {
            sample = r.shared(id_of(r.xml));
            r.xml.skipCurrentElement();
        } else if (is(r.xml, u"data")) {
            read_data(r, run, react_id, sample);
        } else {
            r.xml.skipCurrentElement();
        }
    }
}

void read_run(DocumentReader& r, const QString& experiment) {
    const RdmlRunId id{experiment, id_of(r.xml)};
    r.runs.append(id);
    const bool take = !r.list_only && !r.chosen &&
                      (r.wanted.isEmpty() ? r.runs.size() == 1 : id.label() == r.wanted);
    RunBeingRead run;
    while (r.xml.readNextStartElement()) {
        if (is(r.xml, u"pcrFormat")) {
            read_pcr_format(r, run);
        } else if (is(r.xml, u"react")) {
            read_react(r, take ? &run : nullptr);
        } else {
            r.xml.skipCurrentElement();
        }
    }
    if (take) {
        r.chosen = std::move(run);
    }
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

// Row letters: A to Z, then AA, AB, ... as a spreadsheet names its columns.
QString row_letters(qint64 row) {
    QString letters;
    for (qint64 n = row + 1; n > 0; n = (n - 1) / 26) {
        letters.prepend(QChar(u'A' + char16_t((n - 1) % 26)));
    }
    return letters;
}

}  // namespace

QString rdml_well_id(const QString& react_id, int rows, int columns) {
    bool ok = false;
    const qint64 n = react_id.trimmed().toLongLong(&ok);
    if (!ok || n < 1 || rows < 1 || columns < 1 || n > qint64(rows) * columns) {
        return u'#' + react_id;
    }
    return row_letters((n - 1) / columns) + QString::number((n - 1) % columns + 1);
}

namespace {

// Walks the whole document; the chosen run's data are kept in `r.chosen`.
bool walk_document(DocumentReader& r, const QByteArray& xml) {
    r.xml.addData(xml);
    if (!r.xml.readNextStartElement() || r.xml.name() != u"rdml" ||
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

std::optional<QList<RdmlRunId>> list_rdml_runs(const QByteArray& xml) {
    DocumentReader r;
    r.list_only = true;
    if (!walk_document(r, xml)) {
        return std::nullopt;
    }
    return r.runs;
}

RdmlContent read_rdml_document(const QByteArray& xml, const QString& wanted) {
    DocumentReader r;
    r.wanted = wanted;
    RdmlContent out;
    if (!walk_document(r, xml)) {
        return out;
    }
    out.runs = r.runs;
    if (!r.chosen) {
        out.status = r.runs.isEmpty()     ? RdmlStatus::ok
                     : r.wanted.isEmpty() ? RdmlStatus::run_needed
                                          : RdmlStatus::unknown_run;
        return out;
    }
    if (r.wanted.isEmpty() && r.runs.size() > 1) {
        out.status = RdmlStatus::run_needed;
        return out;
    }
    for (RdmlRow& row : r.chosen->data) {
        const auto dye = r.target_dyes.constFind(row.target);
        // A target that no target element defines, or one without a dye, leaves the row
        // without a channel: the file is not a readable RDML.
        if (dye == r.target_dyes.cend() || dye->isEmpty()) {
            return RdmlContent{};
        }
        row.dye = *dye;
        row.well = rdml_well_id(row.well, r.chosen->rows, r.chosen->columns);
    }
    out.rows = std::move(r.chosen->data);
    out.status = RdmlStatus::ok;
    return out;
}

}  // namespace kt
