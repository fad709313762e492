// The pictures of the curves as the results window saves them: the caption that names the
// export, its run, their dates and the export's SHA-256 prefix, under curves it leaves
// whole, and the PDF on one A4 landscape page.
#include <gtest/gtest.h>

#include <qcustomplot.h>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>

#include "codes/result_codes.h"
#include "support/poppler.h"
#include "support/rdml_fixture.h"
#include "support/test_support.h"
#include "ui/curve_view.h"
#include "ui/fake_dialogs.h"
#include "ui/main_window.h"
#include "ui/results_window.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

// The two-sample plate as one dated RDML run, open in the results window on sample S1.
struct CurvesOfOneRun {
    QTemporaryDir dir;
    test::FakeDialogs fake;
    MainWindow w{fake.dialogs()};
    CurveView* curves = nullptr;

    CurvesOfOneRun() {
        test::FixtureRun run;
        run.rows = test::export_rows(test::fixture_path(u"ui/two_samples_abi7500.txt"_s));
        run.date = u"2026-12-16T09:30:00"_s;
        w.load_path(test::write_file(dir, u"abi7500_full_plate.rdml"_s,
                                     test::rdml_zip(test::rdml_xml({run}))));
        EXPECT_EQ(w.model().LAST_ERROR, SUCCESS);
        for (QAction* action : w.menuBar()->actions()) {
            if (action->objectName() == u"actionResults"_s) {
                action->trigger();
            }
        }
        ResultsWindow* r = w.results_window();
        r->resize(1200, 820);
        r->show();
        auto* grid = r->findChild<QTableView*>(u"resultsGrid"_s);
        grid->setCurrentIndex(grid->model()->index(0, 0));
        curves = r->findChild<CurveView*>(u"curveView"_s);
        // The plot laid out at its size on screen, as the operator sees it before saving.
        QApplication::processEvents();
    }

    QString save(const QString& name) {
        fake.save_answer = dir.filePath(name);
        curves->save_command();
        EXPECT_TRUE(fake.errors.isEmpty());
        return fake.save_answer;
    }
};

// The lines every picture of this run must carry, but the time it was made.
QStringList caption_facts(const RunModel& model) {
    return {u"Файл: abi7500_full_plate.rdml"_s, u"Запуск: Exp1/Run1"_s,
            u"Дата запуска: 16.12.2026 09:30"_s,
            u"SHA-256 файла: "_s + model.export_sha256.left(16) + u'\u2026',
            u"Изображение создано: "_s};
}

// Verifies: REQ-WIN-006
TEST(CurvePictures, ThePngCarriesTheCaptionBelowCurvesItLeavesWhole) {
    CurvesOfOneRun run;
    // A line far wider than the plot is cut: it can neither widen the picture nor squeeze
    // the curves.
    run.curves->set_caption_source([] {
        return QStringList{u"Файл: "_s + QString(300, u'Ш'), u"SHA-256 файла: 0123…"_s};
    });
    QCustomPlot* plot = run.curves->plot();
    const int rows = plot->plotLayout()->rowCount();
    const QImage shown = plot->toPixmap().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage png = QImage(run.save(u"s1.png"_s)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(png.isNull());
    ASSERT_EQ(png.width(), shown.width());
    ASSERT_GT(png.height(), shown.height() + 20);  // two lines of text more
    // The plot is drawn as on screen, pixel for pixel; the caption has its own strip below.
    EXPECT_EQ(png.copy(0, 0, shown.width(), shown.height()), shown);
    int dark = 0;
    for (int y = shown.height(); y < png.height(); ++y) {
        for (int x = 0; x < png.width(); ++x) {
            dark += qGray(png.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 200);
    // The window's plot is left as it was.
    EXPECT_EQ(plot->plotLayout()->rowCount(), rows);
    EXPECT_EQ(plot->toPixmap().toImage().convertToFormat(QImage::Format_RGB32), shown);
}

// Verifies: REQ-WIN-006
TEST(CurvePictures, ThePdfIsOneA4LandscapePageWithTheCaptionAsText) {
    if (!test::poppler_available()) {
        GTEST_SKIP() << "poppler's tools are not available";
    }
    CurvesOfOneRun run;
    const QString pdf = run.save(u"s1.pdf"_s);
    const QString info = test::poppler_output(u"pdfinfo"_s, {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(u"Pages:\\s+1\\n"_s))) << info.toStdString();
    const QRegularExpressionMatch size =
        QRegularExpression(u"Page size:\\s+([0-9.]+) x ([0-9.]+) pts"_s).match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    EXPECT_NEAR(size.captured(1).toDouble(), 841.89, 1.0);  // 297 mm
    EXPECT_NEAR(size.captured(2).toDouble(), 595.28, 1.0);  // 210 mm

    const QString text = test::pdf_layout_text(pdf);
    for (const QString& fact : caption_facts(run.w.model())) {
        EXPECT_TRUE(text.contains(fact)) << fact.toStdString() << "\n" << text.toStdString();
    }
    EXPECT_TRUE(text.contains(
        QRegularExpression(u"Изображение создано: \\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d"_s)));
    // The curves are still there, in vectors: the axis title and the legend as text.
    EXPECT_TRUE(text.contains(CYCLE_AXIS_TITLE));
    EXPECT_TRUE(text.contains(u"S1"_s));
}

}  // namespace
}  // namespace kt
