// Reading RDML: the container, the document, the rows it hands to the row checks, the
// curves kept beside the run, and hostile files through the whole load.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "analysis/pipeline.h"
#include "codes/result_codes.h"
#include "import/rdml_container.h"
#include "import/rdml_document.h"
#include "import/rdml_reader.h"
#include "support/load_outcome.h"
#include "support/rdml_fixture.h"
#include "support/test_support.h"

using namespace kt;
using namespace Qt::StringLiterals;

namespace {

// A document around `body`, which goes inside the root after two targets and a sample.
QByteArray document(const QByteArray& body, const QByteArray& root_attributes =
                                                R"(xmlns="http://www.rdml.org" version="1.3")") {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<rdml )" + root_attributes +
           R"(>
  <dye id="FAM"/><dye id="VIC"/>
  <sample id="S1"><type>unkn</type></sample>
  <target id="O"><type>ref</type><dyeId id="FAM"/></target>
  <target id="IPC"><type>ref</type><dyeId id="VIC"/></target>
)" + body + "\n</rdml>\n";
}

QByteArray one_run(const QByteArray& reacts,
                   const QByteArray& format =
                       "<pcrFormat><rows>8</rows><columns>12</columns>"
                       "<rowLabel>123</rowLabel><columnLabel>ABC</columnLabel>"
                       "</pcrFormat>") {
    return R"(<experiment id="E"><run id="R">)" + format + reacts + "</run></experiment>";
}

QByteArray react(const QByteArray& id, const QByteArray& inner) {
    return R"(<react id=")" + id + R"(">)" + inner + "</react>";
}

QByteArray data(const QByteArray& target, const QByteArray& inner = {}) {
    return R"(<data><tar id=")" + target + R"("/>)" + inner + "</data>";
}

QStringList wells_of(const RdmlContent& content) {
    QStringList wells;
    for (const RdmlRow& row : content.rows) {
        wells.append(row.well + u':' + row.target + u':' + row.dye + u':' + row.sample + u':' +
                     row.cq);
    }
    return wells;
}

}  // namespace

TEST(RdmlWellId, FromReactionNumberAndPlateFormat) {
    struct Case {
        QString react;
        int rows, columns;
        QString well;
    };
    const Case cases[] = {
        {u"1"_s, 8, 12, u"A1"_s},
        {u"12"_s, 8, 12, u"A12"_s},
        {u"13"_s, 8, 12, u"B1"_s},
        {u"96"_s, 8, 12, u"H12"_s},
        {u" 5 "_s, 8, 12, u"A5"_s},
        {u"97"_s, 8, 12, u"#97"_s},
        {u"0"_s, 8, 12, u"#0"_s},
        {u"-3"_s, 8, 12, u"#-3"_s},
        {u"x"_s, 8, 12, u"#x"_s},
        {u"A1"_s, 8, 12, u"#A1"_s},
        {u""_s, 8, 12, u"#"_s},
        {u"2.5"_s, 8, 12, u"#2.5"_s},
        // A 384-well plate: its row letters go past H and its columns past 12, as in a
        // 384-well text export.
        {u"13"_s, 16, 24, u"A13"_s},
        {u"384"_s, 16, 24, u"P24"_s},
        {u"193"_s, 16, 24, u"I1"_s},
        // Labels past Z, as a spreadsheet names its columns; a plate of four rows ends at D.
        {u"27"_s, 30, 1, u"AA1"_s},
        {u"49"_s, 4, 12, u"#49"_s},
        {u"99999999999999999999"_s, 8, 12, u"#99999999999999999999"_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rdml_well_id(c.react, c.rows, c.columns), c.well) << c.react.toStdString();
    }
}

TEST(RdmlDocument, DataElementsBecomeRowsInDocumentOrder) {
    const QByteArray xml = document(
        one_run(react("1", R"(<sample id="S1"/>)" + data("O", "<cq>24.5</cq>") +
                               data("IPC", "<cq> 26,1 </cq>")) +
                react("14", data("O", "<cq>-1</cq>") + data("IPC")) +
                react("2", R"(<sample id="NTC"/>)" + data("O", "<cq>31</cq><excl>outlier</excl>") +
                               data("IPC", "<cq>NaN</cq>"))));
    const RdmlContent content = read_rdml_document(xml);
    ASSERT_EQ(content.status, RdmlStatus::ok);
    ASSERT_EQ(content.runs, (QList<RdmlRunId>{{u"E"_s, u"R"_s}}));
    // Negative and missing Cq read as no Cq; the excluded data element is not there.
    EXPECT_EQ(wells_of(content),
              (QStringList{u"A1:O:FAM:S1:24.5"_s, u"A1:IPC:VIC:S1:26,1"_s, u"B2:O:FAM::"_s,
                           u"B2:IPC:VIC::"_s, u"A2:IPC:VIC:NTC:NaN"_s}));
}

TEST(RdmlDocument, ReadsAnyElementOrderAndUnqualifiedChildren) {
    // Targets after the experiment, a run with no plate format (8 x 12), a dye id written as
    // text, and children without a namespace under a prefixed root.
    const QByteArray xml = R"(<r:rdml xmlns:r="http://www.rdml.org" version="1.0">
  <experiment id="E"><run id="R"><react id="13"><sample id="S"/><data><tar id="T"/><cq>20</cq>
  <quantFluor>0.25</quantFluor><adp><cyc>1</cyc><fluor>5</fluor></adp><adp><cyc>2</cyc><fluor>x</fluor></adp>
  <adp><cyc>3</cyc><fluor>inf</fluor></adp><adp><cyc>4</cyc><fluor>9.5</fluor></adp>
  </data></react></run></experiment>
  <target id="T"><dyeId>fam</dyeId></target><other:x xmlns:other="urn:o"><target id="T"/></other:x>
</r:rdml>)";
    const RdmlContent content = read_rdml_document(xml);
    ASSERT_EQ(content.status, RdmlStatus::ok);
    EXPECT_EQ(wells_of(content), QStringList{u"B1:T:fam:S:20"_s});
    // Points without two finite numbers are left out of the curve.
    EXPECT_EQ(content.rows[0].points, (QList<QPointF>{{1, 5}, {4, 9.5}}));
    // The threshold that the Cq was read at comes with the curve.
    EXPECT_EQ(content.rows[0].threshold, 0.25);
}

TEST(RdmlDocument, SeveralRunsNeedAChoice) {
    const QByteArray run_a = R"(<run id="A">)" + react("1", data("O", "<cq>20</cq>")) + "</run>";
    const QByteArray run_b = R"(<run id="B">)" + react("2", data("IPC", "<cq>21</cq>")) + "</run>";
    const QByteArray xml =
        document(R"(<experiment id="E1">)" + run_a + run_b +
                 R"(</experiment><experiment id="E2">)" + run_a + "</experiment>");
    const QList<RdmlRunId> all{{u"E1"_s, u"A"_s}, {u"E1"_s, u"B"_s}, {u"E2"_s, u"A"_s}};

    const RdmlContent unchosen = read_rdml_document(xml);
    EXPECT_EQ(unchosen.status, RdmlStatus::run_needed);
    EXPECT_EQ(unchosen.runs, all);
    EXPECT_TRUE(unchosen.rows.isEmpty());
    EXPECT_EQ(list_rdml_runs(xml), all);

    const RdmlContent b = read_rdml_document(xml, u"E1/B"_s);
    ASSERT_EQ(b.status, RdmlStatus::ok);
    EXPECT_EQ(wells_of(b), QStringList{u"A2:IPC:VIC::21"_s});
    EXPECT_EQ(read_rdml_document(xml, u"E2/A"_s).status, RdmlStatus::ok);
    EXPECT_EQ(read_rdml_document(xml, u"E2/B"_s).status, RdmlStatus::unknown_run);
}

TEST(RdmlDocument, UnreadableDocumentsAreMalformed) {
    const struct {
        const char* what;
        QByteArray xml;
    } cases[] = {
        {"empty", ""},
        {"not XML", "Well\tSample\n"},
        {"unclosed element", document(one_run(react("1", data("O")))).replace("</run>", "")},
        {"text after the root", document(one_run("")) + "<rdml/>"},
        {"root outside the namespace", document(one_run(""), R"(xmlns="http://www.rdml.org/x")")},
        {"root without a namespace", document(one_run(""), R"(version="1.3")")},
        {"other root", R"(<rdmlx xmlns="http://www.rdml.org"/>)"},
        {"target that no element defines", document(one_run(react("1", data("KRAS"))))},
        {"reaction without a target", document(one_run(react("1", "<data><cq>1</cq></data>")))},
        {"target without a dye", document(R"(<target id="N"/>)" + one_run(react("1", data("N"))))},
        {"plate format of no columns",
         document(one_run(react("1", data("O")),
                          "<pcrFormat><rows>8</rows><columns>0</columns>"
                          "</pcrFormat>"))},
        {"undeclared entity", document(one_run(react("1", data("O", "<cq>&bad;</cq>"))))},
        {"entity expansion",
         R"(<!DOCTYPE rdml [<!ENTITY a "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa">
<!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">
<!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">
<!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">
<!ENTITY e "&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;">]>
<rdml xmlns="http://www.rdml.org"><target id="&e;"/></rdml>)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read_rdml_document(c.xml).status, RdmlStatus::malformed) << c.what;
        // Listing the runs does not resolve references, so only an unreadable document fails it.
        if (!QByteArray(c.what).contains("target")) {
            EXPECT_FALSE(list_rdml_runs(c.xml).has_value()) << c.what;
        }
    }
}

TEST(RdmlContainer, ArchiveOrPlainXmlWithinTheLimit) {
    const QByteArray xml = document(one_run(react("1", data("O", "<cq>20</cq>"))));
    const QByteArray zipped = test::rdml_zip(xml);
    EXPECT_EQ(rdml_xml_of(zipped), xml);
    EXPECT_EQ(rdml_xml_of(test::rdml_zip(xml, u"RDML_DATA.XML"_s)), xml);
    EXPECT_EQ(rdml_xml_of(xml), xml);
    EXPECT_EQ(rdml_xml_of(zipped, xml.size()), xml);
    // One byte over the limit, inflated or plain.
    EXPECT_FALSE(rdml_xml_of(zipped, xml.size() - 1));
    EXPECT_FALSE(rdml_xml_of(xml, xml.size() - 1));

    EXPECT_TRUE(is_rdml_path(u"/x/run.rdml"_s));
    EXPECT_TRUE(is_rdml_path(u"run.RdMl"_s));
    EXPECT_FALSE(is_rdml_path(u"run.rdml.txt"_s));
    EXPECT_FALSE(is_rdml_path(u"run.xml"_s));
}

TEST(RdmlRuns, ListedFromRegularFilesOnly) {
    QTemporaryDir dir;
    const QByteArray xml =
        document(R"(<experiment id="E"><run id="A"/><run id="B"/></experiment>)");
    const QList<RdmlRunId> runs{{u"E"_s, u"A"_s}, {u"E"_s, u"B"_s}};
    EXPECT_EQ(rdml_runs(test::write_file(dir, u"a.rdml"_s, test::rdml_zip(xml))), runs);
    EXPECT_EQ(rdml_runs(test::write_file(dir, u"b.rdml"_s, xml)), runs);
    EXPECT_FALSE(rdml_runs(dir.filePath(u"missing.rdml"_s)));
    EXPECT_FALSE(rdml_runs(dir.path()));
    // A FIFO is never opened for reading, so nothing waits for a writer.
    const QString fifo = dir.filePath(u"fifo.rdml"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(rdml_runs(fifo));
}

TEST(RdmlCurves, KeptPerWellAndChannelWithTheirCq) {
    QTemporaryDir dir;
    const QString path = test::rdml_from_export(
        dir, test::fixture_path(u"ui/two_samples_abi7500.txt"_s), u"run.rdml"_s);
    RunModel model;
    StatusPanes panes;
    RunCurves curves;
    curves.curves.append(AmplificationCurve{});  // a previous run's curves go
    load_file(model, panes, path, {}, {.rdml_run = {}, .curves = &curves});
    ASSERT_EQ(model.LAST_ERROR, SUCCESS) << panes.samples.toStdString();
    // Every FAM and VIC row of the export has its curve.
    ASSERT_EQ(curves.curves.size(),
              test::export_rows(test::fixture_path(u"ui/two_samples_abi7500.txt"_s)).size());
    const QList<AmplificationCurve> pko = curves_of_sample(curves, u"PKO");
    ASSERT_EQ(pko.size(), 8);
    EXPECT_EQ(pko[0].well, u"A1"_s);
    EXPECT_EQ(pko[0].dye, u"FAM"_s);
    EXPECT_EQ(pko[0].target, u"O"_s);
    EXPECT_EQ(pko[0].cq, 24.0);
    EXPECT_EQ(pko[0].points.size(), 40);
    EXPECT_EQ(pko[1].dye, u"VIC"_s);
    EXPECT_EQ(pko[1].target, u"IPC"_s);
    // The NTC's FAM wells did not amplify: their curves carry no Cq.
    for (const AmplificationCurve& c : curves_of_sample(curves, u"NTC")) {
        EXPECT_EQ(c.cq.has_value(), c.dye == u"VIC") << c.well.toStdString();
    }

    // The same file without amplification data leaves no curves.
    const QString bare = test::rdml_from_export(
        dir, test::fixture_path(u"ui/two_samples_abi7500.txt"_s), u"bare.rdml"_s, true, false);
    load_file(model, panes, bare, {}, {.rdml_run = {}, .curves = &curves});
    EXPECT_EQ(model.LAST_ERROR, SUCCESS);
    EXPECT_TRUE(curves.empty());
}

// Bad files through the whole load: each ends with a definite code, never a crash or hang.
class RdmlBadInput : public ::testing::Test {
  protected:
    QTemporaryDir dir;

    int load(const QString& name, const QByteArray& bytes, const QString& run = {}) {
        const QString path = test::write_file(dir, name, bytes);
        RunModel model;
        StatusPanes panes;
        load_file(model, panes, path, {}, {.rdml_run = run, .curves = nullptr});
        EXPECT_TRUE(test::load_ended_consistently(model, panes, path)) << name.toStdString();
        return model.LAST_ERROR;
    }
};

TEST_F(RdmlBadInput, EachEndsWithItsCode) {
    const QByteArray good = document(one_run(react("1", data("O", "<cq>20</cq>"))));
    const QByteArray zip = test::rdml_zip(good);
    QByteArray corrupt = zip;
    corrupt[60] = char(corrupt[60] ^ 0x5a);  // inside the deflated entry
    const QByteArray two_runs =
        document(R"(<experiment id="E"><run id="A"/><run id="B"/></experiment>)");
    const struct {
        const char* what;
        QByteArray bytes;
        int code;
        QString run;
    } cases[] = {
        {"truncated archive", zip.left(zip.size() / 2), NOT_YET_ANALYZED, {}},
        {"damaged entry", corrupt, NOT_YET_ANALYZED, {}},
        {"archive without rdml_data.xml",
         test::rdml_zip(good, u"data.xml"_s),
         NOT_YET_ANALYZED,
         {}},
        {"unclosed element", good.left(good.size() - 9), NOT_YET_ANALYZED, {}},
        {"a text export named .rdml",
         "Well\tSample Name\tTarget Name\tReporter\tCq\nA1\tS\tO\tFAM\t20\n",
         NOT_YET_ANALYZED,
         {}},
        {"several runs, none chosen", two_runs, NOT_YET_ANALYZED, {}},
        {"a run that is not there", two_runs, NOT_YET_ANALYZED, u"E/C"_s},
        {"tar naming no target", document(one_run(react("1", data("KRAS")))), NOT_YET_ANALYZED, {}},
        {"target without a dye",
         document(R"(<target id="N"/>)" + one_run(react("1", data("N")))),
         NOT_YET_ANALYZED,
         {}},
        {"react id 0", document(one_run(react("0", data("O")))), WRONG_WELL_ID_READ_ERROR, {}},
        {"negative react id",
         document(one_run(react("-4", data("O")))),
         WRONG_WELL_ID_READ_ERROR,
         {}},
        {"react id not a number",
         document(one_run(react("A1", data("O")))),
         WRONG_WELL_ID_READ_ERROR,
         {}},
        {"reaction beyond the plate",
         document(one_run(react("97", data("O")))),
         WRONG_WELL_ID_READ_ERROR,
         {}},
        {"384-well plate",
         document(one_run(react("13", data("O")),
                          "<pcrFormat><rows>16</rows><columns>24</columns></pcrFormat>")),
         WRONG_WELL_ID_READ_ERROR,
         {}},
        {"unreadable Cq",
         document(one_run(react("1", data("O", "<cq>24.1.2</cq>")))),
         WRONG_CQ_READED_ERROR,
         {}},
        {"empty target id",
         document(R"(<target id=""><dyeId id="FAM"/></target>)" + one_run(react("1", data("")))),
         TARGET_NAME_EMPTY_ERROR,
         {}},
        {"target outside the catalogue",
         document(R"(<target id="EGFR"><dyeId id="FAM"/></target>)" +
                  one_run(react("1", data("EGFR")))),
         WRONG_TARGET_FOUND_ERROR,
         {}},
        {"IPC read on FAM",
         document(R"(<target id="ipc"><dyeId id="FAM"/></target>)" +
                  one_run(react("1", data("ipc")))),
         WRONG_CHANNEL_FOR_TARGET_FOUND_ERROR,
         {}},
        {"a run without reactions", document(one_run("")), QC_COMMON_ERROR, {}},
        {"a file without runs", document(""), QC_COMMON_ERROR, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(load(u"bad.rdml"_s, c.bytes, c.run), c.code) << c.what;
    }
}

TEST_F(RdmlBadInput, MillionReactions) {
    // A plate format that holds them all, so every reaction is read and none stops the read
    // early; the well ids then fail the plate-position check at reaction 13.
    QByteArray reacts;
    reacts.reserve(70'000'000);
    for (int n = 1; n <= 1'000'000; ++n) {
        reacts += "<react id=\"" + QByteArray::number(n) +
                  "\"><data><tar id=\"O\"/><cq>20</cq></data></react>\n";
    }
    const QByteArray format = "<pcrFormat><rows>1000</rows><columns>1000</columns></pcrFormat>";
    EXPECT_EQ(load(u"million.rdml"_s, document(one_run(reacts, format))), WRONG_WELL_ID_READ_ERROR);
    EXPECT_EQ(load(u"million_zip.rdml"_s, test::rdml_zip(document(one_run(reacts, format)))),
              WRONG_WELL_ID_READ_ERROR);
}
