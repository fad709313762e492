// The HL7 messages as another parser reads them: Debian's python-hl7 parses every message of
// every example and of a plate of hostile names, and what it reads is checked against the run
// model: the segments and their order, the codes, the numbers behind each call and the names.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include "analysis/pipeline.h"
#include "codes/result_codes.h"
#include "model/target_catalogue.h"
#include "model/visible_text.h"
#include "results/hl7_results.h"
#include "results/lis_results.h"
#include "results/result_table.h"
#include "support/rdml_fixture.h"
#include "support/test_support.h"
#include "version/version.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

const QDateTime MADE = QDateTime(QDate(2027, 1, 2), QTime(4, 5, 6), Qt::UTC);

// A parsed segment: its id, then field n at [n] as a tree of repetitions, components and
// subcomponents.
struct Segment {
    QString id;
    QJsonArray fields;  // [0] is the id

    // The text of field `n`, repetition 0, component `c`, subcomponent 0 ("" when absent).
    QString at(int n, int c = 0) const {
        if (n >= fields.size()) {
            return {};
        }
        const QJsonArray components = fields[n].toArray()[0].toArray();
        return c < components.size() ? components[c].toArray()[0].toString() : QString();
    }
    // How many components field `n` has in its first repetition.
    qsizetype components(int n) const {
        return n < fields.size() ? fields[n].toArray()[0].toArray().size() : 0;
    }
};
using Message = QList<Segment>;

// The peer's reading of `bytes`, or a failure naming what went wrong.
QList<Message> peer_parse(const QByteArray& bytes, QString& failure) {
    QTemporaryDir dir;
    const QString path = test::write_file(dir, u"messages.hl7"_s, bytes);
    QProcess p;
    p.start(QStringLiteral(KT_PYTHON3), {QStringLiteral(KT_HL7_PEER), path});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        failure = u"python-hl7 (Debian's python3-hl7) did not read the messages: "_s +
                  QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    QList<Message> out;
    for (const QJsonValue& message : QJsonDocument::fromJson(p.readAllStandardOutput()).array()) {
        Message segments;
        for (const QJsonValue& segment : message.toArray()) {
            const QJsonArray fields = segment.toArray();
            segments.append({fields[0].toString(), fields});
        }
        out.append(segments);
    }
    return out;
}

QString number(double value) {
    return lis_number(value);
}

// Every message of the run as the peer reads it, checked segment by segment against the
// model: one per research sample in the protocols' order, each naming its sample in OBR-3
// and SPM-2 as the protocols print it.
void check_messages(const RunModel& model) {
    const QByteArray bytes = hl7_messages(model, MADE);
    EXPECT_FALSE(bytes.contains('\n'));
    EXPECT_TRUE(bytes.endsWith('\r'));
    QString failure;
    const QList<Message> messages = peer_parse(bytes, failure);
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();

    const ResultTable table = result_table(model);
    EXPECT_EQ(messages.size(), table.rows.size());
    for (qsizetype m = 0; m < messages.size() && m < table.rows.size(); ++m) {
        const Message& message = messages[m];
        const ResultRow& row = table.rows[m];
        const QString sample = row.sample;
        SCOPED_TRACE(visible_text(sample).toStdString());
        ASSERT_GE(message.size(), 4);
        const Segment& msh = message[0];
        EXPECT_EQ(msh.id, u"MSH"_s);
        EXPECT_EQ(msh.fields[1].toString(), u"|"_s);
        EXPECT_EQ(msh.fields[2].toString(), u"^~\\&"_s);
        EXPECT_EQ(msh.at(3), u"Kestrin Tolvane"_s);
        EXPECT_EQ(msh.at(7), u"20270102040506+0000"_s);
        EXPECT_EQ(msh.at(9, 0) + u'^' + msh.at(9, 1) + u'^' + msh.at(9, 2), u"ORU^R01^ORU_R01"_s);
        EXPECT_EQ(msh.at(10), u"20270102040506"_s + QString::number(m + 1).rightJustified(4, u'0'));
        EXPECT_EQ(msh.at(12), u"2.5"_s);
        EXPECT_EQ(msh.at(18), u"UNICODE UTF-8"_s);
        EXPECT_EQ(message[1].id, u"SFT"_s);
        EXPECT_EQ(message[1].at(2), QString::fromUtf16(PROGRAM_VERSION));

        const Segment& obr = message[2];
        EXPECT_EQ(obr.id, u"OBR"_s);
        EXPECT_EQ(obr.components(3), 1);
        EXPECT_EQ(obr.at(3), visible_text(sample));
        EXPECT_EQ(obr.at(20), model.export_sha256);
        EXPECT_EQ(obr.at(21), visible_text(model.rdml_choice));
        EXPECT_EQ(message.back().id, u"SPM"_s);
        EXPECT_EQ(message.back().components(2), 1);
        EXPECT_EQ(message.back().at(2), obr.at(3));

        qsizetype s = 3;
        const qsizetype warnings =
            int(model.NO_NTC_OCCURRED) + int(model.NO_REPETITIONS_PKO_OCCURRED);
        for (qsizetype w = 0; w < warnings; ++w, ++s) {
            ASSERT_LT(s, message.size());
            EXPECT_EQ(message[s].id, u"NTE"_s);
            EXPECT_TRUE(message[s].at(3).startsWith(u"Внимание!"_s));
        }

        // Per target that has a call: gene, region, answer, mean Cq of O, each replicate's well
        // and ΔCq, the PKO's ΔCq; every OBX numbered in turn. Taken from the model directly.
        int obx = 0;
        int group = 0;
        bool reported = false;
        const auto expect_obx = [&](const QString& type, const QString& code, const QString& sub,
                                    const QString& value, const QString& status) {
            ASSERT_LT(s, message.size());
            const Segment& seg = message[s++];
            EXPECT_EQ(seg.id, u"OBX"_s);
            EXPECT_EQ(seg.at(1), QString::number(++obx));
            EXPECT_EQ(seg.at(2), type);
            EXPECT_EQ(seg.at(3), code);
            EXPECT_EQ(seg.at(4), sub);
            EXPECT_EQ(seg.at(5), value) << code.toStdString();
            EXPECT_EQ(seg.at(11), status);
        };
        for (qsizetype c = 0; c < table.columns.size(); ++c) {
            const QString& key = table.columns[c].key;
            const QString& cell = row.cells[c];
            if (cell == QC_NOT_LOADED) {
                continue;
            }
            reported = true;
            const QString sub = QString::number(++group);
            const QString gene = key.left(4);
            expect_obx(u"CWE"_s, u"48018-6"_s, sub,
                       gene == u"KRAS"   ? u"HGNC:6407"_s
                       : gene == u"NRAS" ? u"HGNC:7989"_s
                                         : u"HGNC:1097"_s,
                       u"F"_s);
            EXPECT_EQ(message[s - 1].at(5, 1), gene);
            EXPECT_EQ(message[s - 1].at(5, 2), u"HGNC"_s);
            expect_obx(u"CWE"_s, u"36908-2"_s, sub, key, u"F"_s);
            EXPECT_EQ(message[s - 1].at(5, 1), targets_names_for_report(key));
            EXPECT_EQ(message[s - 1].at(5, 8),
                      target_researched_region_for_report(key, RegionVariant::wide));
            const QString answer = cell == QC_MUT   ? u"LA9633-4"_s
                                   : cell == QC_REF ? u"LA9634-2"_s
                                                    : u"LA18198-4"_s;
            expect_obx(u"CWE"_s, u"69548-6"_s, sub, answer, u"F"_s);
            EXPECT_EQ(message[s - 1].at(5, 2), u"LN"_s);
            EXPECT_EQ(message[s - 1].at(3, 2), u"LN"_s);
            const double o_mean = model.sample_o_cpcq_dict.value(sample);
            expect_obx(u"NM"_s, u"KT-CQ-O"_s, sub, number(o_mean), u"F"_s);
            int r = 0;
            for (const auto& [well, record] : model.d_res) {
                if (record.SAMPLE != sample || !record.FAM || record.FAM->target != key) {
                    continue;
                }
                const QString replicate = sub + u'.' + QString::number(++r);
                expect_obx(u"ST"_s, u"KT-WELL"_s, replicate, visible_text(well), u"F"_s);
                const double cq = record.FAM->cq;
                expect_obx(u"NM"_s, u"KT-DCQ"_s, replicate,
                           cq >= 255 ? QString() : number(cq - o_mean),
                           cq >= 255 ? u"X"_s : u"F"_s);
            }
            EXPECT_EQ(r, model.sample_target_cqs_dict.value(sample).value(key).size());
            expect_obx(u"NM"_s, u"KT-DCQ-PKO"_s, sub, number(model.pko_target_dmo_dict.value(key)),
                       u"F"_s);
        }
        EXPECT_EQ(s, message.size() - 1);  // then SPM, and nothing else
        EXPECT_EQ(obr.at(25), reported ? u"F"_s : u"X"_s);
        for (const Segment& segment : message) {
            EXPECT_NE(segment.id, u"PID"_s);
        }
    }
}

// Verifies: REQ-OUT-004
TEST(Hl7Peer, EveryMessageOfEveryExampleParsesAndCarriesTheCalls) {
    const QDir examples(QStringLiteral(KT_EXAMPLES_DIR));
    const QStringList files = examples.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        RunModel model;
        StatusPanes panes;
        load_file(model, panes, examples.filePath(file));
        if (model.LAST_ERROR != SUCCESS) {
            EXPECT_TRUE(hl7_messages(model, MADE).isEmpty());
            continue;
        }
        check_messages(model);
    }
}

// HL7's delimiters, its escape character, line breaks and a typed escape sequence in the
// names and in the RDML run; each name comes back as the protocols print it.
// Verifies: REQ-OUT-004
TEST(Hl7Peer, HostileNamesSurviveTheRoundTrip) {
    const QList<std::pair<QString, QString>> renamed = {
        {u"S01"_s, u"a|b"_s},         {u"S02"_s, u"c^d"_s},
        {u"S03"_s, u"e~f"_s},         {u"S04"_s, u"g\\h"_s},
        {u"S05"_s, u"i&j"_s},         {u"S06"_s, u"line\nbreak"_s},
        {u"S07"_s, u"\\F\\ typed"_s}, {u"S08"_s, u"all|^~\\&\r\nof them"_s},
        {u"S09"_s, u"S\u200B09"_s},
    };
    test::FixtureRun run;
    run.experiment = u"Exp|^~\\&"_s;
    run.run = u"Run 1"_s;
    run.rows = test::export_rows(test::example_path(u"abi7500_full_plate.txt"_s));
    for (test::FixtureRow& row : run.rows) {
        for (const auto& [from, to] : renamed) {
            if (row.sample == from) {
                row.sample = to;
            }
        }
    }
    QTemporaryDir dir;
    const QString path =
        test::write_file(dir, u"hostile.rdml"_s, test::rdml_zip(test::rdml_xml({run})));
    RunModel model;
    StatusPanes panes;
    load_file(model, panes, path);
    ASSERT_EQ(model.LAST_ERROR, SUCCESS) << panes.samples.toStdString();
    ASSERT_EQ(hl7_refusal(model), std::nullopt);

    const QStringList samples = result_samples(model);
    for (const auto& [from, to] : renamed) {
        EXPECT_TRUE(samples.contains(to)) << to.toStdString();
    }
    EXPECT_EQ(visible_text(model.rdml_choice), u"Exp|^~\\&/Run 1"_s);
    check_messages(model);
}

// Any text, line breaks and controls included, comes back from the peer as it went in.
// Verifies: REQ-OUT-004
TEST(Hl7Peer, EscapedTextComesBackAsItWasWritten) {
    const QStringList texts = {
        u"|"_s,     u"^"_s,       u"~"_s,     u"\\"_s,         u"&"_s,
        u"\\F\\"_s, u"a\rb"_s,    u"a\nb"_s,  u"a\r\nb"_s,     u"\t\u0001\u007F"_s,
        u"ΔCq ☃"_s, u"\\X0D\\"_s, u"end\\"_s, u"|^~\\&\r\n"_s,
    };
    QByteArray bytes = "MSH|^~\\&|KT|||||||1|P|2.5\r";
    for (const QString& text : texts) {
        bytes += (u"NTE|1|L|"_s + hl7_escaped(text) + u'\r').toUtf8();
    }
    QString failure;
    const QList<Message> messages = peer_parse(bytes, failure);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    ASSERT_EQ(messages.size(), 1);
    ASSERT_EQ(messages[0].size(), texts.size() + 1);
    for (qsizetype t = 0; t < texts.size(); ++t) {
        EXPECT_EQ(messages[0][t + 1].components(3), 1);
        EXPECT_EQ(messages[0][t + 1].at(3), texts[t]) << hl7_escaped(texts[t]).toStdString();
    }
}

}  // namespace
}  // namespace kt
