// Feeds arbitrary curves through what the curve view computes before it draws: the readable
// points, the baseline, the corrected curve and the scene in each of its four switches. Any
// non-finite value drawn, a point left unsorted, or a baseline window outside its curve stops
// the fuzzer, as a crash would.

#include <QtGlobal>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "view/curve_baseline.h"
#include "view/curve_scene.h"

namespace {

// Reads the input as it goes; past its end every read is zero.
class Bytes {
  public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    template <typename T>
    T take() {
        T value{};
        const size_t n = std::min(sizeof(T), size_ - std::min(at_, size_));
        std::memcpy(&value, data_ + at_, n);
        at_ += sizeof(T);
        return value;
    }
    bool done() const { return at_ >= size_; }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// A point as a file may give it: raw doubles (NaN, infinities and huge values included), or
// a curve-like series (cycles counting up, now and then repeated or out of order, readings
// of 16 bits scaled by a factor the input chooses).
QPointF next_point(Bytes& in, bool raw, int index, double scale) {
    if (raw) {
        const double x = in.take<double>();
        return {x, in.take<double>()};
    }
    const auto step = in.take<uint8_t>();
    const double cycle = index + 1 + (step < 8 ? -double(step) : 0.0);
    return {cycle, double(in.take<int16_t>()) * scale};
}

void check(bool ok) {
    if (!ok) {
        __builtin_trap();
    }
}

void check_points(const QList<QPointF>& points) {
    for (qsizetype i = 0; i < points.size(); ++i) {
        check(std::isfinite(points[i].x()) && std::isfinite(points[i].y()));
        check(i == 0 || points[i - 1].x() <= points[i].x());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes in(data, size);
    const auto mode = in.take<uint8_t>();
    const bool raw = (mode & 1) != 0;
    const double scale = std::ldexp(1.0, int(in.take<int8_t>()) / 4);
    kt::RunCurves run;
    const int wells = 1 + (mode >> 1) % 4;
    for (int w = 0; w < wells && !in.done(); ++w) {
        kt::AmplificationCurve curve;
        curve.well = QStringLiteral("A%1").arg(w + 1);
        curve.sample = QStringLiteral("S1");
        curve.target = (w % 2 == 0) ? QStringLiteral("KRASEXON2C1213") : QStringLiteral("IPC");
        curve.dye = (w % 2 == 0) ? QStringLiteral("FAM") : QStringLiteral("VIC");
        const auto flags = in.take<uint8_t>();
        if (flags & 1) {
            curve.cq = in.take<double>();
        }
        if (flags & 2) {
            curve.threshold = in.take<double>();
        }
        if (flags & 4) {
            curve.background = QStringLiteral("Baseline Subtracted Curve Fit");
        }
        const int count = in.take<uint8_t>();
        for (int i = 0; i < count && !in.done(); ++i) {
            curve.points.append(next_point(in, raw, i, scale));
        }
        const kt::ReadableCurve readable = kt::readable_points(curve.points);
        check_points(readable.points);
        check(readable.points.size() + readable.repeated + readable.unreadable ==
              curve.points.size());
        const kt::CurveBaseline baseline = kt::fit_baseline(readable.points);
        check(readable.points.isEmpty() ||
              (0 <= baseline.first && baseline.first <= baseline.last &&
               baseline.last < readable.points.size()));
        const kt::CorrectedCurve corrected = kt::corrected_curve(curve);
        check_points(corrected.points);
        check(std::isfinite(corrected.first_cycle) && std::isfinite(corrected.last_cycle));
        run.curves.append(curve);
    }
    for (const bool raw_signal : {false, true}) {
        for (const bool logarithmic : {false, true}) {
            const kt::CurveScene scene =
                kt::curve_scene(run, QStringLiteral("S1"), {}, {raw_signal, logarithmic});
            for (const kt::SceneLine& line : scene.lines) {
                check_points(line.points);
                check(!line.cq || (std::isfinite(line.cq->x()) && std::isfinite(line.cq->y())));
            }
            check(std::isfinite(scene.cycles.lower) && std::isfinite(scene.cycles.upper) &&
                  scene.cycles.lower < scene.cycles.upper);
            check(std::isfinite(scene.values.lower) && std::isfinite(scene.values.upper) &&
                  scene.values.lower < scene.values.upper);
        }
    }
    return 0;
}
