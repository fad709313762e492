#pragma once
// The two PDF protocols: all samples in one paged table, or one page per sample.

#include <QString>

#include "model/run_model.h"
#include "report/protocol_content.h"

class QPagedPaintDevice;

namespace kt {

// The resolution at which protocols are laid out: positions and rules are rounded to it.
inline constexpr int PROTOCOL_DEVICE_DPI = 1200;

struct WriteOutcome {
    bool ok = false;
    QString error;          // the reason in Russian when !ok
    QByteArray bytes = {};  // the file as written, when ok
};

// Paints the protocol of `kind` onto `device` (a QPdfWriter or a QPrinter), page after page:
// A4 portrait, which this sets on the device with no device margins. The device should have
// a resolution of several hundred dots per inch or more; rules and positions are rounded to
// its pixels. Says why when the protocol cannot be laid out or painted; whatever the device
// received by then is incomplete and must be discarded.
WriteOutcome paint_protocol(RunModel& model, ReportKind kind, const QString& operator_name,
                            const QString& date, QPagedPaintDevice& device);

// f: output path; o: operator; d: date (both already trimmed by the caller).
// The file at f is replaced only by a complete new document; the loaded export and anything
// that is not a regular file are never replaced (see results/written_file.h).
WriteOutcome write_result_to_pdf(RunModel& model, const QString& f, const QString& o,
                                 const QString& d);
WriteOutcome write_result_by_sample_to_pdf(RunModel& model, const QString& f, const QString& o,
                                           const QString& d);

// The protocol of `kind`: one of the two writers above.
WriteOutcome write_report(RunModel& model, ReportKind kind, const QString& path,
                          const QString& operator_name, const QString& date);

}  // namespace kt
