#pragma once
// The two PDF protocols: all samples in one paged table, or one page per sample.

#include <QString>

#include "run_model.h"

namespace kt {

struct WriteOutcome {
    bool ok = false;
    QString error;  // a short reason when !ok
};

// f: output path; o: operator; d: date (both already trimmed by the caller).
// The file at f is replaced only by a complete new document.
WriteOutcome write_result_to_pdf(RunModel& model, const QString& f, const QString& o,
                                 const QString& d);
WriteOutcome write_result_by_sample_to_pdf(RunModel& model, const QString& f, const QString& o,
                                           const QString& d);

}  // namespace kt
