#pragma once
// The amplification curves of one sample or of any set of wells, drawn from the curve scene
// (view/curve_scene.h), which decides what is shown. Hovering a curve or a mark names the
// well; clicking a curve announces its well; a well can be emphasised from outside (the
// plate's hovered well, or else the well last clicked anywhere); clicking a legend entry hides or
// shows its curves; a rubber band zooms and a double click resets. Saved as PNG or as a vector PDF
// page, captioned with the run they come from.

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "model/load_record.h"
#include "model/run_curves.h"
#include "results/written_file.h"
#include "ui/window_dialogs.h"
#include "view/curve_scene.h"
#include "view/suggested_names.h"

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

inline const QString LOG_SCALE_TEXT = QStringLiteral(u"Логарифмическая шкала");
inline const QString RAW_SIGNAL_TEXT = QStringLiteral(u"Исходный сигнал");
inline const QString CYCLE_AXIS_TITLE = QStringLiteral(u"Цикл");
inline const QString CURVE_KEYS_TEXT = QStringLiteral(
    u"Клавиши: 1–9 — скрыть или показать строку легенды, + и − — масштаб, 0 — весь график");
inline const QString SAVE_CURVES_TITLE = QStringLiteral(u"Сохранить кривые");
inline const QString SAVE_CURVES_FILTER =
    QStringLiteral(u"Изображение PNG (*.png);;Документ PDF (*.pdf)");

class CurveView : public QWidget {
    Q_OBJECT

  public:
    // `dialogs` serves the save dialog and the error box of the save button.
    explicit CurveView(UiDialogs dialogs, QWidget* parent = nullptr);

    // Shows the scene of `sample` out of `curves` (kept), those of the wells in `removed` (the
    // run's removed wells) in the removed look, or the scene's message in place of the plot.
    // Legend entries hidden stay hidden from sample to sample until show_run.
    void show_sample(const RunCurves& curves, const QString& sample,
                     const QList<RemovedWell>& removed);
    // Shows the scene of the curves of `wells` (as "A1") out of `curves`, as show_sample does.
    void show_wells(const RunCurves& curves, const QStringList& wells,
                    const QList<RemovedWell>& removed);
    // Draws the lines of `well` wider (none when empty): the well hovered on the plate.
    void emphasise_well(const QString& well);
    // The well last clicked (a curve, a table row), drawn wider while no other is hovered.
    void mark_well(const QString& well);
    // The well whose lines are drawn wider: the one hovered, or else the one marked.
    QString emphasised_well() const { return emphasised_.isEmpty() ? marked_ : emphasised_; }
    // A new run: no sample shown, and every legend entry shown again.
    void show_run(const RunCurves& curves, const QList<RemovedWell>& removed);
    void set_logarithmic(bool on);
    bool logarithmic() const;
    // The raw signal in place of the baseline-corrected one.
    void set_raw(bool on);
    bool raw() const;

    // Writes the plot as shown, with the caption under it; false when the file could not be
    // written. The PNG is the plot's size on screen and the caption's height more; the PDF is
    // one A4 landscape page, in vectors, the plot laid out anew to fill it.
    bool save_png(const QString& path);
    bool save_pdf(const QString& path);
    // The save button: asks for a path and writes PNG or PDF by its extension (PNG when it
    // has neither), through the file writer.
    void save_command();
    // Writes a picture to a path, or says in Russian why not: the window's checks the target
    // against its run. Until one is set, every target but the journal and what is not a
    // regular file is taken.
    using FileWriter =
        std::function<std::optional<QString>(const QString& path, const QByteArray& bytes)>;
    void set_file_writer(FileWriter writer) { write_file_ = std::move(writer); }
    // The name the save dialog offers for a picture of `sample` (the one shown, or empty).
    using NameSuggestion = std::function<QString(const QString& sample)>;
    void set_name_suggestion(NameSuggestion suggest) { suggest_name_ = std::move(suggest); }
    // The lines printed under the plot on every picture (image_caption), asked for when one
    // is drawn; none until this is set.
    using CaptionSource = std::function<QStringList()>;
    void set_caption_source(CaptionSource source) { caption_ = std::move(source); }

    QCustomPlot* plot() const;
    const CurveScene& scene() const { return scene_; }
    QString message() const;  // the text shown in place of the plot, or empty
    // The tooltip of the Cq mark or curve nearest to `pos` (plot pixels) within the plot's
    // selection tolerance, marks first; empty when there is none.
    QString tooltip_at(const QPointF& pos) const;
    // The well of the curve nearest to `pos` as tooltip_at finds it; empty when none is.
    QString well_at(const QPointF& pos) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  signals:
    // A picture of the curves was written to `path` by the save button.
    void imageSaved(const QString& path);
    // A curve or its Cq mark was clicked: its well, as "A1".
    void wellClicked(const QString& well);

  private:
    void redraw();
    void draw_lines();
    void draw_thresholds();
    void fit_title();
    void reset_zoom();
    // The plot's keys; false for a key it leaves to others.
    bool key_command(int key);
    void toggle_legend_item(QCPAbstractLegendItem* item);
    void apply_visibility();
    void apply_emphasis();
    // The index into the scene's lines of the mark or curve nearest to `pos`, or -1.
    int line_at(const QPointF& pos) const;

    UiDialogs dialogs_;
    RunCurves run_;
    QList<RemovedWell> removed_;
    QString sample_;
    std::optional<QStringList> wells_;  // shown in place of the sample's curves when set
    QString emphasised_;
    QString marked_;
    QPoint pressed_at_;
    CurveScene scene_;
    QSet<QString> hidden_;  // legend names whose curves are hidden
    QString save_dir_ = QStringLiteral("./");
    FileWriter write_file_ = [](const QString& path, const QByteArray& bytes) {
        return write_file(RunModel{}, path, WrittenFile::curve_image, bytes);
    };
    CaptionSource caption_ = [] { return QStringList(); };
    NameSuggestion suggest_name_ = [](const QString& sample) {
        return suggested_file_name({QString(), QString(), sample}, CURVES_NAME,
                                   filter_extension(SAVE_CURVES_FILTER));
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
