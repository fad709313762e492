#pragma once
// `qc-history`: the controls across runs as JSON, CSV or a PDF for the auditor; and the lab's
// `journal lot` and `journal limits`, which start a kit lot and set a quantity's limits.

#include <QString>
#include <QStringList>

#include "qc/qc_history.h"

namespace kt {

enum class QcHistoryOutput { json, csv, pdf };

struct QcHistoryRequest {
    HistoryFilter filter;
    QcHistoryOutput output = QcHistoryOutput::json;
    QString pdf_path;
    QStringList journals;  // none: the program's own
};

// Exit code: 0 when every journal named could be read and the output written; 1 otherwise.
int run_qc_history(const QcHistoryRequest& request);

// `journal lot NUMBER`; exit 0 once journaled, 1 when it could not be, 2 for a bad number.
int run_journal_lot(const QString& lot);

// `journal limits LOT QUANTITY MEAN SD`; exit codes as for run_journal_lot.
int run_journal_limits(const QStringList& args);

}  // namespace kt
