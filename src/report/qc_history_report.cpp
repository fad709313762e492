/*
 * Paints the control history as an A4 PDF in memory and hands the finished bytes to replace_file,
 * so a refusal or a failed painting returns before that call. The output path is checked first;
 * then come the title and preamble, a heading, limits line and chart per quantity, and the table
 * of violations. All painting shares one Pages object, whose cursor moves down the sheet. Drawing
 * code must call need() before it reads y(), because a page break resets the cursor, and advance()
 * afterwards, or the next block is painted over this one.
 */
#include "report/qc_history_report.h"

#include <QBuffer>
#include <QDateTime>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>

#include "model/visible_text.h"
#include "platform/file_identity.h"
#include "qc/qc_texts.h"
#include "report/report_fonts.h"
#include "results/written_file.h"
#include "version/version.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

constexpr int DPI = 300;
constexpr double MARGIN_MM = 15;
// Height of the frame alone; draw_chart adds the room for the dates under it.
constexpr double CHART_MM = 62;

const QColor REJECT_COLOUR(0xC6, 0x28, 0x28);
const QColor WARNING_COLOUR(0xE6, 0x8A, 0x00);
const QColor POINT_COLOUR(0x1F, 0x4E, 0x8C);

// Paints top to bottom over A4 pages, starting a new page when what comes does not fit.
class Pages {
  public:
    // The painter starts on the writer here, so resolution, page size and margins must be set
    // beforehand. The scale is computed before page_ because mm() reads it: 300 dpi gives 300 /
    // 25.4 = 11.8 pixels per mm, so a 15 mm margin is about 177 pixels.
    explicit Pages(QPdfWriter& writer) : writer_(writer), painter_(&writer) {
        px_per_mm_ = writer.resolution() / 25.4;
        page_ = QRectF(0, 0, writer.width(), writer.height())
                    .adjusted(mm(MARGIN_MM), mm(MARGIN_MM), -mm(MARGIN_MM), -mm(MARGIN_MM));
        y_ = page_.top();
    }
    double mm(double v) const { return v * px_per_mm_; }
    QPainter& painter() { return painter_; }
    const QRectF& page() const { return page_; }
    double y() const { return y_; }
    void advance(double by) { y_ += by; }
    // Breaks the page only when something already stands on it. A block taller than a whole page
    // therefore starts at the top and runs past the bottom, instead of leaving an empty page
    // before it.
    void need(double height) {
        if (y_ + height > page_.bottom() && y_ > page_.top()) {
            writer_.newPage();
            y_ = page_.top();
        }
    }
    QFont font(double points, bool bold = false) const {
        QFont f(report_font_family());
        f.setPointSizeF(points);
        f.setBold(bold);
        return f;
    }
    // A paragraph across the page; returns its height.
    void text(const QString& text, double points, bool bold = false) {
        painter_.setFont(font(points, bold));
        // Measured in a practically endless rectangle, so only the page width limits the wrapping.
        // The height must be known before need() can decide on a page break.
        const QRectF bounds = painter_.boundingRect(QRectF(page_.left(), 0, page_.width(), 1e6),
                                                    Qt::TextWordWrap, text);
        need(bounds.height());
        painter_.setPen(Qt::black);
        painter_.drawText(QRectF(page_.left(), y_, page_.width(), bounds.height()),
                          Qt::TextWordWrap, text);
        // The 1.5 mm gap is not part of what need() reserved, so a paragraph may still fill the
        // page to its last line.
        y_ += bounds.height() + mm(1.5);
    }
    bool end() { return painter_.end(); }

  private:
    QPdfWriter& writer_;
    QPainter painter_;
    double px_per_mm_ = 1;
    QRectF page_;
    double y_ = 0;
};

void draw_chart(Pages& pages, const QcHistory& history, const QuantitySeries& series) {
    QPainter& p = pages.painter();
    const double height = pages.mm(CHART_MM);
    // Reserves 70 mm in all, slightly more than the 69 mm advanced at the end, so the frame and
    // its dates stay on one page.
    pages.need(height + pages.mm(8));
    // The 14 mm strip on the left holds the limit labels, which are 13 mm wide.
    const QRectF frame(pages.page().left() + pages.mm(14), pages.y(),
                       pages.page().width() - pages.mm(14), height);
    const QuantityLimits& limits = series.limits;
    const bool limited = limits.source != LimitsSource::none;
    // Four SD each way keeps the 3SD lines inside the frame: mean 25 and SD 0.5 give 23 to 27, and
    // 22.8 to 27.2 after padding.
    double low = limited ? limits.mean - 4 * limits.sd : 0;
    double high = limited ? limits.mean + 4 * limits.sd : 0;
    if (!limited) {
        // Starting from a real value rather than 0 keeps the axis from stretching down to zero
        // when there are no limits.
        low = high = series.points.empty() ? 0 : series.points.front().value;
    }
    // Points beyond 4 SD widen the range, so outliers are still drawn inside the frame.
    for (const HistoryPoint& point : series.points) {
        low = std::min(low, point.value);
        high = std::max(high, point.value);
    }
    // A flat range would make y_of divide by zero. Equal values of 25 become 24 to 26 here.
    if (high - low < 1e-9) {
        low -= 1;
        high += 1;
    }
    const double pad = (high - low) * 0.05;
    low -= pad;
    high += pad;
    const int runs = std::max<int>(1, int(history.runs.size()));
    // Each run owns an equal slot and its point sits in the middle: of four runs, run 0 lies at
    // 0.125 of the width and run 3 at 0.875. A run without a point for this quantity keeps its
    // slot empty.
    const auto x_of = [&](int run) {
        return frame.left() + frame.width() * (runs == 1 ? 0.5 : (run + 0.5) / runs);
    };
    // Device y grows downwards, so larger values are subtracted from the bottom edge.
    const auto y_of = [&](double v) {
        return frame.bottom() - frame.height() * (v - low) / (high - low);
    };

    p.setPen(QPen(Qt::black, pages.mm(0.2)));
    // Neither the frame nor the line joining the points may be filled; this brush stays in force
    // until the markers are drawn.
    p.setBrush(Qt::NoBrush);
    p.drawRect(frame);
    p.setFont(pages.font(6.5));
    if (limited) {
        const struct {
            double k;
            const char16_t* name;
            Qt::PenStyle style;
        } lines[] = {{0, u"X̄", Qt::SolidLine},    {1, u"+1SD", Qt::DotLine},
                     {-1, u"−1SD", Qt::DotLine},  {2, u"+2SD", Qt::DashLine},
                     {-2, u"−2SD", Qt::DashLine}, {3, u"+3SD", Qt::SolidLine},
                     {-3, u"−3SD", Qt::SolidLine}};
        for (const auto& line : lines) {
            const double y = y_of(limits.mean + line.k * limits.sd);
            const QColor colour = std::abs(line.k) == 3   ? REJECT_COLOUR
                                  : std::abs(line.k) == 2 ? WARNING_COLOUR
                                                          : QColor(0x70, 0x70, 0x70);
            p.setPen(QPen(colour, pages.mm(0.25), line.style));
            p.drawLine(QPointF(frame.left(), y), QPointF(frame.right(), y));
            p.setPen(Qt::black);
            // The label box is 4 mm high and centred on its line, so name and value sit level with
            // it.
            p.drawText(QRectF(pages.page().left(), y - pages.mm(2), pages.mm(13), pages.mm(4)),
                       Qt::AlignRight | Qt::AlignVCenter,
                       QString::fromUtf16(line.name) + u' ' +
                           qc_number(limits.mean + line.k * limits.sd, 2));
        }
    }
    QPainterPath path;
    // The points are joined in the order the series holds them. A single point gives a path with
    // no segment, and only its marker shows.
    for (std::size_t i = 0; i < series.points.size(); ++i) {
        const QPointF at(x_of(series.points[i].run), y_of(series.points[i].value));
        i == 0 ? path.moveTo(at) : path.lineTo(at);
    }
    p.setPen(QPen(POINT_COLOUR, pages.mm(0.25)));
    p.drawPath(path);
    const double r = pages.mm(0.9);
    // Markers come after the line so that they cover it.
    for (const HistoryPoint& point : series.points) {
        const QPointF at(x_of(point.run), y_of(point.value));
        // A rejecting rule takes precedence: a point that broke both a warning and a rejecting
        // rule is red.
        const QColor colour = point.rules.rejects()  ? REJECT_COLOUR
                              : !point.rules.empty() ? WARNING_COLOUR
                                                     : POINT_COLOUR;
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(at, r, r);
        if (!point.rules.empty()) {
            p.setPen(colour);
            // The rule names end 1.5 mm above the point's centre, clear of the marker's 0.9 mm
            // radius.
            p.drawText(
                QRectF(at.x() - pages.mm(10), at.y() - pages.mm(5), pages.mm(20), pages.mm(3.5)),
                Qt::AlignCenter, rule_names(point.rules));
        }
    }
    // The painter is shared, so a brush left set would fill the table cells that draw_violations
    // outlines later.
    p.setBrush(Qt::NoBrush);
    // The first and last run's dates under the axis.
    p.setPen(Qt::black);
    if (!history.runs.empty()) {
        const QRectF under(frame.left(), frame.bottom() + pages.mm(0.5), frame.width(),
                           pages.mm(4));
        p.drawText(under, Qt::AlignLeft | Qt::AlignTop, run_local_time(history.runs.front()));
        p.drawText(under, Qt::AlignRight | Qt::AlignTop, run_local_time(history.runs.back()));
        p.drawText(under, Qt::AlignHCenter | Qt::AlignTop,
                   u"запусков: %1, точек: %2"_s.arg(history.runs.size()).arg(series.points.size()));
    }
    // The dates end 4.5 mm below the frame, which leaves 2.5 mm before the next block.
    pages.advance(height + pages.mm(7));
}

void draw_violations(Pages& pages, const QcHistory& history) {
    pages.text(u"Нарушения правил Вестгарда"_s, 12, true);
    if (history.violations.empty()) {
        pages.text(u"Нарушений нет."_s, 9);
        return;
    }
    QPainter& p = pages.painter();
    // The widths add up to 180 mm, the A4 width less two 15 mm margins. draw_row indexes them by
    // cell, so a row may have at most five cells.
    const double widths_mm[] = {28, 72, 50, 12, 18};
    const QStringList heading{u"Дата"_s, u"Файл"_s, u"Величина"_s, u"Правило"_s, u"Вид"_s};
    const double row = pages.mm(5);
    const auto draw_row = [&](const QStringList& cells, bool bold) {
        // Called once before any cell is drawn, so a row is never divided between pages and its
        // cells share one y.
        pages.need(row);
        p.setFont(pages.font(7.5, bold));
        double x = pages.page().left();
        for (qsizetype i = 0; i < cells.size(); ++i) {
            const QRectF cell(x, pages.y(), pages.mm(widths_mm[i]), row);
            p.setPen(QPen(Qt::black, pages.mm(0.15)));
            p.drawRect(cell);
            const QRectF inner = cell.adjusted(pages.mm(1), 0, -pages.mm(1), 0);
            // Long text loses its middle, keeping the start and the end of a file name readable.
            // The metrics use the painter's device because the cell width is in that device's
            // pixels.
            p.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter,
                       QFontMetricsF(p.font(), p.device())
                           .elidedText(cells[i], Qt::ElideMiddle, inner.width()));
            x += cell.width();
        }
        pages.advance(row);
    };
    draw_row(heading, true);
    for (const Violation& v : history.violations) {
        draw_row(violation_row(history, v), false);
    }
}

// Compares file identities instead of path texts. A target without an identity matches nothing,
// and a journal without one cannot equal a target that has one.
bool is_one_of(const QString& path, const QStringList& journals) {
    const std::optional<FileIdentity> target = file_identity(path);
    return target && std::any_of(journals.begin(), journals.end(), [&](const QString& journal) {
               return file_identity(journal) == target;
           });
}

}  // namespace

QString qc_history_title(const QcHistory& history, const HistoryFilter& filter) {
    const QString lot = history.lot.isEmpty()
                            ? u"до первой серии набора"_s
                            : u"серия набора «%1»"_s.arg(visible_text(history.lot));
    const auto day = [](const QDate& d) { return d.toString(u"dd.MM.yyyy"_s); };
    QString period;
    // The chosen filter takes precedence over the runs found: a bound given alone is named alone,
    // and the dates of the first and last run serve only when neither is set.
    if (filter.from && filter.to) {
        period = u"с %1 по %2"_s.arg(day(*filter.from), day(*filter.to));
    } else if (filter.from) {
        period = u"с %1"_s.arg(day(*filter.from));
    } else if (filter.to) {
        period = u"по %1"_s.arg(day(*filter.to));
    } else if (!history.runs.empty()) {
        const auto date = [](const HistoryRun& run) {
            // The calendar day depends on the zone: 23:30 UTC already belongs to the next day at
            // UTC+3.
            return QDateTime::fromMSecsSinceEpoch(run.time_ms).toLocalTime().date();
        };
        period =
            u"с %1 по %2"_s.arg(day(date(history.runs.front())), day(date(history.runs.back())));
    } else {
        period = u"запусков нет"_s;
    }
    // Both values are substituted in one pass, so a "%2" within the lot's text stays as it is.
    return u"Контроль по запускам: %1, период %2"_s.arg(lot, period);
}

std::optional<QString> write_qc_history_report(const QcHistory& history,
                                               const HistoryFilter& filter,
                                               const QStringList& journals, const QString& path) {
    if (const std::optional<QString> refusal =
            file_target_refusal(RunModel{}, path, WrittenFile::protocol)) {
        return refusal;
    }
    if (is_one_of(path, journals)) {
        return u"это один из читаемых журналов, его нельзя заменить. Выберите другое имя файла"_s;
    }
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        // The inner scope destroys the painter and then the writer before the buffer is read.
        QPdfWriter writer(&pdf);
        writer.setResolution(DPI);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // With no margins of its own the writer reports the whole sheet as its size, and Pages
        // applies the margin once.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        const QString title = qc_history_title(history, filter);
        writer.setTitle(title);
        writer.setCreator(u"ПО Kestrin Tolvane "_s + QString::fromUtf16(PROGRAM_VERSION));
        Pages pages(writer);
        pages.text(title, 14, true);
        pages.text(u"Составлен %1. Журналы: %2."_s.arg(
                       QDateTime::currentDateTime().toString(u"dd.MM.yyyy HH:mm"_s),
                       visible_text(journals.join(u"; "_s))),
                   8);
        pages.text(
            u"Точки: запуски серии по времени, каждый запуск один раз (последняя загрузка). "
            u"Отклонение — правила 1-3s, 2-2s, R-4s, 4-1s, 10-x; предупреждение — 1-2s."_s,
            8);
        for (const QuantitySeries& series : history.quantities) {
            // Keeps the heading with its chart: of the 82 mm reserved, the chart takes 70 and 12
            // remain for the label and limits.
            pages.need(pages.mm(CHART_MM + 20));
            pages.text(series.label, 11, true);
            const QString limits = limits_summary(series.limits);
            pages.text(limits, 8.5);
            draw_chart(pages, history, series);
        }
        draw_violations(pages, history);
        // The painter is ended explicitly because its destructor could not report a failure.
        if (!pages.end()) {
            return u"не удалось вывести страницы отчёта"_s;
        }
    }
    return replace_file(path, pdf.data());
}

}  // namespace kt
