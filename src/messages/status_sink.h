#pragma once
// The status sink: appends the catalogue texts of a stage result to the two status panes;
// the warning sink through which the reader and every stage report on their way.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "model/stage_result.h"

namespace kt {

// A text that the sink appended to the samples pane (without its closing line breaks),
// with the sample names and canonical target keys that its stage result named.
struct PaneMessage {
    QString text;
    QStringList samples;
    QStringList targets;
};

// The two append-only text buffers that the window shows: the samples pane (upper)
// and the QC pane (lower). Each samples-pane text that names samples or targets is also
// kept on its own, so that it can be found again by what it names.
struct StatusPanes {
    QString samples;
    QString qc;
    QList<PaneMessage> samples_messages = {};

    void clear() {
        samples.clear();
        qc.clear();
        samples_messages.clear();
    }
};

// Appends the texts of result.error's catalogue entry, each followed by two line breaks.
// Field texts are inserted with their hidden characters escaped (visible_text). A code
// outside the catalogue appends nothing.
void output_error_message(StatusPanes& panes, const StageResult& result);

// Receives the warnings that the reader or a stage gives on its way, in the order given.
using WarningSink = std::function<void(const StageResult&)>;

// A sink that appends each warning's texts to `panes`, which must outlive it.
inline WarningSink pane_sink(StatusPanes& panes) {
    return [&panes](const StageResult& warning) { output_error_message(panes, warning); };
}

}  // namespace kt
