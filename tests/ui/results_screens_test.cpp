// The results window on the smallest screens it is made for, run once per screen (KT_SCREEN):
// 1280 x 720, and 1920 x 1080 at 150 % scaling. Both leave 1280 x 720 device-independent
// pixels, less the taskbar; the window, its frame included, must fit that at its default size
// and at its minimum size, with every control whole and inside it.
#include <gtest/gtest.h>

#include <qcustomplot.h>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>

#include "fake_dialogs.h"
#include "model/target_catalogue.h"
#include "support/rdml_fixture.h"
#include "support/test_support.h"
#include "ui/curve_view.h"
#include "ui/main_window.h"
#include "ui/results_window.h"
#include "ui/window_geometry.h"
#include "view/curve_scene.h"
#include "view/well_table.h"

using namespace Qt::StringLiterals;

namespace kt {
namespace {

// The tallest taskbar of the desktops the program runs on, in device-independent pixels; the
// offscreen screens have none, so the room it takes is left out here.
constexpr int TASKBAR_HEIGHT = 48;

struct Screen {
    QSize pixels;
    double scale;
};

Screen expected_screen() {
    const QString name = qEnvironmentVariable("KT_SCREEN");
    if (name == u"1920x1080_150"_s) {
        return {{1920, 1080}, 1.5};
    }
    return {{1280, 720}, 1.0};
}

// The room a window's contents get on the screen: its free area less the frame, and less a
// taskbar for what must fit wherever the window is.
QSize room_for_contents(int taskbar) {
    const QSize free = QGuiApplication::primaryScreen()->availableGeometry().size();
    return free - QSize(0, taskbar) - WINDOW_FRAME_ALLOWANCE;
}

ResultsWindow* open_results(MainWindow& w) {
    for (QAction* action : w.menuBar()->actions()) {
        if (action->objectName() == u"actionResults"_s) {
            action->trigger();
        }
    }
    return w.results_window();
}

// The controls an operator uses, as shown: each must be inside the window and no smaller than
// it needs to be drawn whole. Gives the object names of those looked at.
QStringList expect_every_control_whole(ResultsWindow& r, const std::string& when) {
    QList<QWidget*> controls;
    for (QWidget* child : r.findChildren<QWidget*>()) {
        if (child->isVisibleTo(&r) && (qobject_cast<QAbstractButton*>(child) != nullptr ||
                                       qobject_cast<QLineEdit*>(child) != nullptr ||
                                       qobject_cast<QComboBox*>(child) != nullptr ||
                                       qobject_cast<QTableView*>(child) != nullptr ||
                                       qobject_cast<QCustomPlot*>(child) != nullptr)) {
            controls.append(child);
        }
    }
    // The three commands at least, and before a load nothing else.
    EXPECT_GE(controls.size(), 3) << when;
    QStringList names;
    const QRect window(QPoint(0, 0), r.size());
    for (QWidget* control : controls) {
        const QRect at(control->mapTo(&r, QPoint(0, 0)), control->size());
        const std::string name = control->objectName().toStdString() + " (" +
                                 control->metaObject()->className() + ") " + when;
        EXPECT_TRUE(window.contains(at)) << name;
        const QSize needed = control->minimumSizeHint().expandedTo(control->minimumSize());
        EXPECT_GE(control->height(), needed.height()) << name;
        EXPECT_GE(control->width(), needed.width()) << name;
        names.append(control->objectName());
    }
    return names;
}

// The table of the wells shown: every column in sight without scrolling sideways, none
// narrower than its title, and none narrower than its texts but `cut` (the sample's 120-letter
// names, the long reason of a removed well, each whole in its cell's tooltip; -1 for none).
void expect_well_table_whole(ResultsWindow& r, int cut, const std::string& when) {
    auto* table = r.findChild<QTableView*>(u"wellTable"_s);
    ASSERT_NE(table, nullptr) << when;
    ASSERT_GT(table->model()->rowCount(), 0) << when;
    QHeaderView* header = table->horizontalHeader();
    EXPECT_LE(header->length(), table->viewport()->width()) << when;
    EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0) << when;
    EXPECT_FALSE(table->horizontalScrollBar()->isVisible()) << when;
    const QAbstractItemView* cells = table;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int c = 0; c < header->count(); ++c) {
        const QString title = header->model()->headerData(c, Qt::Horizontal).toString();
        const std::string column = title.toStdString() + ' ' + when;
        // The sorted column's title with its arrow.
        EXPECT_GE(header->sectionSize(c),
                  c == header->sortIndicatorSection()
                      ? header->sectionSizeHint(c)
                      : header->fontMetrics().horizontalAdvance(title) + 2 * margin)
            << column;
        if (c != cut) {
            EXPECT_GE(header->sectionSize(c), cells->sizeHintForColumn(c)) << column;
        }
    }
    // While a text is cut, no other column is wider than it needs.
    if (cut >= 0 && header->sectionSize(cut) < cells->sizeHintForColumn(cut)) {
        for (int c = 0; c < header->count(); ++c) {
            if (c != cut) {
                EXPECT_LE(header->sectionSize(c),
                          std::max(cells->sizeHintForColumn(c), header->sectionSizeHint(c)))
                    << c << ' ' << when;
            }
        }
    }
}

// The curves, where the file has them, keep most of the plot's width, the legend's entries
// whole under them.
void expect_curves_wide(ResultsWindow& r, bool curves, const std::string& when) {
    auto* plot = r.findChild<QCustomPlot*>(u"curvesPlot"_s);
    ASSERT_NE(plot, nullptr) << when;
    ASSERT_EQ(plot->isVisibleTo(&r), curves) << when;
    if (!curves) {
        return;
    }
    plot->replot();
    const QRect axes = plot->axisRect()->rect();
    EXPECT_GE(axes.width(), 0.75 * plot->width())
        << axes.width() << " of " << plot->width() << ' ' << when;
    const QRect legend = plot->legend->outerRect();
    EXPECT_TRUE(plot->rect().contains(legend)) << when;
    EXPECT_GT(legend.top(), axes.bottom()) << when;
    for (int i = 0; i < plot->legend->itemCount(); ++i) {
        if (QCPAbstractLegendItem* item = plot->legend->item(i)) {
            EXPECT_TRUE(legend.contains(item->outerRect())) << i << ' ' << when;
            EXPECT_GE(item->outerRect().width(), item->minimumOuterSizeHint().width())
                << i << ' ' << when;
        }
    }
}

const QString LONG_SAMPLE = u"S01"_s + QString(120, u'Ж');

// The example plate as an RDML file in which S01's first internal control has no Cq, so that
// the check takes that sample's wells out of the analysis, with the reason in their status:
// with the whole plate shown, the legend lists every target, the controls and the removed
// wells.
QString removed_wells_file(const QTemporaryDir& dir) {
    test::FixtureRun run;
    run.rows = test::export_rows(test::example_path(u"abi7500_full_plate.txt"_s));
    for (test::FixtureRow& row : run.rows) {
        if (row.well == u"A3"_s && row.dye == u"VIC"_s) {
            row.cq.clear();
        }
    }
    const QString path = dir.filePath(u"removed_wells.rdml"_s);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(test::rdml_zip(test::rdml_xml({run})));
    return path;
}

// The example plate as an RDML file whose names are each one long word, as a hostile or
// careless file may give them: a 300-letter experiment and run, samples of over 120 letters
// and a file name of 120.
QString long_names_file(const QTemporaryDir& dir) {
    test::FixtureRun run;
    run.experiment = QString(300, u'Э');
    run.run = QString(300, u'З');
    run.rows = test::export_rows(test::example_path(u"abi7500_full_plate.txt"_s));
    for (test::FixtureRow& row : run.rows) {
        if (row.sample.startsWith(u'S')) {
            row.sample += LONG_SAMPLE.mid(3);
        }
    }
    const QString path = dir.filePath(QString(120, u'Ф') + u".rdml"_s);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(test::rdml_zip(test::rdml_xml({run})));
    return path;
}

// Verifies: REQ-WIN-003
TEST(ResultsScreens, TheScreenIsTheOneDescribed) {
    const Screen expected = expected_screen();
    const QScreen* screen = QGuiApplication::primaryScreen();
    EXPECT_DOUBLE_EQ(screen->devicePixelRatio(), expected.scale);
    EXPECT_EQ(screen->geometry().size() * screen->devicePixelRatio(), expected.pixels);
    EXPECT_EQ(screen->geometry().size(), QSize(1280, 720));
}

// Verifies: REQ-WIN-003
TEST(ResultsScreens, DefaultAndMinimumSizesFitWithEveryControlWhole) {
    // A journal and control history of their own: what earlier loads left does not count.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    test::FakeDialogs fake;
    MainWindow w(fake.dialogs());
    w.show();
    ResultsWindow* r = open_results(w);
    ASSERT_NE(r, nullptr);
    // The screens described have no taskbar: the window opens in what they leave free.
    const QSize free = room_for_contents(0);
    const QSize room = room_for_contents(TASKBAR_HEIGHT);
    // Before any load, after a run that failed (under its banner), after a text export, and after
    // an RDML file, whose run information takes the most lines, with a sample's curves shown, and
    // then with three rules broken, with every well of the plate chosen, and after a run whose
    // check took S01's wells out (their status the longest), with the whole plate chosen: every
    // legend entry at once.
    const QString long_names = long_names_file(home);
    const QString removed_wells = removed_wells_file(home);
    const QStringList loads{QString(),
                            test::example_path(u"qc_failure_ntc_contaminated.txt"_s),
                            test::example_path(u"abi7500_full_plate.txt"_s),
                            test::example_path(u"abi7500_full_plate.rdml"_s),
                            u"warnings"_s,
                            u"whole plate"_s,
                            long_names,
                            removed_wells};
    for (const QString& path : loads) {
        const std::string when = path.isEmpty() ? "before a load" : path.toStdString();
        if (path == u"whole plate"_s) {
            // Every well chosen: every target's legend entry at once.
            auto* plate = r->findChild<QTableView*>(u"plateMap"_s);
            plate->selectAll();
        } else if (path == u"warnings"_s) {
            r->set_control_warnings({u"Правило 1₃s нарушено: PKO, мишень O"_s,
                                     u"Правило 2₂s нарушено: PKO, мишень KRAS ex2"_s,
                                     u"Правило R₄s нарушено: PKO, мишень BRAF"_s});
        } else if (!path.isEmpty()) {
            w.load_path(path);
            r->select_sample(path == long_names ? LONG_SAMPLE : u"S01"_s);
            // The sample with its controls: the longest legend and the most rows.
            auto* controls = r->findChild<QAbstractButton*>(u"resultsWithControls"_s);
            ASSERT_NE(controls, nullptr);
            controls->setChecked(true);
            if (path == removed_wells) {
                r->findChild<QTableView*>(u"plateMap"_s)->selectAll();
                auto* curves = r->findChild<CurveView*>(u"curveView"_s);
                ASSERT_NE(curves, nullptr);
                const QStringList legend = curves->scene().legend;
                for (const QString& entry :
                     {SAMPLE_PKO, SAMPLE_NTC, REMOVED_LEGEND_TEXT, CQ_LEGEND_TEXT}) {
                    EXPECT_TRUE(legend.contains(entry)) << entry.toStdString();
                }
                EXPECT_EQ(legend.size(), 9) << legend.join(u", "_s).toStdString();
            }
        }
        QApplication::processEvents();
        const QSize minimum = r->minimumSizeHint().expandedTo(r->minimumSize());
        EXPECT_LE(minimum.width(), room.width()) << when;
        EXPECT_LE(minimum.height(), room.height()) << when;
        EXPECT_LE(r->width(), free.width()) << when;
        EXPECT_LE(r->height(), free.height()) << when;

        const int cut = path == long_names      ? int(WellColumn::sample)
                        : path == removed_wells ? int(WellColumn::status)
                                                : -1;
        // The text exports hold no curves; the states after the RDML file keep its curves.
        const bool curves = !path.endsWith(u".txt"_s);
        const QSize opened = r->size();
        const QStringList seen = expect_every_control_whole(*r, when + " at the default size");
        if (!path.isEmpty()) {
            expect_well_table_whole(*r, cut, when + " at the default size");
            expect_curves_wide(*r, curves, when + " at the default size");
            // The choice's controls, the table of the wells shown and the chooser of what the
            // wells show are among them.
            for (const QString& name : {u"resultsWithControls"_s, u"wellTable"_s,
                                        u"wellTableCopy"_s, u"plateMap"_s, u"plateShows"_s}) {
                EXPECT_TRUE(seen.contains(name)) << name.toStdString() << ' ' << when;
            }
        }
        r->resize(minimum);
        QApplication::processEvents();
        expect_every_control_whole(*r, when + " at the minimum size");
        if (!path.isEmpty()) {
            expect_well_table_whole(*r, cut, when + " at the minimum size");
            expect_curves_wide(*r, curves, when + " at the minimum size");
        }
        r->resize(opened);
    }
    // The cycle axis of the curves is drawn inside the plot at the smallest size.
    r->resize(r->minimumSizeHint());
    QApplication::processEvents();
    auto* plot = r->findChild<QCustomPlot*>(u"curvesPlot"_s);
    ASSERT_NE(plot, nullptr);
    ASSERT_TRUE(plot->isVisibleTo(r));
    EXPECT_GE(r->findChildren<QAbstractButton*>().size(), 6);
    plot->replot();
    const QRect axes = plot->axisRect()->rect();
    EXPECT_GT(axes.height(), 100);
    EXPECT_LE(axes.bottom() + plot->xAxis->padding() + plot->xAxis->tickLabelPadding(),
              plot->height());
}

// Verifies: REQ-WIN-003
TEST(ResultsScreens, ALargerScreenGetsTheFullDefaultSize) {
    // The default size is made smaller only where the screen asks for it.
    EXPECT_EQ(fitted_window_size(QSize(1200, 820), QSize(1920, 1040)), QSize(1200, 820));
    EXPECT_EQ(fitted_window_size(QSize(1200, 820), QSize(1280, 672)),
              QSize(1200, 672) - QSize(0, WINDOW_FRAME_ALLOWANCE.height()));
}

}  // namespace
}  // namespace kt
