/*
 * Builds the main window and turns its menu, buttons and dropped files into calls on the session,
 * then shows what comes back. A file chosen or dropped goes through load_path, which lends the
 * session hooks for clearing and redrawing this window and afterwards updates the panes, the
 * results window if there is one, and the journal warning. The journal, chart and results windows
 * are made on first use and kept, so their pointers also tell whether they exist. Once the results
 * window exists, printing and exports use its dialogs, and exports are confirmed on its status
 * line.
 */
#include "ui/main_window.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFocusFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "analysis/pipeline.h"
#include "codes/result_codes.h"
#include "import/rdml_container.h"
#include "import/rdml_reader.h"
#include "model/visible_text.h"
#include "qc/control_warnings.h"
#include "release/load_release.h"
#include "results/journal.h"
#include "results/written_file.h"
#include "ui/app_icon.h"
#include "ui/curve_view.h"
#include "ui/dropped_file.h"
#include "ui/installation_command.h"
#include "ui/journal_window.h"
#include "ui/qc_chart_window.h"
#include "ui/qc_table.h"
#include "ui/report_commands.h"
#include "ui/results_commands.h"
#include "ui/results_window.h"
#include "ui/run_chooser.h"
#include "ui/status_pane.h"
#include "ui/window_geometry.h"
#include "view/image_caption.h"
#include "view/suggested_names.h"

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// Outer margins of a grid cell: 10 pixels left and right, 5 above and below.
const QMargins CELL_MARGINS(10, 5, 10, 5);
const QMargins BUTTON_MARGINS(10, 10, 10, 10);
constexpr int SAMPLES_PANE_LINES = 8;
constexpr int QC_PANE_LINES = 12;
// The samples pane is the one that grows and shrinks with the window: at the fixed minimum
// size it holds whatever lines the other rows leave it, never fewer than these.
constexpr int SAMPLES_PANE_MIN_LINES = 3;

QLabel* section_label(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setContentsMargins(CELL_MARGINS);
    return label;
}

// A frame holding a label at its left and an entry filling the rest of the width.
QLineEdit* labelled_entry(const QString& label_text, const QString& entry_name, QWidget* parent,
                          QGridLayout* grid, int row) {
    // The frame owns the label and the entry and belongs to the parent, so the returned pointer is
    // not for the caller to delete.
    auto* frame = new QFrame(parent);
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(CELL_MARGINS);
    layout->setSpacing(0);
    layout->addWidget(new QLabel(label_text, frame));
    auto* entry = new QLineEdit(frame);
    entry->setObjectName(entry_name);
    layout->addWidget(entry, 1);
    // Spans both columns of the grid, which are separate only for the two buttons at the bottom.
    grid->addWidget(frame, row, 0, 1, 2);
    return entry;
}

// Puts a pane across both columns of the given row. The frame supplies the cell margins and owns
// the pane.
StatusPane* pane_in_frame(int lines, int min_lines, const QString& name, QWidget* parent,
                          QGridLayout* grid, int row) {
    auto* frame = new QFrame(parent);
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(CELL_MARGINS);
    auto* pane = new StatusPane(lines, min_lines, frame);
    pane->setObjectName(name);
    layout->addWidget(pane);
    grid->addWidget(frame, row, 0, 1, 2);
    return pane;
}

QPushButton* report_button(const QString& text, const QString& name, QWidget* parent,
                           QGridLayout* grid, int column) {
    auto* cell = new QWidget(parent);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(BUTTON_MARGINS);
    auto* button = new QPushButton(text, cell);
    button->setObjectName(name);
    // Enter on the focused button runs its command, as a click does.
    button->setAutoDefault(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    layout->addWidget(button);
    // Row 9 lies just below rows 0 to 8, which config_table fills; a row added there has to move
    // this number too.
    grid->addWidget(cell, 9, column);
    return button;
}

}  // namespace

QString msgAboutProgram() {
    return u"%1\nВерсия %2 от %3\n\u00A9 Kestrin Tolvane\n"_s.arg(msgTitle, version, version_date);
}

// The dialogs are kept as given, because results_command completes them a second time with the
// results window as their owner. dialogs_ is completed from that member, so given_dialogs_ must be
// initialised first.
MainWindow::MainWindow(UiDialogs dialogs, QWidget* parent)
    : QMainWindow(parent),
      given_dialogs_(std::move(dialogs)),
      dialogs_(completed_dialogs(given_dialogs_, this)) {
    setWindowTitle(msgTitle);
    setWindowIcon(application_icon());
    setAcceptDrops(true);
    // Runs before the focus frame is made, so place_qc_table has to cope with a null focusFrame_
    // on its first call.
    set_main_window();

    statusLine_ = new StatusLine(dialogs_.open_document, this);
    statusLine_->setObjectName(u"statusLine"_s);
    setStatusBar(statusLine_);

    // The focused pane or table is ringed, so that the keyboard's place is always visible.
    focusFrame_ = new QFocusFrame(this);
    // The connection is kept so that the destructor can cut it; the signal comes from the
    // application, which outlives the window.
    focusFollower_ = connect(qApp, &QApplication::focusChanged, this,
                             [this](QWidget*, QWidget* now) { follow_focus(now); });
}

// Without the disconnect, follow_focus could run while the child widgets are being deleted and use
// members that are already gone.
MainWindow::~MainWindow() {
    // The widgets are deleted after this body, and deleting them moves the focus.
    disconnect(focusFollower_);
}

void MainWindow::set_main_window() {
    resize(WINDOW_WIDTH, WINDOW_HEIGHT);
    // With no primary screen the position is left to the platform.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(centred_window_position(screen->size()));
    }
    // The starting size is also the smallest one; showEvent may raise this minimum later.
    setMinimumSize(WINDOW_WIDTH, WINDOW_HEIGHT);
    config_table();
    create_menu();
}

void MainWindow::config_table() {
    mainFrame_ = new QWidget(this);
    mainFrame_->setObjectName(u"mainFrame"_s);
    setCentralWidget(mainFrame_);

    auto* grid = new QGridLayout(mainFrame_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // Only row 3, the samples pane, takes up spare height. The other rows keep the height their
    // contents ask for.
    for (int row = 0; row <= 8; ++row) {
        grid->setRowStretch(row, row == 3 ? 1 : 0);
    }

    userEntry_ = labelled_entry(u"Оператор : "_s, u"userEntry"_s, mainFrame_, grid, 0);
    dateEntry_ = labelled_entry(u"Дата проведения исследования (ГГГГ-ММ-ДД): "_s, u"dateEntry"_s,
                                mainFrame_, grid, 1);
    // Lets eventFilter see a file dropped on an entry before the entry handles it.
    userEntry_->installEventFilter(this);
    dateEntry_->installEventFilter(this);

    grid->addWidget(
        section_label(u"1. Контроль качества ПЦР\n1.1. Анализ данных ПЦР"_s, mainFrame_), 2, 0, 1,
        2);
    statusSamplesText_ = pane_in_frame(SAMPLES_PANE_LINES, SAMPLES_PANE_MIN_LINES,
                                       u"statusSamplesText"_s, mainFrame_, grid, 3);
    statusSamplesText_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    grid->addWidget(section_label(u"1.2. Анализ контрольных образцов"_s, mainFrame_), 4, 0, 1, 2);
    auto* qc_cell = new QWidget(mainFrame_);
    qc_cell->setObjectName(u"tblQCCell"_s);
    qcTableCell_ = new QVBoxLayout(qc_cell);
    qcTableCell_->setContentsMargins(CELL_MARGINS);
    grid->addWidget(qc_cell, 5, 0, 1, 2);
    // Needs qcTableCell_, set just above. The buttons do not exist yet, so place_qc_table leaves
    // the tab order alone this time.
    draw_clean_tblQC();
    grid->addWidget(section_label(u"1.3. Результат контроля качества ПЦР"_s, mainFrame_), 6, 0, 1,
                    2);

    statusQcText_ =
        pane_in_frame(QC_PANE_LINES, QC_PANE_LINES, u"statusQcText"_s, mainFrame_, grid, 7);
    statusQcText_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    grid->addWidget(section_label(u"2. Анализ исследуемых образцов"_s, mainFrame_), 8, 0, 1, 2);

    bySampleButton_ = report_button(u"Результаты по каждому образцу"_s, u"btnResultBySample"_s,
                                    mainFrame_, grid, 0);
    allSamplesButton_ = report_button(u"Результаты по всем образцам"_s, u"btnResultAllSamples"_s,
                                      mainFrame_, grid, 1);
    // clicked() fires on the release of the mouse button over the button.
    connect(bySampleButton_, &QPushButton::clicked, this, &MainWindow::on_save_result_by_sample);
    connect(allSamplesButton_, &QPushButton::clicked, this, &MainWindow::on_save_all_result);
    // Only here do all seven widgets of the tab order exist.
    set_tab_order();
}

// The actions stand directly on the menu bar, with no submenus, so one click runs a command.
void MainWindow::create_menu() {
    QMenuBar* bar = menuBar();
    QAction* load = bar->addAction(u"Загрузить данные"_s);
    load->setObjectName(u"actionLoad"_s);
    load->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(load, &QAction::triggered, this, &MainWindow::load_command);

    QAction* results = bar->addAction(u"Результаты"_s);
    results->setObjectName(u"actionResults"_s);
    results->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(results, &QAction::triggered, this, &MainWindow::results_command);

    QAction* journal = bar->addAction(JOURNAL_WINDOW_TITLE);
    journal->setObjectName(u"actionJournal"_s);
    journal->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J));
    connect(journal, &QAction::triggered, this, &MainWindow::journal_command);

    QAction* charts = bar->addAction(QC_CHART_WINDOW_TITLE);
    charts->setObjectName(u"actionQcCharts"_s);
    charts->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    connect(charts, &QAction::triggered, this, &MainWindow::qc_chart_command);

    QAction* check = bar->addAction(INSTALLATION_CHECK_TITLE);
    check->setObjectName(u"actionInstallationCheck"_s);
    connect(check, &QAction::triggered, this, [this] { installation_check_command(dialogs_); });

    QAction* about = bar->addAction(u"О программе"_s);
    about->setObjectName(u"actionAbout"_s);
    about->setShortcut(QKeySequence(Qt::Key_F1));
    connect(about, &QAction::triggered, this, &MainWindow::about_programm);

    QAction* quit = bar->addAction(u"Выход"_s);
    quit->setObjectName(u"actionQuit"_s);
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Queued, so that quitting waits until control is back in the event loop and does not happen
    // inside the handling of the menu click.
    connect(quit, &QAction::triggered, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void MainWindow::about_programm() {
    dialogs_.show_info(ABOUT_TITLE, msgAboutProgram());
}

// Starts in the folder the session's model names; a cancelled dialog gives an empty path and
// leaves the current run as it is.
void MainWindow::load_command() {
    const QString path = dialogs_.open_file(OPEN_DIALOG_TITLE, session_.model().load_dir,
                                            OPEN_DIALOG_FILTERS.join(u";;"_s));
    if (path.isEmpty()) {
        return;
    }
    load_path(path);
}

// The common way in for the menu, for files dropped on this window or its entries, and for files
// dropped on the results window.
void MainWindow::load_path(const QString& chosen) {
    // The path as the system writes it: the panes, the results window and the journal show it.
    const QString path = QDir::toNativeSeparators(chosen);
    // The session gets these to clear and redraw the window in the course of a load.
    // draw_QC_result_table reads the session's model, so it is of use only once the model holds
    // the new results.
    const WindowHooks hooks{
        .reset_window = [this] { reset_window(); },
        .draw_clean_tblQC = [this] { draw_clean_tblQC(); },
        .draw_QC_result_table = [this] { draw_QC_result_table(); },
    };
    const std::optional<Session::Loaded> loaded = session_.load(
        path,
        [this](const QList<RdmlOffer>& offers) {
            return dialogs_.choose_item(RUN_CHOICE_TITLE, RUN_CHOICE_TEXT, run_choice_items(offers),
                                        int(rdml_suggested_offer(offers)));
        },
        hooks);
    // With nothing loaded there is no new run to show, so the panes and the results window are not
    // refreshed.
    if (!loaded) {
        return;
    }
    show_panes();
    show_new_run_in_results();
    // Has to follow the load, since reset_window clears the status line and would wipe the
    // warning.
    show_journal_failure(loaded->journal_failure);
}

// Serves both a new load and the first opening of the results window. Before that opening it does
// nothing, and curveView_ needs no test of its own because it is made together with results_.
void MainWindow::show_new_run_in_results() {
    if (results_ == nullptr) {
        return;
    }
    // A new run: the files confirmed for the old one are no longer its files.
    results_->status_line().clear();
    results_->show_run(session_.model(), session_.panes());
    // The warnings are looked up by the export's digest and the chosen run, so they must be
    // fetched again whenever either changes.
    results_->set_control_warnings(journaled_control_warnings(controlHistory_, {journal_path()},
                                                              session_.model().export_sha256,
                                                              session_.model().rdml_choice));
    curveView_->show_run(session_.curves(), session_.model().removed_wells_list);
}

// A new journal window reads the journal in its constructor, so only one that already exists has
// to be reloaded.
void MainWindow::journal_command() {
    if (journalWindow_ == nullptr) {
        journalWindow_ = new JournalWindow(journal_path(), dialogs_, this);
    } else {
        journalWindow_->reload();
    }
    journalWindow_->show();
    journalWindow_->raise();
}

void MainWindow::qc_chart_command() {
    if (qcCharts_ == nullptr) {
        qcCharts_ = new QcChartWindow({journal_path()},
                                      {.ask_text = {}, .journal = {}, .show_error = {}}, this);
        // Closing must only hide the window: qcCharts_ is used again at the next command and would
        // otherwise point to a deleted object.
        qcCharts_->setAttribute(Qt::WA_DeleteOnClose, false);
    } else {
        qcCharts_->reload();
    }
    qcCharts_->show();
    qcCharts_->raise();
    qcCharts_->activateWindow();
}

// Builds and connects the results window once; later calls only bring it forward. Runs loaded
// meanwhile reach it through load_path, so there is nothing to refresh here.
void MainWindow::results_command() {
    if (results_ == nullptr) {
        results_ = new ResultsWindow(this, dialogs_.open_document);
        // Its dialogs and boxes belong to it, so they never bring the main window forward.
        results_dialogs_ = completed_dialogs(given_dialogs_, results_);
        connect(results_, &ResultsWindow::printRequested, this, &MainWindow::print_protocol);
        connect(results_, &ResultsWindow::exportCsvRequested, this, &MainWindow::export_csv);
        connect(results_, &ResultsWindow::exportHl7Requested, this, &MainWindow::export_hl7);
        connect(results_, &ResultsWindow::fileDropped, this, &MainWindow::load_path);
        // The operator and the date a protocol needs, editable where it is printed.
        results_->bind_fields(userEntry_, dateEntry_);
        // The chosen wells' amplification curves, beside the plate.
        curveView_ =
            new CurveView(session_.saving_dialogs(WrittenFile::curve_image, results_dialogs_));
        curveView_->setObjectName(u"curveView"_s);
        // The view hands over finished bytes and the session does the writing, so curve images
        // take the session's path like the other results.
        curveView_->set_file_writer([this](const QString& path, const QByteArray& bytes) {
            return session_.write_curve_image(path, bytes);
        });
        curveView_->set_name_suggestion([this](const QString& sample) {
            return session_.suggested_name(CURVES_NAME, SAVE_CURVES_FILTER, sample);
        });
        // Called for each caption, so that it carries the run and the time of that moment and not
        // those of the window's creation.
        curveView_->set_caption_source(
            [this] { return image_caption(session_.model(), QDateTime::currentDateTime()); });
        results_->add_panel(curveView_);
        // The signal carries only the wells' names. The curves and the removed wells are read from
        // the session when it fires, so the connection stays right after another load.
        connect(results_, &ResultsWindow::wellsShown, curveView_, [this](const QStringList& wells) {
            curveView_->show_wells(session_.curves(), wells, session_.model().removed_wells_list);
        });
        // A curve clicked is found on the plate and in the grid; a well hovered on the
        // plate, or else the one last clicked, stands out among the curves.
        connect(curveView_, &CurveView::wellClicked, results_, &ResultsWindow::highlight_well);
        connect(results_, &ResultsWindow::wellHovered, curveView_, &CurveView::emphasise_well);
        connect(results_, &ResultsWindow::wellHighlighted, curveView_, &CurveView::mark_well);
        connect(curveView_, &CurveView::imageSaved, results_, [this](const QString& path) {
            // The absolute path is used both in the message and as the file it refers to, so the
            // two cannot differ.
            const QString written = QFileInfo(path).absoluteFilePath();
            results_->status_line().show_file_message(image_saved_text(written), written);
        });
        // Comes after the panel and the connections are in place, and fills the new window with
        // what the session holds already.
        show_new_run_in_results();
    }
    results_->show();
    results_->raise();
    results_->activateWindow();
}

// Without a reason the status line keeps its text, so a save notice shown just before stays.
void MainWindow::show_journal_failure(const std::optional<QString>& reason) {
    if (reason) {
        statusLine_->show_message(journal_warning(*reason));
    }
}

// Empties the panes, the entries and the status line. The QC table is not touched here; it has a
// hook of its own.
void MainWindow::reset_window() {
    statusSamplesText_->clear();
    statusQcText_->clear();
    userEntry_->clear();
    dateEntry_->clear();
    statusLine_->clear();
}

void MainWindow::show_panes() {
    statusSamplesText_->setPlainText(session_.panes().samples);
    statusQcText_->setPlainText(session_.panes().qc);
}

// Passing no results gives the table its blank form, used at start and as a hook during a load.
void MainWindow::draw_clean_tblQC() {
    place_qc_table(make_qc_table(nullptr, qcTableCell_->parentWidget()));
}

void MainWindow::draw_QC_result_table() {
    place_qc_table(
        make_qc_table(&session_.model().qc_tagert_result_dict, qcTableCell_->parentWidget()));
}

// Replaces the QC table with a newly made one, which is the way its contents change. The caller
// gives the table up to this window.
void MainWindow::place_qc_table(QTableWidget* table) {
    // The focus frame must let go of the old table before it is deleted.
    if (focusFrame_ != nullptr && focusFrame_->widget() == tblQC_) {
        focusFrame_->setWidget(nullptr);
    }
    // Deleting the widget also takes it out of the layout. On the first call the pointer is null
    // and nothing is deleted.
    delete tblQC_;
    tblQC_ = table;
    qcTableCell_->addWidget(tblQC_);
    // A new widget joins the end of the tab order, so the chain is set again to put the table back
    // between the two panes. While config_table is still building, the later widgets are missing
    // and this is skipped.
    if (bySampleButton_ != nullptr) {
        set_tab_order();
    }
}

void MainWindow::set_tab_order() {
    // Tab follows the screen from top to bottom; the QC table is a single stop.
    QWidget* const chain[] = {userEntry_,    dateEntry_,      statusSamplesText_, tblQC_,
                              statusQcText_, bySampleButton_, allSamplesButton_};
    // Each step puts the second widget right after the first: seven widgets make six pairs, and
    // taking them from the front builds the whole chain.
    for (std::size_t i = 1; i < std::size(chain); ++i) {
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    }
}

// Rings the two panes and the QC table only. When the focus goes elsewhere, such as to a button or
// out of the application, the null widget hides the ring.
void MainWindow::follow_focus(QWidget* now) {
    const bool ringed =
        now != nullptr && (now == statusSamplesText_ || now == statusQcText_ || now == tblQC_);
    focusFrame_->setWidget(ringed ? now : nullptr);
}

void MainWindow::on_save_result_by_sample() {
    save_protocol(ReportKind::by_sample);
}

void MainWindow::on_save_all_result() {
    save_protocol(ReportKind::all_samples);
}

// The operator and the date go to the session as typed, with no check here. If nothing was saved,
// the status line is left as it was.
void MainWindow::save_protocol(ReportKind kind) {
    const std::optional<Released> saved =
        session_.save_protocol(kind, userEntry_->text(), dateEntry_->text(), dialogs_);
    if (!saved) {
        return;
    }
    const QString written = QFileInfo(saved->path).absoluteFilePath();
    statusLine_->show_file_message(protocol_saved_text(written), written);
    // After the save notice, so that a journal that could not be written is what stays shown.
    show_journal_failure(saved->journal_failure);
}

// The dialogs belong to the results window once it exists, even when printing is asked for
// elsewhere. A finished print gets no notice of its own; only a journal failure is reported.
void MainWindow::print_protocol(ReportKind kind) {
    const UiDialogs& chosen_dialogs = results_ != nullptr ? results_dialogs_ : dialogs_;
    if (const std::optional<Released> printed =
            session_.print_protocol(kind, userEntry_->text(), dateEntry_->text(), chosen_dialogs)) {
        show_journal_failure(printed->journal_failure);
    }
}

// Both exports differ only in the session call and in the function that words the notice, which
// confirm_export receives as a pointer.
void MainWindow::export_csv() {
    confirm_export(session_.export_csv(results_ != nullptr ? results_dialogs_ : dialogs_),
                   csv_saved_text);
}

void MainWindow::export_hl7() {
    confirm_export(session_.export_hl7(results_ != nullptr ? results_dialogs_ : dialogs_),
                   hl7_saved_text);
}

void MainWindow::confirm_export(const std::optional<Released>& written,
                                QString (*saved_text)(const QString& path)) {
    if (!written) {
        return;
    }
    const QString absolute = QFileInfo(written->path).absoluteFilePath();
    // The notice goes to the results window once it exists, while a journal warning goes to the
    // main window's line. With no results window they share one line, and the warning, shown
    // second, replaces the notice.
    StatusLine& line = results_ != nullptr ? results_->status_line() : *statusLine_;
    line.show_file_message(saved_text(absolute), absolute);
    show_journal_failure(written->journal_failure);
}

// Gets no action to run, so nothing is loaded while the file is still being dragged.
void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    take_file_drop(event, {});
}

void MainWindow::dropEvent(QDropEvent* event) {
    take_file_drop(event, [this](const QString& path) { load_path(path); });
}

void MainWindow::showEvent(QShowEvent* event) {
    // The window's own size holds unless the platform's fonts and widgets need more, as
    // Windows' do by a few pixels: then the window grows rather than the QC pane losing one
    // of its twelve whole lines. The fonts are final only once the window is shown.
    const QSize needed = minimumSize().expandedTo(minimumSizeHint());
    // The larger value is taken in each direction: a minimum of 800×700 and a hint of 790×712 give
    // 800×712. The minimum never shrinks, and showing the window again changes nothing if it
    // already suffices.
    if (needed != minimumSize()) {
        setMinimumSize(needed);
    }
    QMainWindow::showEvent(event);
}

// Watches the two entries. Returning true keeps the event from the entry, so a file's path is not
// also inserted as text; ordinary typing and text drops pass on.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The entry fields take dropped text themselves; a dropped file is for the window.
    if (take_file_drop(event, [this](const QString& path) { load_path(path); })) {
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace kt
