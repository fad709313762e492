#pragma once
// "Контроль по запускам": the Levey-Jennings chart of each control quantity across the runs
// journaled, with the mean and the 1, 2 and 3 SD lines of the lot's limits, the values that
// break a Westgard rule marked with its name, and every violation listed below. The operator
// chooses the lot and the period, and journals the start of a new lot of the kit. It does not
// block the main window.

#include <QJsonObject>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "qc/journal_history_reader.h"
#include "qc/qc_history.h"

class QCheckBox;
class QComboBox;
class QCustomPlot;
class QDateEdit;
class QLabel;
class QTableWidget;
class QVBoxLayout;

namespace kt {

inline const QString QC_CHART_WINDOW_TITLE = QStringLiteral(u"Контроль по запускам");
inline const QString NEW_LOT_TEXT = QStringLiteral(u"Новая серия набора…");

class QcChartWindow : public QWidget {
    Q_OBJECT

  public:
    // How the window asks for a new lot's number (none: cancelled), writes a journal entry
    // (the Russian reason when it could not) and tells of an error.
    struct Calls {
        std::function<std::optional<QString>(const QString& title, const QString& label)> ask_text;
        std::function<std::optional<QString>(const QJsonObject& entry)> journal;
        std::function<void(const QString& title, const QString& text)> show_error;
    };

    QcChartWindow(QStringList journals, Calls calls, QWidget* parent = nullptr);

    // Reads the journals again and shows the chosen lot and period.
    void reload();
    // The command "Новая серия набора…".
    void start_new_lot();

    const QcHistory& history() const { return history_; }
    // The chart of a quantity ("pko_cq:O", ...), or null when none is shown.
    QCustomPlot* chart(const QString& quantity) const;

  private:
    void refresh();
    void fill_lots();
    void add_chart(const QuantitySeries& series);
    void fill_violations();

    QStringList journals_;
    Calls calls_;
    JournalHistoryReader reader_;  // read on at each reload while the journals only grow
    JournalHistory read_;
    QcHistory history_;
    QComboBox* lot_ = nullptr;
    QCheckBox* whole_period_ = nullptr;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QLabel* summary_ = nullptr;
    QVBoxLayout* charts_ = nullptr;
    QTableWidget* violations_ = nullptr;
};

}  // namespace kt
