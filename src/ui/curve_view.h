#pragma once
// The amplification curves of one sample: fluorescence against cycle for each of its wells,
// the FAM targets and the VIC internal control told apart by colour and legend, each Cq
// marked, on a linear or logarithmic fluorescence axis; saved as PNG or SVG.

#include <QString>
#include <QWidget>

#include "model/run_curves.h"
#include "ui/window_dialogs.h"

class QChart;
class QChartView;
class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace kt {

inline const QString CURVES_TITLE = QStringLiteral(u"Кривые амплификации");
inline const QString NO_CURVES_TEXT = QStringLiteral(u"Файл не содержит кривых амплификации.");
inline const QString CHOOSE_SAMPLE_TEXT =
    QStringLiteral(u"Выберите образец в таблице, чтобы увидеть его кривые амплификации.");
inline const QString LOG_SCALE_TEXT = QStringLiteral(u"Логарифмическая шкала");
inline const QString SAVE_CURVES_TITLE = QStringLiteral(u"Сохранить кривые");
inline const QString SAVE_CURVES_FILTER =
    QStringLiteral(u"Изображение PNG (*.png);;Изображение SVG (*.svg)");

class CurveView : public QWidget {
    Q_OBJECT

  public:
    // `dialogs` serves the save dialog and the error box of the save button.
    explicit CurveView(UiDialogs dialogs, QWidget* parent = nullptr);

    // Shows the curves of `sample` out of `curves` (copied). A run without curves shows
    // NO_CURVES_TEXT in place of the chart; no sample (empty), CHOOSE_SAMPLE_TEXT.
    void show_sample(const RunCurves& curves, const QString& sample);
    void set_logarithmic(bool on);
    bool logarithmic() const;

    // Writes the chart as shown; false when the file could not be written.
    bool save_png(const QString& path) const;
    bool save_svg(const QString& path) const;
    // The save button: asks for a path and writes PNG or SVG by its extension.
    void save_command();

    QChart* chart() const;
    QString message() const;  // the text shown in place of the chart, or empty

  signals:
    // A picture of the curves was written to `path` by the save button.
    void imageSaved(const QString& path);

  private:
    void redraw();

    UiDialogs dialogs_;
    QList<AmplificationCurve> curves_;
    QString sample_;
    bool run_has_curves_ = false;
    QString save_dir_ = QStringLiteral("./");

    QStackedWidget* stack_ = nullptr;
    QChartView* chart_view_ = nullptr;
    QLabel* message_ = nullptr;
    QCheckBox* log_scale_ = nullptr;
    QPushButton* save_ = nullptr;
};

}  // namespace kt
