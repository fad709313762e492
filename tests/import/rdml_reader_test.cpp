// Reading RDML: the container, the document, the rows it hands to the row checks, the
// curves kept beside the run, and hostile files through the whole load.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "analysis/pipeline.h"
#include "codes/result_codes.h"
#include "import/rdml_container.h"
#include "import/rdml_document.h"
#include "import/rdml_markup.h"
#include "import/rdml_reader.h"
#include "model/target_catalogue.h"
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

// The document read as a load reads it without a choice: its only run, or the channel runs
// of its one plate.
RdmlContent read_default(const QByteArray& xml) {
    const std::optional<QList<RdmlRunId>> runs = list_rdml_runs(xml);
    if (!runs) {
        return {};
    }
    const std::optional<RdmlChoice> choice = rdml_default_choice(*runs);
    if (!choice) {
        return {
            .status = RdmlStatus::malformed, .runs = *runs, .rows = {}, .excluded = {}, .stop = {}};
    }
    return read_rdml_document(xml, *choice, *runs);
}

// A run as listed: its dyes, and the targets and number of reactions its data name.
RdmlRunId run_id(const QString& experiment, const QString& run, QStringList dyes = {},
                 QStringList targets = {}, qsizetype reactions = 0) {
    return {.experiment = experiment,
            .run = run,
            .rows = 8,
            .columns = 12,
            .dyes = dyes,
            .targets = targets,
            .reactions = reactions,
            .date = {}};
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

// Verifies: REQ-IMP-007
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
        // One reaction number however it is spelled.
        {u"027"_s, 8, 12, u"C3"_s},
        {u"+27"_s, 8, 12, u"C3"_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rdml_well_id(c.react, c.rows, c.columns), c.well) << c.react.toStdString();
    }
    // RDML 1.0 names reactions by plate position, on a plate of 8 x 12 or of no format.
    const Case positions[] = {
        {u"A1"_s, 8, 12, u"A1"_s},  {u"h12"_s, 8, 12, u"H12"_s},  {u"B07"_s, 8, 12, u"B7"_s},
        {u"13"_s, 8, 12, u"B1"_s},  {u"I1"_s, 8, 12, u"#I1"_s},   {u"A13"_s, 8, 12, u"#A13"_s},
        {u"A0"_s, 8, 12, u"#A0"_s}, {u"A1x"_s, 8, 12, u"#A1x"_s},
    };
    for (const Case& c : positions) {
        EXPECT_EQ(rdml_well_id(c.react, c.rows, c.columns, true), c.well) << c.react.toStdString();
    }
}

// Verifies: REQ-IMP-007
TEST(RdmlDocument, DataElementsBecomeRowsInDocumentOrder) {
    const QByteArray xml = document(
        one_run(react("1", R"(<sample id="S1"/>)" + data("O", "<cq>24.5</cq>") +
                               data("IPC", "<cq> 26.1 </cq>")) +
                react("14", data("O", "<cq>-1</cq>") + data("IPC")) +
                react("2", R"(<sample id="NTC"/>)" + data("O", "<cq>31</cq><excl>outlier</excl>") +
                               data("IPC", "<cq>&#x32;8.5e0</cq>"))));
    const RdmlContent content = read_default(xml);
    ASSERT_EQ(content.status, RdmlStatus::ok);
    ASSERT_EQ(
        content.runs,
        (QList<RdmlRunId>{run_id(u"E"_s, u"R"_s, {u"FAM"_s, u"VIC"_s}, {u"O"_s, u"IPC"_s}, 3)}));
    // Negative and missing Cq read as no Cq; the excluded data element is not there; a
    // character reference is a character.
    EXPECT_EQ(wells_of(content),
              (QStringList{u"A1:O:FAM:S1:24.5"_s, u"A1:IPC:VIC:S1:26.1"_s, u"B2:O:FAM::"_s,
                           u"B2:IPC:VIC::"_s, u"A2:IPC:VIC:NTC:28.5e0"_s}));
}

// Verifies: REQ-IMP-007
TEST(RdmlDocument, ReadsFreeFormatPositionsAndUnqualifiedChildren) {
    // RDML 1.0 as one instrument writes it: a free-text plate format (8 x 12), reactions
    // named by plate position, a dye id written as text; children without a namespace
    // under a prefixed root, and a foreign element that is skipped.
    const QByteArray xml = R"(<r:rdml xmlns:r="http://www.rdml.org" version="1.0">
  <target id="T"><dyeId>fam</dyeId></target><other:x xmlns:other="urn:o"><target id="T"/></other:x>
  <experiment id="E"><run id="R"><pcrFormat>free format</pcrFormat>
  <react id="B1"><sample id="S"/><data><tar id="T"/><cq>20</cq>
  <quantFluor>0.25</quantFluor><adp><cyc>1</cyc><fluor>5</fluor></adp><adp><cyc>2</cyc><fluor>x</fluor></adp>
  <adp><cyc>3</cyc><fluor>inf</fluor></adp><adp><cyc>4</cyc><fluor>9.5</fluor></adp>
  </data></react></run></experiment>
</r:rdml>)";
    const RdmlContent content = read_default(xml);
    ASSERT_EQ(content.status, RdmlStatus::ok);
    EXPECT_EQ(wells_of(content), QStringList{u"B1:T:fam:S:20"_s});
    // Points without two finite numbers are left out of the curve.
    EXPECT_EQ(content.rows[0].points, (QList<QPointF>{{1, 5}, {4, 9.5}}));
    // The threshold that the Cq was read at comes with the curve.
    EXPECT_EQ(content.rows[0].threshold, 0.25);
}

// Undetermined written as the last cycle: only a Cq equal to the last cycle of the data
// element's own curve is no Cq.
// Verifies: REQ-IMP-007
TEST(RdmlDocument, CqAtTheLastCycleOfItsCurveIsNone) {
    const auto curve = [](int cycles) {
        QByteArray points;
        for (int c = 1; c <= cycles; ++c) {
            points += "<adp><cyc>" + QByteArray::number(c) + ".0</cyc><fluor>1</fluor></adp>";
        }
        return points;
    };
    const struct {
        const char* what;
        QByteArray data;
        QString cq;
    } cases[] = {
        {"40.0 with 40 cycles", "<cq>40.0</cq>" + curve(40), u""_s},
        {"40 with 40 cycles", "<cq>40</cq>" + curve(40), u""_s},
        {"39.99 with 40 cycles", "<cq>39.99</cq>" + curve(40), u"39.99"_s},
        {"40.0 with 45 cycles", "<cq>40.0</cq>" + curve(45), u"40.0"_s},
        {"40.0 without a curve", "<cq>40.0</cq>", u"40.0"_s},
    };
    for (const auto& c : cases) {
        const RdmlContent content = read_default(
            document(one_run(react("1", R"(<data><tar id="O"/>)" + c.data + "</data>"))));
        ASSERT_EQ(content.status, RdmlStatus::ok) << c.what;
        EXPECT_EQ(content.rows.value(0).cq, c.cq) << c.what;
    }
}

// Verifies: REQ-IMP-007
TEST(RdmlDocument, ChannelRunsAreOnePlate) {
    // The channels of one plate written as two runs, as one instrument exports them.
    const QByteArray fam = R"(<run id="Amp_FAM">)" +
                           react("1", R"(<sample id="S1"/>)" + data("O", "<cq>20</cq>")) +
                           react("2", R"(<sample id="S2"/>)" + data("O", "<cq>21</cq>")) + "</run>";
    const QByteArray vic =
        R"(<run id="Amp_VIC">)" + react("1", R"(<sample id="S1"/>)" + data("IPC", "<cq>25</cq>")) +
        react("2", R"(<sample id="S2"/>)" + data("IPC", "<cq>26</cq>")) + "</run>";
    const QByteArray xml = document(R"(<experiment id="E">)" + fam + vic + "</experiment>");
    const QList<RdmlRunId> runs{run_id(u"E"_s, u"Amp_FAM"_s, {u"FAM"_s}, {u"O"_s}, 2),
                                run_id(u"E"_s, u"Amp_VIC"_s, {u"VIC"_s}, {u"IPC"_s}, 2)};
    EXPECT_EQ(list_rdml_runs(xml), runs);
    const RdmlChoice all{.runs = {0, 1}, .channels = true};
    EXPECT_EQ(rdml_choices(runs), (QList<RdmlChoice>{{{0}, false}, {{1}, false}, all}));
    EXPECT_EQ(rdml_default_choice(runs), all);
    EXPECT_EQ(rdml_choice_label(runs, all), u"E/Amp_FAM + E/Amp_VIC"_s);
    const RdmlContent content = read_default(xml);
    ASSERT_EQ(content.status, RdmlStatus::ok);
    EXPECT_EQ(wells_of(content), (QStringList{u"A1:O:FAM:S1:20"_s, u"A2:O:FAM:S2:21"_s,
                                              u"A1:IPC:VIC:S1:25"_s, u"A2:IPC:VIC:S2:26"_s}));

    // With another run in the file, all channels is one choice among the runs.
    const QByteArray more = document(R"(<experiment id="E">)" + fam + vic +
                                     R"(</experiment><experiment id="F">)" + fam + "</experiment>");
    const std::optional<QList<RdmlRunId>> three = list_rdml_runs(more);
    ASSERT_TRUE(three);
    EXPECT_FALSE(rdml_default_choice(*three));
    EXPECT_EQ(rdml_choices(*three).size(), 4);
    EXPECT_EQ(rdml_choices(*three).last(), all);
    // Runs of one dye are not channels of one plate.
    const std::optional<QList<RdmlRunId>> same =
        list_rdml_runs(document(R"(<experiment id="E">)" + fam +
                                QByteArray(fam).replace("Amp_FAM", "Again") + "</experiment>"));
    ASSERT_TRUE(same);
    EXPECT_EQ(rdml_choices(*same).size(), 2);
    EXPECT_FALSE(rdml_default_choice(*same));
}

// Verifies: REQ-IMP-007
TEST(RdmlDocument, SeveralRunsNeedAChoice) {
    const QByteArray run_a = R"(<run id="A">)" + react("1", data("O", "<cq>20</cq>")) + "</run>";
    const QByteArray run_b = R"(<run id="B">)" + react("2", data("IPC", "<cq>21</cq>")) + "</run>";
    const QByteArray xml =
        document(R"(<experiment id="E1">)" + run_a + run_b +
                 R"(</experiment><experiment id="E2">)" + run_a + "</experiment>");
    const QList<RdmlRunId> all{run_id(u"E1"_s, u"A"_s, {u"FAM"_s}, {u"O"_s}, 1),
                               run_id(u"E1"_s, u"B"_s, {u"VIC"_s}, {u"IPC"_s}, 1),
                               run_id(u"E2"_s, u"A"_s, {u"FAM"_s}, {u"O"_s}, 1)};
    ASSERT_EQ(list_rdml_runs(xml), all);
    EXPECT_FALSE(rdml_default_choice(all));
    EXPECT_EQ(read_default(xml).status, RdmlStatus::malformed);

    // Choices are taken by position.
    const RdmlContent b = read_rdml_document(xml, {.runs = {1}, .channels = false}, all);
    ASSERT_EQ(b.status, RdmlStatus::ok);
    EXPECT_EQ(wells_of(b), QStringList{u"A2:IPC:VIC::21"_s});
    const RdmlContent e2 = read_rdml_document(xml, {.runs = {2}, .channels = false}, all);
    ASSERT_EQ(e2.status, RdmlStatus::ok);
    EXPECT_EQ(wells_of(e2), QStringList{u"A1:O:FAM::20"_s});
    // A file that no longer holds the runs the choice was made from is not read.
    QList<RdmlRunId> other = all;
    other[2].run = u"C"_s;
    EXPECT_EQ(read_rdml_document(xml, {.runs = {1}, .channels = false}, other).status,
              RdmlStatus::malformed);
}

// Verifies: REQ-IMP-007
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
        {"target defined after its use",
         document(one_run(react("1", data("T"))) + R"(<target id="T"><dyeId id="FAM"/></target>)")},
        {"data without a target", document(one_run(react("1", "<data/>")))},
        {"two runs of the same ids",
         document(
             R"(<experiment id="E"><run id="A"/></experiment><experiment id="E"><run id="A"/></experiment>)")},
        {"plate format after a reaction",
         document(R"(<experiment id="E"><run id="A">)" + react("1", data("O")) +
                  "<pcrFormat><rows>8</rows><columns>12</columns></pcrFormat></run></experiment>")},
        {"document type without entities", "<!DOCTYPE rdml>\n" + document(one_run(""))},
        {"external entity",
         R"(<!DOCTYPE rdml [<!ENTITY x SYSTEM "file:///etc/passwd">]>
<rdml xmlns="http://www.rdml.org"><target id="&x;"/></rdml>)"},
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
        EXPECT_EQ(read_default(c.xml).status, RdmlStatus::malformed) << c.what;
        EXPECT_FALSE(list_rdml_runs(c.xml).has_value()) << c.what;
    }
}

// Verifies: REQ-IMP-007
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

    // The archive as one instrument writes it: a spanning marker before the first member,
    // which is named after the experiment.
    EXPECT_EQ(rdml_xml_of("PK\x07\x08" + test::rdml_zip(xml, u"Experiment 1.xml"_s)), xml);
    EXPECT_EQ(rdml_xml_of(test::rdml_zip_members(
                  {{u"Experiment 1.xml"_s, "<x/>"}, {u"rdml_data.xml"_s, xml}, {u"a.txt"_s, "a"}})),
              xml);
    // Two members of one name, or two candidates and no rdml_data.xml, are ambiguous.
    EXPECT_FALSE(rdml_xml_of(
        test::rdml_zip_members({{u"rdml_data.xml"_s, xml}, {u"rdml_data.xml"_s, "<x/>"}})));
    EXPECT_FALSE(rdml_xml_of(
        test::rdml_zip_members({{u"rdml_data.xml"_s, xml}, {u"RDML_Data.xml"_s, "<x/>"}})));
    EXPECT_FALSE(rdml_xml_of(test::rdml_zip_members({{u"a.xml"_s, xml}, {u"b.XML"_s, xml}})));
    EXPECT_FALSE(rdml_xml_of(test::rdml_zip_members({{u"a.txt"_s, xml}})));

    EXPECT_TRUE(is_rdml_path(u"/x/run.rdml"_s));
    EXPECT_TRUE(is_rdml_path(u"run.RdMl"_s));
    EXPECT_FALSE(is_rdml_path(u"run.rdml.txt"_s));
    EXPECT_FALSE(is_rdml_path(u"run.xml"_s));
}

// Verifies: REQ-IMP-008
TEST(RdmlRuns, ListedFromRegularFilesOnly) {
    QTemporaryDir dir;
    const QByteArray xml =
        document(R"(<experiment id="E"><run id="A"/><run id="B"/></experiment>)");
    const QList<RdmlRunId> runs{run_id(u"E"_s, u"A"_s), run_id(u"E"_s, u"B"_s)};
    EXPECT_EQ(rdml_runs(test::write_file(dir, u"a.rdml"_s, test::rdml_zip(xml))), runs);
    EXPECT_EQ(rdml_runs(test::write_file(dir, u"b.rdml"_s, xml)), runs);
    EXPECT_FALSE(rdml_runs(dir.filePath(u"missing.rdml"_s)));
    EXPECT_FALSE(rdml_runs(dir.path()));
#ifdef _WIN32
    // A name Windows keeps for a device is never opened.
    EXPECT_FALSE(rdml_runs(dir.filePath(u"nul.rdml"_s)));
#else
    // A FIFO is never opened for reading, so nothing waits for a writer.
    const QString fifo = dir.filePath(u"fifo.rdml"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(rdml_runs(fifo));
#endif
}

// Verifies: REQ-IMP-007
TEST(RdmlCurves, KeptPerWellAndChannelWithTheirCq) {
    QTemporaryDir dir;
    const QString path = test::rdml_from_export(
        dir, test::fixture_path(u"ui/two_samples_abi7500.txt"_s), u"run.rdml"_s);
    RunModel model;
    StatusPanes panes;
    RunCurves curves;
    curves.curves.append(AmplificationCurve{});  // a previous run's curves go
    load_file(model, panes, path, {}, {.rdml = std::nullopt, .curves = &curves});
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
    load_file(model, panes, bare, {}, {.rdml = std::nullopt, .curves = &curves});
    EXPECT_EQ(model.LAST_ERROR, SUCCESS);
    EXPECT_TRUE(curves.empty());
}

// Bad files through the whole load: each ends with a definite code, never a crash or hang,
// and the file itself is left as it was.
class RdmlBadInput : public ::testing::Test {
  protected:
    QTemporaryDir dir;

    // `choice`: the position of a choice among the file's choices, as the window or the
    // tool passes it; -1 for none.
    // `shown`, when given, receives the panes the load wrote.
    int load(const QString& name, const QByteArray& bytes, int choice = -1,
             StatusPanes* shown = nullptr) {
        const QString path = test::write_file(dir, name, bytes);
        LoadOptions options;
        if (choice >= 0) {
            const std::optional<QList<RdmlRunId>> runs = rdml_runs(path);
            EXPECT_TRUE(runs) << name.toStdString();
            if (runs) {
                options.rdml =
                    RdmlSelection{.runs = *runs, .choice = rdml_choices(*runs).value(choice)};
            }
        }
        RunModel model;
        StatusPanes panes;
        load_file(model, panes, path, {}, options);
        EXPECT_TRUE(test::load_ended_consistently(model, panes, path)) << name.toStdString();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly) && file.readAll() == bytes)
            << name.toStdString();
        if (shown != nullptr) {
            *shown = panes;
        }
        return model.LAST_ERROR;
    }
};

// Verifies: REQ-IMP-009
TEST_F(RdmlBadInput, EachEndsWithItsCode) {
    const QByteArray good = document(one_run(react("1", data("O", "<cq>20</cq>"))));
    const QByteArray zip = test::rdml_zip(good);
    // A byte inside the deflated member: past the local header, its name and extra field.
    QByteArray corrupt = zip;
    const auto u16 = [&](int at) { return uchar(zip[at]) | (uchar(zip[at + 1]) << 8); };
    const int data_at = 30 + u16(26) + u16(28) + 20;
    corrupt[data_at] = char(corrupt[data_at] ^ 0x5a);
    const QByteArray two_runs =
        document(R"(<experiment id="E"><run id="A"/><run id="B"/></experiment>)");
    const auto with_cq = [](const QByteArray& cq) {
        return document(one_run(react("1", R"(<sample id="S1"/>)" + data("O", cq))));
    };
    QByteArray many_attributes = "<target id=\"X\"";
    for (int i = 1; i < RDML_MAX_ATTRIBUTES; ++i) {
        many_attributes += " a" + QByteArray::number(i) + "=\"\"";
    }
    QByteArray many_runs = R"(<experiment id="E">)";
    for (qsizetype i = 0; i <= RDML_MAX_RUNS; ++i) {
        many_runs += R"(<run id=")" + QByteArray::number(i) + R"("/>)";
    }
    many_runs += "</experiment>";
    const struct {
        const char* what;
        QByteArray bytes;
        int code;
        int choice;
    } cases[] = {
        // The container.
        {"truncated archive", zip.left(zip.size() / 2), NOT_YET_ANALYZED, -1},
        {"damaged entry", corrupt, NOT_YET_ANALYZED, -1},
        {"archive without an XML member", test::rdml_zip(good, u"data.txt"_s), NOT_YET_ANALYZED,
         -1},
        {"two members of one name",
         test::rdml_zip_members({{u"rdml_data.xml"_s, good}, {u"rdml_data.xml"_s, two_runs}}),
         NOT_YET_ANALYZED, -1},
        {"two XML members, no rdml_data.xml",
         test::rdml_zip_members({{u"a.xml"_s, good}, {u"b.xml"_s, good}}), NOT_YET_ANALYZED, -1},
        {"bytes before the archive", "PK\x07\x08" + zip, NO_CHANNEL_FOUND_ERROR, -1},
        {"unclosed element", good.left(good.size() - 9), NOT_YET_ANALYZED, -1},
        {"a text export named .rdml",
         "Well\tSample Name\tTarget Name\tReporter\tCq\nA1\tS\tO\tFAM\t20\n", NOT_YET_ANALYZED, -1},
        // No DTD, no entities of its own.
        {"document type", "<!DOCTYPE rdml>\n" + good, NOT_YET_ANALYZED, -1},
        {"internal entity",
         "<!DOCTYPE rdml [<!ENTITY s \"S1\">]>\n" + QByteArray(good).replace("<cq>20", "<cq>&s;"),
         NOT_YET_ANALYZED, -1},
        {"undeclared entity", with_cq("<cq>&x;</cq>"), NOT_YET_ANALYZED, -1},
        {"element of too many attributes",
         document(many_attributes + R"( b=""><dyeId id="FAM"/></target>)" + one_run("")),
         NOT_YET_ANALYZED, -1},
        {"sample id longer than any name",
         document(
             one_run(react("1", R"(<sample id=")" + QByteArray(RDML_MAX_ATTRIBUTE_UNITS + 1, 's') +
                                    R"("/>)" + data("O")))),
         NOT_YET_ANALYZED, -1},
        {"element of the most attributes",
         document(many_attributes + R"(><dyeId id="FAM"/></target>)" + one_run("")),
         QC_COMMON_ERROR, -1},
        // Runs: by identity, never by label.
        {"several runs, none chosen", two_runs, NOT_YET_ANALYZED, -1},
        {"two runs of the same ids",
         document(R"(<experiment id="E"><run id="A"/><run id="A"/></experiment>)"),
         NOT_YET_ANALYZED, -1},
        {"more runs than a file may hold", document(many_runs), NOT_YET_ANALYZED, -1},
        {"the second run chosen", two_runs, QC_COMMON_ERROR, 1},
        {"tar naming no target", document(one_run(react("1", data("KRAS")))), NOT_YET_ANALYZED, -1},
        {"target without a dye", document(R"(<target id="N"/>)" + one_run(react("1", data("N")))),
         NOT_YET_ANALYZED, -1},
        {"empty data elements", document(one_run(react("1", "<data/><data/>"))), NOT_YET_ANALYZED,
         -1},
        // One well, one reaction; one target, one data element.
        {"react id 0", document(one_run(react("0", data("O")))), WRONG_WELL_ID_READ_ERROR, -1},
        {"negative react id", document(one_run(react("-4", data("O")))), WRONG_WELL_ID_READ_ERROR,
         -1},
        {"react id not a number", document(one_run(react("X1", data("O")))),
         WRONG_WELL_ID_READ_ERROR, -1},
        {"reaction beyond the plate", document(one_run(react("97", data("O")))),
         WRONG_WELL_ID_READ_ERROR, -1},
        {"384-well plate",
         document(one_run(react("13", data("O")),
                          "<pcrFormat><rows>16</rows><columns>24</columns></pcrFormat>")),
         WRONG_WELL_ID_READ_ERROR, -1},
        {"plate position on a 384-well plate",
         document(one_run(react("A1", data("O")),
                          "<pcrFormat><rows>16</rows><columns>24</columns></pcrFormat>")),
         WRONG_WELL_ID_READ_ERROR, -1},
        {"two reactions of one well",
         document(one_run(react("27", data("O")) + react("27", data("IPC")))),
         WRONG_WELL_ID_READ_ERROR, -1},
        {"one well spelled 27 and 027",
         document(one_run(react("27", data("O")) + react("027", data("IPC")))),
         WRONG_WELL_ID_READ_ERROR, -1},
        {"one well spelled 27 and +27",
         document(one_run(react("27", data("O")) + react("+27", data("IPC")))),
         WRONG_WELL_ID_READ_ERROR, -1},
        {"one well spelled 25 and C1",
         document(one_run(react("25", data("O")) + react("C1", data("IPC")))),
         WRONG_WELL_ID_READ_ERROR, -1},
        {"two data elements of one target",
         document(one_run(react("1", data("O", "<cq>20</cq>") + data("O", "<cq>35</cq>")))),
         WRONG_WELL_ID_READ_ERROR, -1},
        {"two targets on one channel",
         document(R"(<target id="KRAS2"><dyeId id="FAM"/></target>)" +
                  one_run(react("1", data("O", "<cq>20</cq>") + data("KRAS2", "<cq>35</cq>")))),
         WRONG_WELL_ID_READ_ERROR, -1},
        // A Cq that cannot be read is never "no Cq".
        {"Cq inside a child element", with_cq("<cq><value>28.8</value></cq>"),
         WRONG_CQ_READED_ERROR, -1},
        {"Cq from a predefined entity", with_cq("<cq>&lt;28.8</cq>"), WRONG_CQ_READED_ERROR, -1},
        {"text around the Cq", with_cq("<cq>28.8 cycles</cq>"), WRONG_CQ_READED_ERROR, -1},
        {"Cq split by a comment", with_cq("<cq>2<!-- -->8.8</cq>"), WRONG_CQ_READED_ERROR, -1},
        {"empty Cq", with_cq("<cq/>"), WRONG_CQ_READED_ERROR, -1},
        {"Cq as a word", with_cq("<cq>NaN</cq>"), WRONG_CQ_READED_ERROR, -1},
        {"Cq with a decimal comma", with_cq("<cq>28,8</cq>"), WRONG_CQ_READED_ERROR, -1},
        {"two Cq elements", with_cq("<cq>20</cq><cq>21</cq>"), WRONG_CQ_READED_ERROR, -1},
        {"unreadable Cq", with_cq("<cq>24.1.2</cq>"), WRONG_CQ_READED_ERROR, -1},
        // Through the row checks.
        {"empty target id",
         document(R"(<target id=""><dyeId id="FAM"/></target>)" + one_run(react("1", data("")))),
         TARGET_NAME_EMPTY_ERROR, -1},
        {"target outside the catalogue",
         document(R"(<target id="EGFR"><dyeId id="FAM"/></target>)" +
                  one_run(react("1", data("EGFR")))),
         WRONG_TARGET_FOUND_ERROR, -1},
        {"IPC read on FAM",
         document(R"(<target id="ipc"><dyeId id="FAM"/></target>)" +
                  one_run(react("1", data("ipc")))),
         WRONG_CHANNEL_FOR_TARGET_FOUND_ERROR, -1},
        {"a run without reactions", document(one_run("")), QC_COMMON_ERROR, -1},
        {"a file without runs", document(""), QC_COMMON_ERROR, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(load(u"bad.rdml"_s, c.bytes, c.choice), c.code) << c.what;
    }
}

// Files that could credit a call to the wrong patient, or drop data without a word: each
// ends with its code, and the samples pane says what the operator must know.
// Verifies: REQ-IMP-009
TEST_F(RdmlBadInput, SamplesAndExclusionsSayWhatHappened) {
    const QString refused =
        u"Ошибка чтения и/или разбора файла данных.\nНеверно экспортированы "
        u"данные, повторите экспорт согласно инструкции по применению."_s;
    // A plate whose NTC (B1 and B2) amplified target O: as read, the run fails on it.
    test::FixtureRun run;
    run.rows = test::export_rows(test::fixture_path(u"import/abi7500_plate.txt"_s));
    for (test::FixtureRow& row : run.rows) {
        if (row.well == u"B1"_s && row.target == TARGET_O) {
            row.cq = u"33.0"_s;
        }
    }
    const QByteArray plate = test::rdml_xml({run});
    const QByteArray kras = "KRAS ex2 c12/13";
    const auto ntc_excluded = [&](const QByteArray& excl) {
        QByteArray xml = plate;
        for (const auto& [react_id, target] : {std::pair<QByteArray, QByteArray>{"13", "O"},
                                               {"13", "IPC"},
                                               {"14", kras},
                                               {"14", "IPC"}}) {
            xml = test::with_excl(xml, react_id, target, excl);
        }
        return xml;
    };
    const QString warned = u"Внимание! В программе прибора из анализа исключены данные: "_s;
    const QString ntc_warning =
        warned +
        u"лунка B1, образец \"NTC\", Мишень \"O\", причина: \"contaminated\"; "
        u"лунка B1, образец \"NTC\", Мишень \"IPC\", причина: \"contaminated\"; "
        u"лунка B2, образец \"NTC\", Мишень \"KRAS ex2 c12/13\", причина: "
        u"\"contaminated\"; лунка B2, образец \"NTC\", Мишень \"IPC\", причина: "
        u"\"contaminated\". Эти данные не анализируются.\n\n"_s;
    const QString analysed = u"Файл данных проанализирован."_s;
    const struct {
        const char* what;
        QByteArray bytes;
        int code;
        QString samples_pane;             // a text the samples pane holds
        QString after_announcement = {};  // what comes right after the "Загружен файл" line
    } cases[] = {
        {"a reaction naming two samples",
         document(one_run(
             react("1", R"(<sample id="S02"/><sample id="S01"/>)" + data("O", "<cq>20</cq>")))),
         WRONG_WELL_ID_READ_ERROR, refused},
        {"a reaction naming one sample twice",
         document(one_run(
             react("1", R"(<sample id="S01"/><sample id="S01"/>)" + data("O", "<cq>20</cq>")))),
         WRONG_WELL_ID_READ_ERROR, refused},
        // Exclusions: what the file excludes stays out, and the pane says so first. A well left
        // with its IPC alone lacks a channel, as it would without the excluded data.
        {"the contaminated NTC as read", plate, PURE_O_BY_NTC_ERROR,
         u"Контрольный образец NTC не соответствует норме по Мишени"_s},
        {"the contaminated NTC excluded", ntc_excluded("<excl>contaminated</excl>"), SUCCESS,
         analysed, ntc_warning},
        {"excluded for no reason", test::with_excl(plate, "26", kras, "<excl/>"),
         NO_CHANNEL_FOUND_ERROR, u"укажите каналы флуоресценции FAM и VIC"_s,
         warned + u"лунка C2, образец \"S1\", Мишень \"KRAS ex2 c12/13\", причина не "
                  u"указана. Эти данные не анализируются.\n\n"_s},
        {"excluded, the reason with white space",
         test::with_excl(plate, "26", kras, "<excl>\n  no amplification \n</excl>"),
         NO_CHANNEL_FOUND_ERROR, u"причина: \"no amplification\". Эти"_s},
        {"excluded by a word", test::with_excl(plate, "26", kras, "<excl>true</excl>"),
         NO_CHANNEL_FOUND_ERROR, u"причина: \"true\""_s},
        // A reaction before the rest of the plate is read: the read stops all the same.
        {"an excluded reaction naming two samples",
         document(one_run(react("1", R"(<sample id="S02"/><sample id="S01"/>)" +
                                         data("O", "<cq>20</cq><excl>x</excl>")))),
         WRONG_WELL_ID_READ_ERROR, refused},
        {"an excluded data element repeating its target",
         document(one_run(
             react("1", data("O", "<cq>20</cq>") + data("O", "<cq>35</cq><excl>x</excl>")))),
         WRONG_WELL_ID_READ_ERROR, refused},
    };
    // The pipeline announces the path as it was given; only the windows show native separators.
    const QString announcement = u"Загружен файл "_s + dir.filePath(u"case.rdml"_s) + u"\n\n"_s;
    for (const auto& c : cases) {
        StatusPanes panes;
        EXPECT_EQ(load(u"case.rdml"_s, c.bytes, -1, &panes), c.code) << c.what;
        EXPECT_TRUE(panes.samples.contains(c.samples_pane)) << c.what << "\n"
                                                            << panes.samples.toStdString();
        EXPECT_TRUE(panes.samples.startsWith(announcement + c.after_announcement))
            << c.what << "\n"
            << panes.samples.toStdString();
    }
    // An NTC whose every well is excluded is no NTC: the QC pane says so, as specified.
    StatusPanes panes;
    ASSERT_EQ(load(u"case.rdml"_s, ntc_excluded("<excl>contaminated</excl>"), -1, &panes), SUCCESS);
    EXPECT_TRUE(panes.qc.startsWith(
        u"Внимание! В постановку ПЦР не были включены образцы NTC. Результаты анализа данных "
        u"могут быть недостоверными из-за контаминации исследуемых образцов.\n\n"_s))
        << panes.qc.toStdString();
}

// "false" and "0" in excl are how some writers say "not excluded": the data are analysed,
// and nothing is said. Anything else keeps them out, and the analysis of the rest is the
// analysis of a file without them.
// Verifies: REQ-IMP-009
TEST_F(RdmlBadInput, ExclusionsLeaveTheRestAsItWas) {
    test::FixtureRun run;
    run.rows = test::export_rows(test::fixture_path(u"import/abi7500_plate.txt"_s));
    const QByteArray plate = test::rdml_xml({run});
    const auto calls = [&](const QByteArray& xml, QList<ExcludedData>* excluded = nullptr) {
        const QString path = test::write_file(dir, u"calls.rdml"_s, xml);
        RunModel model;
        StatusPanes panes;
        load_file(model, panes, path, {}, {});
        EXPECT_EQ(model.LAST_ERROR, SUCCESS) << panes.samples.toStdString();
        if (excluded != nullptr) {
            *excluded = model.excluded_data;
        } else {
            EXPECT_FALSE(panes.samples.contains(u"исключены данные"_s)) << xml.data();
        }
        return model.sample_target_result_dict;
    };
    const CellGrid as_read = calls(plate);
    ASSERT_EQ(as_read.value(u"S1"_s).value(KRASEXON2C1213), QC_MUT);
    for (const QByteArray& excl :
         {QByteArray("<excl>false</excl>"), QByteArray("<excl> FALSE\n</excl>"),
          QByteArray("<excl>False</excl>"), QByteArray("<excl>0</excl>"),
          QByteArray("<excl> 0 </excl>")}) {
        EXPECT_EQ(calls(test::with_excl(plate, "26", "KRAS ex2 c12/13", excl)), as_read)
            << excl.data();
    }
    // S2's KRAS reaction (D2) excluded, and the same plate without it.
    QList<ExcludedData> excluded;
    const QByteArray kept_out =
        test::with_excl(test::with_excl(plate, "38", "KRAS ex2 c12/13", "<excl>x</excl>"), "38",
                        "IPC", "<excl>x</excl>");
    const CellGrid without_d2 = calls(kept_out, &excluded);
    EXPECT_EQ(excluded, (QList<ExcludedData>{{u"D2"_s, u"S2"_s, u"KRAS ex2 c12/13"_s, u"x"_s},
                                             {u"D2"_s, u"S2"_s, u"IPC"_s, u"x"_s}}));
    test::FixtureRun fewer = run;
    fewer.rows.removeIf([](const test::FixtureRow& row) { return row.well == u"D2"_s; });
    EXPECT_EQ(without_d2, calls(test::rdml_xml({fewer})));
    EXPECT_NE(without_d2, as_read);
}

// The channels of one plate as separate runs: a well must hold one sample in all of them.
// Verifies: REQ-IMP-009
TEST_F(RdmlBadInput, ChannelRunsOfDifferentSamples) {
    const QByteArray fam =
        R"(<run id="FAM">)" + react("1", R"(<sample id="S1"/>)" + data("O")) + "</run>";
    const QByteArray vic =
        R"(<run id="VIC">)" + react("1", R"(<sample id="S2"/>)" + data("IPC")) + "</run>";
    EXPECT_EQ(
        load(u"channels.rdml"_s, document(R"(<experiment id="E">)" + fam + vic + "</experiment>")),
        WRONG_WELL_ID_READ_ERROR);
}

// Verifies: REQ-IMP-009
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

// The pass before the XML reader counts attributes and finds a document type in UTF-8 and in
// UTF-16 or UTF-32 of either byte order, with or without a byte order mark; quoted values,
// comments, CDATA and processing instructions hide nothing from it and feign nothing.
// Verifies: REQ-IMP-009
TEST(RdmlMarkup, AttributesAndDocumentTypeInAnyEncoding) {
    QByteArray most = "<r";
    for (int i = 0; i < RDML_MAX_ATTRIBUTES; ++i) {
        most += " a" + QByteArray::number(i) + "='='";
    }
    const QByteArray too_many = most + " b=\"\"/>";
    most += "/>";
    const QByteArray decoys =
        "<r><!-- <x a=1 b=2> <!DOCTYPE --><![CDATA[<!DOCTYPE x>]]><?p <!x?>"
        "<e a='>' b=\"<\"/></r>";
    const auto encoded = [](const QByteArray& utf8, QStringConverter::Encoding encoding) {
        QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
        const QString text = QString::fromUtf8(utf8);
        return QByteArray(encoder(text));
    };
    for (const auto encoding :
         {QStringConverter::Utf8, QStringConverter::Utf16LE, QStringConverter::Utf16BE,
          QStringConverter::Utf32LE, QStringConverter::Utf32BE}) {
        SCOPED_TRACE(int(encoding));
        EXPECT_TRUE(rdml_markup_acceptable(encoded(most, encoding)));
        EXPECT_FALSE(rdml_markup_acceptable(encoded(too_many, encoding)));
        EXPECT_TRUE(rdml_markup_acceptable(encoded(decoys, encoding)));
        EXPECT_FALSE(rdml_markup_acceptable(encoded("<!DOCTYPE r><r/>", encoding)));
        // The longest attribute value, and one unit more.
        const QByteArray longest(RDML_MAX_ATTRIBUTE_UNITS, 's');
        EXPECT_TRUE(rdml_markup_acceptable(encoded("<r id='" + longest + "'/>", encoding)));
        EXPECT_FALSE(rdml_markup_acceptable(encoded("<r id=\"s" + longest + "\"/>", encoding)));
    }
    // Without a byte order mark, the first "<" tells the width.
    EXPECT_FALSE(rdml_markup_acceptable(QByteArray("<\0!\0D\0", 6)));
    EXPECT_FALSE(rdml_markup_acceptable(QByteArray("\0<\0!\0D", 6)));
}
