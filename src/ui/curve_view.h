#pragma once
// The amplification curves of one sample: fluorescence against cycle for each of its wells,
// baseline-corrected unless the raw signal is asked for, on a linear or logarithmic axis.
// Targets have colours of a colour-blind-safe palette that stay the same for every sample of
// a run, the internal control a neutral grey; replicate wells of a target differ by line
// style; wells the checks removed are thin, grey and half transparent, without a Cq mark.
// Each Cq is marked on its curve, and the file's threshold is drawn where it gives one (with
// its channel, where the channels' thresholds differ). Hovering a curve or a mark names the well;
// clicking a legend entry hides or shows its curves; a rubber band zooms and a double click resets.
// Saved as PNG or as vector PDF.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "model/load_record.h"
#include "model/run_curves.h"
#include "results/written_file.h"
#include "ui/window_dialogs.h"
#include "view/curve_baseline.h"

class QCPAbstractLegendItem;
class QCPLegend;
class QCPTextElement;
class QCustomPlot;
class QCheckBox;
class QLabel;
class QMouseEvent;
class QPushButton;
class QStackedWidget;

namespace kt {

inline const QString CURVES_TITLE = QStringLiteral(u"Кривые амплификации");
inline const QString NO_CURVES_TEXT = QStringLiteral(u"Файл не содержит кривых амплификации.");
inline const QString CHOOSE_SAMPLE_TEXT =
    QStringLiteral(u"Выберите образец в таблице, чтобы увидеть его кривые амплификации.");
inline const QString LOG_SCALE_TEXT = QStringLiteral(u"Логарифмическая шкала");
inline const QString RAW_SIGNAL_TEXT = QStringLiteral(u"Исходный сигнал");
inline const QString CYCLE_AXIS_TITLE = QStringLiteral(u"Цикл");
inline const QString CORRECTED_AXIS_TITLE = QStringLiteral(u"Флуоресценция \u2212 базовая линия");
inline const QString RAW_AXIS_TITLE = QStringLiteral(u"Флуоресценция (исходный сигнал)");
inline const QString CQ_LEGEND_TEXT = QStringLiteral(u"Cq");
inline const QString REMOVED_LEGEND_TEXT = QStringLiteral(u"Исключены из анализа");
inline const QString THRESHOLD_RAW_NOTE = QStringLiteral(
    u"Порог из файла относится к сигналу за вычетом базовой линии: на исходном сигнале он не "
    u"показан.");
inline const QString SAVE_CURVES_TITLE = QStringLiteral(u"Сохранить кривые");
inline const QString SAVE_CURVES_FILTER =
    QStringLiteral(u"Изображение PNG (*.png);;Документ PDF (*.pdf)");

// The log scale shows the corrected signal clipped at this fraction of the highest value
// shown (three decades), so that the exponential phase is a straight line above the noise.
inline constexpr double LOG_FLOOR_FRACTION = 1e-3;

// The tooltip of a curve or its Cq mark: the well, with the step that removed it from the
// analysis where one did, and what was left out of its points.
QString curve_tooltip(const AmplificationCurve& curve,
                      std::optional<RemovingStage> removed_by = std::nullopt,
                      const ReadableCurve& read = {});
// "Порог 504.2", or with the channels that use it, "Порог FAM 504.2": the threshold line's
// label.
QString threshold_label(double threshold, const QStringList& channels = {});

class CurveView : public QWidget {
    Q_OBJECT

  public:
    // `dialogs` serves the save dialog and the error box of the save button.
    explicit CurveView(UiDialogs dialogs, QWidget* parent = nullptr);

    // Shows the curves of `sample` out of `curves` (copied), those of the wells in `removed`
    // (the run's removed wells) in the removed look. A run without curves shows
    // NO_CURVES_TEXT in place of the plot; no sample (empty), CHOOSE_SAMPLE_TEXT. Colours
    // follow the targets of the whole run; legend entries hidden for the same sample stay
    // hidden.
    void show_sample(const RunCurves& curves, const QString& sample,
                     const QList<RemovedWell>& removed);
    void set_logarithmic(bool on);
    bool logarithmic() const;
    // The raw signal in place of the baseline-corrected one.
    void set_raw(bool on);
    bool raw() const;

    // Writes the plot as shown; false when the file could not be written.
    bool save_png(const QString& path) const;
    bool save_pdf(const QString& path) const;
    // The save button: asks for a path and writes PNG or PDF by its extension (PNG when it
    // has neither), through the file writer.
    void save_command();
    // Writes a picture to a path, or says in Russian why not: the window's checks the target
    // against its run. Until one is set, every target but the journal and what is not a
    // regular file is taken.
    using FileWriter =
        std::function<std::optional<QString>(const QString& path, const QByteArray& bytes)>;
    void set_file_writer(FileWriter writer) { write_file_ = std::move(writer); }

    QCustomPlot* plot() const;
    QString message() const;  // the text shown in place of the plot, or empty
    // The tooltip of the Cq mark or curve nearest to `pos` (plot pixels) within the plot's
    // selection tolerance, marks first; empty when there is none.
    QString tooltip_at(const QPointF& pos) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  signals:
    // A picture of the curves was written to `path` by the save button.
    void imageSaved(const QString& path);

  private:
    void redraw();
    void draw_curves(bool log, double floor);
    void draw_thresholds(bool log);
    void fit_title();
    void reset_zoom();
    void toggle_legend_item(QCPAbstractLegendItem* item);
    void apply_visibility();

    UiDialogs dialogs_;
    QList<AmplificationCurve> curves_;
    QList<ReadableCurve> readable_;                   // the drawable points of curves_, by index
    QList<QList<QPointF>> corrected_;                 // those baseline-corrected
    QList<std::optional<RemovingStage>> removed_by_;  // the step that removed each curve's well
    QStringList run_targets_;                         // the run's FAM targets in colour order
    QString sample_;
    QString title_text_;
    bool run_has_curves_ = false;
    QSet<QString> hidden_;  // legend names whose curves are hidden
    QRectF home_;           // the ranges a double click returns to (x, y)
    QString save_dir_ = QStringLiteral("./");
    FileWriter write_file_ = [](const QString& path, const QByteArray& bytes) {
        return write_file(RunModel{}, path, WrittenFile::curve_image, bytes);
    };

    QStackedWidget* stack_ = nullptr;
    QCustomPlot* plot_ = nullptr;
    QCPTextElement* title_ = nullptr;
    QLabel* message_ = nullptr;
    QLabel* note_ = nullptr;
    QCheckBox* raw_ = nullptr;
    QCheckBox* log_scale_ = nullptr;
    QPushButton* save_ = nullptr;
};

}  // namespace kt
