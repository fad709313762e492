#pragma once
// The one window of the program: operator and date fields, the two status panes, the QC
// table, the two report buttons, and the menu bar with its three commands.

#include <QMainWindow>
#include <QStringList>

#include "messages/status_sink.h"
#include "model/run_curves.h"
#include "model/run_model.h"
#include "qc/journal_history_reader.h"
#include "report/report_documents.h"
#include "ui/session.h"
#include "ui/status_line.h"
#include "ui/window_dialogs.h"
#include "version/version.h"

class QFocusFrame;
class QGridLayout;
class QJsonObject;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace kt {

class CurveView;

class JournalWindow;
class QcChartWindow;
class ResultsWindow;

inline const QString msgTitle = QStringLiteral(u"ПО Kestrin Tolvane");
inline const QString version = QString::fromUtf16(PROGRAM_VERSION);
inline const QString version_date = QStringLiteral(u"2018-10-10");
inline const QString FONTTEXT = QStringLiteral(u"helvetica");
inline constexpr int FONTTEXTSIZE = 10;

inline const QString ABOUT_TITLE = QStringLiteral(u"О программе");
inline const QString OPEN_DIALOG_TITLE = QStringLiteral(u"Выберите файл");
// The file-type filters of the open dialog, in the order shown; the first is the default.
inline const QStringList OPEN_DIALOG_FILTERS{
    QStringLiteral(u"Файлы данных (*.txt)"),
    QStringLiteral(u"Файлы CSV (*.csv)"),
    QStringLiteral(u"Все файлы (*)"),
    QStringLiteral(u"Файлы RDML (*.rdml)"),
};
inline const QString RUN_CHOICE_TITLE = QStringLiteral(u"Выберите запуск");
inline const QString RUN_CHOICE_TEXT =
    QStringLiteral(u"Файл содержит несколько запусков. Выберите планшет для анализа:");

// The three lines of the About box, each followed by a line break.
QString msgAboutProgram();

class MainWindow : public QMainWindow {
    Q_OBJECT

  public:
    // Missing calls of `dialogs` are served by the toolkit's own dialogs.
    explicit MainWindow(UiDialogs dialogs = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    RunModel& model() { return session_.model(); }
    const StatusPanes& panes() const { return session_.panes(); }
    // The line at the window's foot: confirmations and notices outside the status panes.
    StatusLine& status_line() { return *statusLine_; }

    // The amplification curves of the last load (an RDML file's), kept beside the model.
    const RunCurves& curves() const { return session_.curves(); }
    // The run and its commands, which the window's widgets only serve.
    Session& session() { return session_; }

    // Menu commands.
    void load_command();
    void results_command();
    void about_programm();
    // Loads `path` as if it had been chosen in the open dialog. An RDML file of several
    // runs first asks which one; a cancelled choice changes nothing.
    void load_path(const QString& path);

    // Report commands.
    void on_save_result_by_sample();
    void on_save_all_result();

    // Commands of the results window.
    void print_protocol(ReportKind kind);
    void export_csv();
    void export_hl7();

    // The results window, once the menu command has opened it; null before.
    ResultsWindow* results_window() const { return results_; }
    // "Контроль по запускам": the charts of the controls across the journaled runs.
    void journal_command();
    JournalWindow* journal_window() const { return journalWindow_; }
    void qc_chart_command();
    QcChartWindow* qc_chart_window() const { return qcCharts_; }

    // The QC table: blank, or filled from the run's QC grid. Each replaces the table shown.
    void draw_clean_tblQC();
    void draw_QC_result_table();

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void set_main_window();
    void config_table();
    void create_menu();
    void place_qc_table(QTableWidget* table);
    void set_tab_order();
    void follow_focus(QWidget* now);
    void reset_window();
    void show_panes();
    // Shows the run just loaded in the results window, when it is open.
    void show_new_run_in_results();
    // A journal entry that could not be written is told on the status line.
    void show_journal_failure(const std::optional<QString>& reason);
    // An exported file confirmed on the line of the window it was asked from.
    void confirm_export(const std::optional<Released>& written,
                        QString (*saved_text)(const QString& path));
    // The protocol command of `kind` with the main window's fields, and its save notice.
    void save_protocol(ReportKind kind);

    Session session_;
    UiDialogs given_dialogs_;    // as the caller gave them; the rest are the toolkit's
    UiDialogs dialogs_;          // over this window
    UiDialogs results_dialogs_;  // over the results window, once it exists

    QWidget* mainFrame_ = nullptr;
    QLineEdit* userEntry_ = nullptr;
    QLineEdit* dateEntry_ = nullptr;
    QPlainTextEdit* statusSamplesText_ = nullptr;
    QPlainTextEdit* statusQcText_ = nullptr;
    QVBoxLayout* qcTableCell_ = nullptr;
    QTableWidget* tblQC_ = nullptr;
    ResultsWindow* results_ = nullptr;
    JournalWindow* journalWindow_ = nullptr;
    QcChartWindow* qcCharts_ = nullptr;
    CurveView* curveView_ = nullptr;  // inside results_
    QPushButton* bySampleButton_ = nullptr;
    QPushButton* allSamplesButton_ = nullptr;
    StatusLine* statusLine_ = nullptr;
    QFocusFrame* focusFrame_ = nullptr;
    QMetaObject::Connection focusFollower_;

    // Kept from load to load, so that each reads only what the journal gained since.
    JournalHistoryReader controlHistory_;
};

}  // namespace kt
