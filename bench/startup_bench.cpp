// Time from process start to the window shown: the program's window against the floors that
// startup_probe offers (run offscreen unless a platform is set). Every start is a whole new
// process; besides its wall time, the child's own CPU time is counted, which other load on the
// machine disturbs much less.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

extern char** environ;

namespace {

struct Start {
    double wall_ms = 0;
    double cpu_ms = 0;
};

double ms(const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

// Starts the probe in `mode` and waits for it to quit; nothing if it could not run.
std::optional<Start> start_probe(const char* mode) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    std::string probe = KT_STARTUP_PROBE;
    char* argv[] = {probe.data(), const_cast<char*>(mode), nullptr};
    const auto begin = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, probe.c_str(), nullptr, nullptr, argv, environ) != 0) {
        return std::nullopt;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    const std::chrono::duration<double, std::milli> wall = std::chrono::steady_clock::now() - begin;
    return Start{wall.count(), ms(usage.ru_utime) + ms(usage.ru_stime)};
}

// One window per process start; the time is the wall time, `cpu_ms` the process's CPU time.
void BM_Startup(benchmark::State& state, const char* mode) {
    double cpu_ms = 0;
    for (auto _ : state) {
        const std::optional<Start> start = start_probe(mode);
        if (!start) {
            state.SkipWithError("the probe failed");
            break;
        }
        cpu_ms += start->cpu_ms;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu_ms, benchmark::Counter::kAvgIterations);
}

// The program's window against the text floor, started in turn within each iteration (the
// order swapped every time), so that both meet the same load. The ratios are the figures to
// read: `ratio` of the wall times, `cpu_ratio` of the CPU times.
void BM_ProgramAgainstTextFloor(benchmark::State& state) {
    Start floor;
    Start program;
    bool floor_first = true;
    for (auto _ : state) {
        const char* first = floor_first ? "text" : "program";
        const char* second = floor_first ? "program" : "text";
        const std::optional<Start> a = start_probe(first);
        const std::optional<Start> b = a ? start_probe(second) : std::nullopt;
        if (!a || !b) {
            state.SkipWithError("the probe failed");
            break;
        }
        Start& f = floor_first ? floor : program;
        Start& s = floor_first ? program : floor;
        f.wall_ms += a->wall_ms;
        f.cpu_ms += a->cpu_ms;
        s.wall_ms += b->wall_ms;
        s.cpu_ms += b->cpu_ms;
        floor_first = !floor_first;
    }
    using benchmark::Counter;
    state.counters["floor_ms"] = Counter(floor.wall_ms, Counter::kAvgIterations);
    state.counters["program_ms"] = Counter(program.wall_ms, Counter::kAvgIterations);
    state.counters["floor_cpu_ms"] = Counter(floor.cpu_ms, Counter::kAvgIterations);
    state.counters["program_cpu_ms"] = Counter(program.cpu_ms, Counter::kAvgIterations);
    if (floor.wall_ms > 0 && floor.cpu_ms > 0) {
        state.counters["ratio"] = program.wall_ms / floor.wall_ms;
        state.counters["cpu_ratio"] = program.cpu_ms / floor.cpu_ms;
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_Startup, bare_main_window, "bare")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Startup, text_floor, "text")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Startup, program_window, "program")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ProgramAgainstTextFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
