#pragma once
// The count of the results grid's rows beside the name filter, samples and controls apart, so
// that it counts what the run information above the grid counts.

#include <QString>

namespace kt {

// The rows the name filter lets through, research samples and controls counted apart.
struct ShownRows {
    int samples = 0;
    int samples_total = 0;
    int controls = 0;
    int controls_total = 0;
};

// "Образцов: 3 из 10,\nконтролей: 2 из 2", on two lines so that it takes no more of
// the commands' line than a short count; the controls' part only for a run that has controls.
QString shown_count_text(const ShownRows& rows);

}  // namespace kt
