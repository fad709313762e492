#pragma once
// What the plate map writes in a well and in its tooltip: decided here, apart from any drawing,
// so that the window only paints.

#include <QString>

#include "view/plate_layout.h"
#include "view/run_details.h"

namespace kt {

// What the operator chose the wells to show.
enum class WellShows { sample, target, cq, call };
inline constexpr WellShows WELL_SHOWS_CHOICES[] = {WellShows::sample, WellShows::target,
                                                   WellShows::cq, WellShows::call};

// The chooser's name of each choice ("Образец", "Мишень", "Cq", "Результат").
QString well_shows_name(WellShows shows);

// What the wells show of a run for the operator's choice: a run that gives no calls (its
// analysis stopped) shows the Cq values in place of the calls, as the grid does.
WellShows well_shows_for_run(WellShows chosen, bool run_gives_calls);

// Why the call cannot be chosen for a run that gives none: the chooser's tooltip.
inline const QString NO_CALLS_TO_SHOW_TEXT = QStringLiteral(
    u"Анализ запуска не пройден: результаты не выдаются, в лунках показаны значения Cq.");

// The text of `well` for `shows`: hidden characters of names as escapes, a target's gene and
// exon over its codons, a removed well's text after "✕ ", and "—" where the well has nothing to
// show. Empty for an empty well.
QString well_text(const PlateWell& well, WellShows shows);

// The tooltip of the well at `row`, `column`: its well ids and kind, its sample, its target and
// internal control with their channels and Cq values (decimal comma), its call (or why there is
// none), what the export excluded and why, and the check that removed it with the samples-pane
// texts about it. `run_gives_calls` is false for a run whose analysis stopped.
QString well_tooltip(const PlateWell& well, int row, int column, bool run_gives_calls,
                     const RunDetails& details);

// A number as the results window writes it: `decimals` places after the decimal comma, at any
// system locale.
QString window_number(double value, int decimals = 2);
// A measured value (a threshold, a cycle) as the results window writes it: at most six
// significant digits, no trailing zeros, the decimal comma, at any system locale.
QString window_value(double value);
// A Cq value as the results window shows it: two decimals, or "нет Cq" for a well without one.
QString cq_shown(double cq);

}  // namespace kt
