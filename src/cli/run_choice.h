#pragma once
// `--run`: which run (or which channel runs of one plate) of an RDML file the tool reads.

#include <QString>
#include <optional>

#include "import/rdml_reader.h"

namespace kt {

// What the tool does with the run option of an RDML file.
struct RunChoiceOutcome {
    std::optional<int> exit_code;            // a usage error, already written to stderr
    std::optional<RdmlSelection> selection;  // the choice to load; none: the load decides
};

// Resolves `run` ("N", the number of a choice in the listed order, or "EXPERIMENT/RUN"
// naming exactly one run) for the RDML file at `file`. Without `run`, a file that needs a
// choice is refused with the numbered list of its choices. A file that cannot be listed
// goes on to the load, which reports it.
RunChoiceOutcome choose_rdml_run(const QString& file, const QString& run);

// The choices of a file, one a line: "  N  EXPERIMENT/RUN" or, for the channel runs of one
// plate, "  N  EXPERIMENT: all channels (RUN + RUN)", every id shown as visible text; a
// choice the analysis cannot read ends in "  (cannot be analysed: WHY)".
QString numbered_choices(const QList<RdmlRunId>& runs);

}  // namespace kt
