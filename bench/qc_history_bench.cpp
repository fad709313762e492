// The history of the controls across runs over ten years of a busy lab: 25,000 loads, each
// with its protocol, under one lot change a year, in one chained journal made here. The chart
// window's data (journal read, each run once, limits and rules) and the tool's qc-history JSON
// are timed against the floor of `journal --check` over the same file, and so is what each
// further load costs for its control warnings: one load appended, then the warnings, read all
// again or read on by a reader kept from load to load.
//
//   qc_history_bench [benchmark options]   times (Google Benchmark)
//   qc_history_bench --peak-rss            peak resident memory of the check, of the window's
//                                          data and of the JSON, each in a process of its own

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

#include "analysis/pipeline.h"
#include "model/sha256.h"
#include "qc/control_warnings.h"
#include "qc/journal_history_reader.h"
#include "qc/qc_history.h"
#include "qc/qc_history_output.h"
#include "results/journal.h"
#include "results/journal_check.h"
#include "results/journal_file.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int LOADS = 25000;

QString journal_file() {
    static QTemporaryDir dir;
    return dir.filePath(u"journal.jsonl"_s);
}

QJsonObject example_load() {
    kt::RunModel model;
    kt::StatusPanes panes;
    const QString example = QStringLiteral(KT_EXAMPLES_DIR "/abi7500_full_plate.txt");
    kt::load_file(model, panes, example);
    return kt::load_entry(model, example);
}

// Entries as the program writes them, from a load of the example plate, each load its own
// export; chained as the journal chains them.
void make_journal(const QString& path) {
    kt::RunModel model;
    kt::StatusPanes panes;
    const QString example = QStringLiteral(KT_EXAMPLES_DIR "/abi7500_full_plate.txt");
    kt::load_file(model, panes, example);
    const QJsonObject load = kt::load_entry(model, example);
    const QJsonObject protocol = kt::protocol_entry(model, u"all"_s, u"/lab/protocols/p.pdf"_s,
                                                    QByteArray(), u"Иванова"_s, u"2026-01-01"_s);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QByteArray previous = kt::CHAIN_START.toLatin1();
    const QDateTime start(QDate(2016, 1, 4), QTime(8, 0), Qt::UTC);
    const auto write = [&](QJsonObject entry, qint64 minute) {
        entry.insert(u"time"_s, start.addSecs(60 * minute).toString(Qt::ISODateWithMs));
        entry.insert(u"prev"_s, QString::fromLatin1(previous));
        const QByteArray line = QJsonDocument(entry).toJson(QJsonDocument::Compact);
        previous = kt::sha256_hex(line).toLatin1();
        file.write(line + '\n');
    };
    for (int i = 0; i < LOADS; ++i) {
        const qint64 minute = qint64{210} * i;  // about seven loads a day for ten years
        if (i % 2500 == 0) {
            write(kt::lot_entry(u"LOT-%1"_s.arg(i / 2500)), minute - 1);
        }
        QJsonObject entry = load;
        entry.insert(u"sha256"_s, kt::sha256_hex(QByteArray::number(i)));
        write(entry, minute);
        write(protocol, minute + 5);
    }
}

void ensure_journal() {
    if (!QFile::exists(journal_file())) {
        make_journal(journal_file());
    }
}

void BM_JournalCheck(benchmark::State& state) {
    ensure_journal();
    for (auto _ : state) {
        const kt::JournalCheck check = kt::check_journal(journal_file());
        benchmark::DoNotOptimize(check);
    }
}
BENCHMARK(BM_JournalCheck)->Unit(benchmark::kMillisecond);

void BM_QcChartWindowData(benchmark::State& state) {
    ensure_journal();
    for (auto _ : state) {
        const kt::JournalHistory read = kt::read_journals({journal_file()});
        const kt::QcHistory history = kt::qc_history(read, {});
        benchmark::DoNotOptimize(history);
        state.counters["runs"] = double(read.runs.size());
    }
}
BENCHMARK(BM_QcChartWindowData)->Unit(benchmark::kMillisecond);

void BM_QcHistoryJson(benchmark::State& state) {
    ensure_journal();
    for (auto _ : state) {
        const kt::JournalHistory read = kt::read_journals({journal_file()});
        const kt::QcHistory history = kt::qc_history(read, {});
        const QByteArray json = kt::qc_history_json(read, history, {});
        benchmark::DoNotOptimize(json);
    }
}
BENCHMARK(BM_QcHistoryJson)->Unit(benchmark::kMillisecond);

// A copy of the journal that grows by one load, appended as the program appends it, in each
// iteration before the warnings of that load.
class GrowingJournal {
  public:
    GrowingJournal() : entry_(example_load()) {
        ensure_journal();
        QFile::copy(journal_file(), path());
    }
    QString path() const { return dir_.filePath(u"growing.jsonl"_s); }
    QString append() {
        const QString sha256 = kt::sha256_hex(u"next %1"_s.arg(++loads_).toUtf8());
        QJsonObject entry = entry_;
        entry.insert(u"sha256"_s, sha256);
        entry.insert(u"time"_s, QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
        kt::append_whole_line(path(), [&](const QString& prev) {
            entry.insert(u"prev"_s, prev);
            return QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n';
        });
        return sha256;
    }

  private:
    QTemporaryDir dir_;
    QJsonObject entry_;
    int loads_ = 0;
};

void BM_LoadWarningsReadAll(benchmark::State& state) {
    GrowingJournal journal;
    for (auto _ : state) {
        const QString sha256 = journal.append();
        benchmark::DoNotOptimize(kt::journaled_control_warnings({journal.path()}, sha256, {}));
    }
}
BENCHMARK(BM_LoadWarningsReadAll)->Unit(benchmark::kMillisecond);

void BM_LoadWarningsReadOn(benchmark::State& state) {
    GrowingJournal journal;
    kt::JournalHistoryReader reader;
    reader.read({journal.path()});
    for (auto _ : state) {
        const QString sha256 = journal.append();
        benchmark::DoNotOptimize(
            kt::journaled_control_warnings(reader, {journal.path()}, sha256, {}));
        state.counters["lines_parsed"] = double(reader.lines_parsed());
    }
}
BENCHMARK(BM_LoadWarningsReadOn)->Unit(benchmark::kMillisecond);

long peak_rss_kb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--one") == 0) {
        const QString path = QString::fromLocal8Bit(argv[2]);
        const long before = peak_rss_kb();
        const QString which = qEnvironmentVariable("KT_BENCH_CASE");
        if (which == u"check") {
            benchmark::DoNotOptimize(kt::check_journal(path));
        } else if (which == u"window") {
            const kt::JournalHistory read = kt::read_journals({path});
            benchmark::DoNotOptimize(kt::qc_history(read, {}));
        } else {
            const kt::JournalHistory read = kt::read_journals({path});
            benchmark::DoNotOptimize(kt::qc_history_json(read, kt::qc_history(read, {}), {}));
        }
        std::printf("%ld %ld\n", before, peak_rss_kb());
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--peak-rss") == 0) {
        ensure_journal();
        std::printf("journal: %lld MB, %d loads\n\n| Case | Peak RSS |\n|---|---|\n",
                    QFile(journal_file()).size() / (1024 * 1024), LOADS);
        for (const char* which : {"check", "window", "json"}) {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(u"KT_BENCH_CASE"_s, QString::fromLatin1(which));
            p.setProcessEnvironment(env);
            p.start(QCoreApplication::applicationFilePath(), {u"--one"_s, journal_file()});
            p.waitForFinished(-1);
            const QList<QByteArray> kb = p.readAllStandardOutput().trimmed().split(' ');
            std::printf("| %s | %lld MB (%lld MB at start) |\n", which,
                        kb.value(1).toLongLong() / 1024, kb.value(0).toLongLong() / 1024);
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
