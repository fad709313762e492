#pragma once
// One reference case through the real load, both protocol writers and their checks, and the
// comparison of what it gave with what the set expects.

#include <QString>
#include <QStringList>

#include "verification/reference_set.h"

namespace kt {

// What a case gave, in the terms of its expected values.
struct ReferenceObtained {
    int last_error = 0;
    ReferenceCalls calls;
    QMap<QString, QStringList> qc_table;  // as the window's QC table was last drawn
    QString samples_pane;
    QString qc_pane;
    ReferenceProtocol all_samples;
    ReferenceProtocol by_sample;
    QStringList paint_failures;  // a protocol whose content could not be painted, and why
};

struct ReferenceVerdict {
    bool passed = false;
    QStringList mismatches;  // one Russian line per value that differs; empty when passed
    QString expected;        // short summaries for the record
    QString obtained;
};

// Loads the case's built-in export (through the load of an export in memory) and composes
// and paints both protocols in memory. Nothing is written anywhere and nothing journaled.
ReferenceObtained run_reference_case(const ReferenceSet& set, const ReferenceCase& reference);

ReferenceVerdict judge_reference_case(const ReferenceCase& reference,
                                      const ReferenceObtained& obtained);

}  // namespace kt
