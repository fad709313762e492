// RDML loads: the example plate against a bare XML pass over the same document, and hostile
// files that must be answered quickly and in bounded memory. The hostile files are made
// here, never committed.
//
//   rdml_bench [benchmark options]   time of every case (Google Benchmark)
//   rdml_bench --peak-rss            peak resident memory of one load of each case, each in
//                                    a process of its own

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cstdio>
#include <cstring>

#include "analysis/pipeline.h"
#include "import/rdml_container.h"
#include "support/rdml_fixture.h"

namespace {

// Leaves the experiment and run elements open for TAIL to close, so whatever is put between the
// two must be whole react elements. They can refer to the one target declared here, "O".
const QByteArray HEAD =
    R"(<rdml xmlns="http://www.rdml.org" version="1.3"><dye id="FAM"/>)"
    R"(<target id="O"><dyeId id="FAM"/></target><experiment id="E"><run id="R">)"
    R"(<pcrFormat><rows>8</rows><columns>12</columns></pcrFormat>)";
const QByteArray TAIL = "</run></experiment></rdml>";

// Each hostile case: its name and how to make its file's bytes.
struct Case {
    const char* name;
    // A function rather than the bytes themselves, so that a case takes up memory only when it is
    // made.
    QByteArray (*make)();
};

QByteArray million_reactions() {
    QByteArray xml = HEAD;
    // A reaction takes about 64 bytes, so the reserve holds the whole document and the string does
    // not have to grow by copying itself. The ids run far past the 96 positions that the 8 x 12
    // format in HEAD declares.
    xml.reserve(80'000'000);
    for (int n = 1; n <= 1'000'000; ++n) {
        xml += "<react id=\"" + QByteArray::number(n) +
               "\"><data><tar id=\"O\"/><cq>20</cq></data></react>";
    }
    return xml + TAIL;
}

// 37 million empty data elements, deflated into an archive of a few hundred kilobytes.
QByteArray empty_data_archive() {
    QByteArray xml = HEAD + R"(<react id="1">)";
    const qsizetype count = 37'000'000;
    // Each element is 7 bytes, which makes 259 million bytes of XML before compression. The extra
    // 64 cover the 34 bytes of closing tags.
    xml.reserve(xml.size() + count * 7 + 64);
    for (qsizetype i = 0; i < count; ++i) {
        xml += "<data/>";
    }
    xml += "</react>" + TAIL;
    return kt::test::rdml_zip(xml);
}

QByteArray huge_sample_id() {
    // A single attribute value of 104,857,600 bytes, so the size lies in one token and not in the
    // number of elements.
    const qsizetype size = qsizetype(100) * 1024 * 1024;
    return HEAD + R"(<react id="1"><sample id=")" + QByteArray(size, 's') +
           R"("/><data><tar id="O"/><cq>20</cq></data></react>)" + TAIL;
}

QByteArray entity_used_a_million_times() {
    // The DOCTYPE has to stand before the root element, hence before HEAD. Every &e; expands to
    // just "20", so the load comes from the number of references, not from nested growth.
    QByteArray xml = R"(<!DOCTYPE rdml [<!ENTITY e "20">]>)" + HEAD + R"(<react id="1">)";
    for (int i = 0; i < 1'000'000; ++i) {
        xml += "<data><tar id=\"O\"/><cq>&e;</cq></data>";
    }
    return xml + "</react>" + TAIL;
}

QByteArray many_attributes() {
    QByteArray xml = HEAD + "<react id=\"1\"";
    for (int i = 0; i < 100'000; ++i) {
        // The names a0 to a99999 are all different because XML forbids repeating an attribute
        // within one element; a repeat would make the document ill-formed.
        xml += " a" + QByteArray::number(i) + "=\"\"";
    }
    return xml + "/>" + TAIL;
}

// The name of a case serves as its benchmark name, its --make argument and the stem of its file,
// so it must be unique and fit for a file name. The array lives as long as the program, which lets
// registered benchmarks keep pointers into it.
const Case CASES[] = {
    {"million_reactions", million_reactions},
    {"empty_data_archive", empty_data_archive},
    {"huge_sample_id", huge_sample_id},
    {"entity_used_a_million_times", entity_used_a_million_times},
    {"many_attributes", many_attributes},
};

QString example_rdml() {
    return QStringLiteral(KT_EXAMPLES_DIR "/abi7500_full_plate.rdml");
}

// A short write counts as failure too, so a truncated file is not passed on as a complete case.
bool write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Everything the load fills is created anew here, so no state carries over between iterations. The
// outcome is not checked: hostile files go through here as well, and a refusal is as good a result
// to time as a success.
void load_once(const QString& path) {
    kt::RunModel model;
    kt::StatusPanes panes;
    kt::RunCurves curves;
    kt::load_file(model, panes, path, {}, {.rdml = std::nullopt, .curves = &curves});
    benchmark::DoNotOptimize(model.LAST_ERROR);
}

void BM_RdmlExampleLoad(benchmark::State& state) {
    for (auto _ : state) {
        load_once(example_rdml());
    }
}

// The peer: one QXmlStreamReader pass over the example's XML, already inflated.
void BM_RdmlExampleBareXmlPass(benchmark::State& state) {
    QFile file(example_rdml());
    if (!file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("cannot open the example");
        return;
    }
    // Reading and inflating happen before the loop, so the timed part is XML tokenising alone.
    const QByteArray xml = kt::rdml_xml_of(file.readAll()).value_or(QByteArray());
    for (auto _ : state) {
        QXmlStreamReader reader(xml);
        qsizetype tokens = 0;
        // atEnd() also turns true after a parse error, so the loop ends on malformed XML too.
        while (!reader.atEnd()) {
            reader.readNext();
            ++tokens;
        }
        benchmark::DoNotOptimize(tokens);
    }
}

// The file is made and written before the timed loop, so only the load is measured. The pointer
// must stay valid until the benchmarks run, which is well after registration.
void BM_RdmlHostile(benchmark::State& state, const Case* c) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hostile.rdml"));
    if (!write(path, c->make())) {
        state.SkipWithError("cannot write the file");
        return;
    }
    state.counters["file_bytes"] = double(QFile(path).size());
    for (auto _ : state) {
        load_once(path);
    }
}

// The high-water mark since the process started, which never goes down again. A second load in the
// same process would therefore inherit the peak of the first. Linux reports it in kilobytes.
long peak_rss_kb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One process makes the file, another loads it, so that the load's peak is its own.
int peak_rss_table(const QString& self) {
    QTemporaryDir dir;
    std::printf("| Case | File | Peak RSS of the load |\n|---|---|---|\n");
    // Runs this same program as `--load path` and reads the one number it prints. A child that
    // prints 51200 appears as 50.0 MB. Output that is not a number, or none at all, converts to 0.
    const auto run = [&](const QString& name, const QString& path) {
        QProcess load;
        load.start(self, {QStringLiteral("--load"), path});
        // -1 removes the default time limit, since a hostile load may take long.
        load.waitForFinished(-1);
        std::printf(
            "| %s | %lld bytes | %s MB |\n", name.toUtf8().constData(),
            static_cast<long long>(QFile(path).size()),
            QByteArray::number(load.readAllStandardOutput().trimmed().toLong() / 1024.0, 'f', 1)
                .constData());
        std::fflush(stdout);
    };
    run(QStringLiteral("example plate (floor)"), example_rdml());
    for (const Case& c : CASES) {
        const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".rdml"));
        QProcess make;
        make.start(self, {QStringLiteral("--make"), QString::fromLatin1(c.name), path});
        make.waitForFinished(-1);
        run(QString::fromLatin1(c.name), path);
        // Removed straight after its load, so the large files do not pile up in the temporary
        // directory.
        QFile::remove(path);
    }
    return 0;
}

}  // namespace

// The three modes of the memory table are recognised by exact argument count and return before
// Google Benchmark sees the command line; anything else falls through to it. `--make` and `--load`
// are the child processes that peak_rss_table starts.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--make") == 0) {
        for (const Case& c : CASES) {
            if (std::strcmp(argv[2], c.name) == 0) {
                // The exit code is 0 only if the whole file was written; an unknown case name ends
                // in 1.
                return write(QString::fromLocal8Bit(argv[3]), c.make()) ? 0 : 1;
            }
        }
        return 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "--load") == 0) {
        load_once(QString::fromLocal8Bit(argv[2]));
        // The parent parses the entire standard output as one number, so nothing else may be
        // printed in this mode.
        std::printf("%ld\n", peak_rss_kb());
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--peak-rss") == 0) {
        return peak_rss_table(QCoreApplication::applicationFilePath());
    }
    benchmark::RegisterBenchmark("BM_RdmlExampleLoad", BM_RdmlExampleLoad)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_RdmlExampleBareXmlPass", BM_RdmlExampleBareXmlPass)
        ->Unit(benchmark::kMicrosecond);
    // The loop variable is a reference, so &c is the address of the array element itself and
    // outlives the loop. A copy here would leave the benchmark with a dangling pointer.
    for (const Case& c : CASES) {
        benchmark::RegisterBenchmark((std::string("BM_RdmlHostile/") + c.name).c_str(),
                                     BM_RdmlHostile, &c)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
