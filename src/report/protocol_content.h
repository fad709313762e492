#pragma once
// What a protocol is made of before it is laid out and painted: the page elements of its title
// block, its header rows, every sample's row and its legend, and how the sample rows fall into
// page groups. The writer lays out exactly these; the installation check compares them.

#include <QList>
#include <QString>
#include <QStringList>

#include "model/run_model.h"
#include "report/report_elements.h"

namespace kt {

enum class ReportKind { by_sample, all_samples };

struct ProtocolContent {
    PageElements title;
    PageElements header;
    PageElements legend;
    QList<PageElements> rows;  // one per sample, in print order, ruled as the rows below the header
    // Each page group (the title block, the header rows, its sample rows, the legend) as the
    // indexes of its rows. A run without samples still has one group, of no rows.
    QList<QList<qsizetype>> groups;
};

ProtocolContent protocol_content(RunModel& model, ReportKind kind, const QString& operator_name,
                                 const QString& date);

// The texts the content draws, in drawing order: each paragraph as its text, each table row as
// its cells joined by " | ", a merged cell once, a spacer as an empty line, and a line
// "[группа N]" where page group N begins.
QStringList protocol_content_lines(const ProtocolContent& content);

}  // namespace kt
