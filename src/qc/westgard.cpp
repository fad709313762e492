/*
 * Judges a table of z scores, with a row for each run in time order and a column for each
 * quantity. westgard_rules goes through the runs once: streaks carry each quantity's state from
 * run to run, mark_within_run then compares the quantities of one run, and the 1-2s warning comes
 * last because it depends on the other marks.
 */
#include "qc/westgard.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kt {

namespace {

// The limit itself is not beyond: z = 2 has no side for a limit of 2, and z = 0 none for a limit
// of 0.
int side(double z, double beyond) {
    return z > beyond ? 1 : z < -beyond ? -1 : 0;
}

// Counts the values in a row on one side beyond a limit; marks `rule` once `length` are.
class Streak {
  public:
    Streak(double beyond, int length, WestgardRule rule)
        : beyond_(beyond), length_(length), rule_(rule) {}
    void next(double z, RuleSet& marks) {
        const int s = side(z, beyond_);
        // Must be worked out before side_ is overwritten. With limit 2, the values 2.1, 2.3, -2.2
        // count 1, 2, 1: a change of side starts anew, and a value within the limit resets to 0.
        // Only the value that completes a streak and those that prolong it are marked, not the
        // earlier ones.
        count_ = s != 0 && s == side_ ? count_ + 1 : (s != 0 ? 1 : 0);
        side_ = s;
        if (count_ >= length_) {
            marks.add(rule_);
        }
    }

  private:
    double beyond_;
    int length_;
    WestgardRule rule_;
    int side_ = 0;
    int count_ = 0;
};

void mark_within_run(const std::vector<std::optional<double>>& run, std::vector<RuleSet>& marks) {
    int above = 0;
    int below = 0;
    for (const std::optional<double>& z : run) {
        if (z) {
            above += side(*z, 2) > 0;
            below += side(*z, 2) < 0;
        }
    }
    for (std::size_t q = 0; q < run.size(); ++q) {
        if (!run[q]) {
            continue;
        }
        const int s = side(*run[q], 2);
        // Needs values beyond 2 SD on both sides in one run. For 2.4, -2.1 and 0.5 the first two
        // are marked and the third is not.
        if (s != 0 && above > 0 && below > 0) {
            marks[q].add(WestgardRule::rule_r_4s);
        }
        // The same rule as the streak over runs, here met by two quantities of a single run: 2.3
        // and 2.6 are both marked.
        if ((s > 0 && above >= 2) || (s < 0 && below >= 2)) {
            marks[q].add(WestgardRule::rule_2_2s);
        }
    }
}

}  // namespace

std::vector<WestgardRule> RuleSet::rules() const {
    std::vector<WestgardRule> out;
    for (const WestgardRule rule : ALL_WESTGARD_RULES) {
        if (has(rule)) {
            out.push_back(rule);
        }
    }
    return out;
}

QString rule_name(WestgardRule rule) {
    switch (rule) {
        case WestgardRule::rule_1_2s:
            return u"1-2s"_s;
        case WestgardRule::rule_1_3s:
            return u"1-3s"_s;
        case WestgardRule::rule_2_2s:
            return u"2-2s"_s;
        case WestgardRule::rule_r_4s:
            return u"R-4s"_s;
        case WestgardRule::rule_4_1s:
            return u"4-1s"_s;
        case WestgardRule::rule_10_x:
            return u"10-x"_s;
    }
    return {};
}

QString rule_names(const RuleSet& rules) {
    QStringList names;
    for (const WestgardRule rule : rules.rules()) {
        names.append(rule_name(rule));
    }
    return names.join(u", "_s);
}

std::vector<std::vector<RuleSet>> westgard_rules(const ZTable& table) {
    // Limits without spread give no finite z: such a value is judged by no rule.
    ZTable z = table;
    // Rows may differ in length, so the streaks are sized for the longest.
    std::size_t quantities = 0;
    for (auto& run : z) {
        quantities = std::max(quantities, run.size());
        for (std::optional<double>& value : run) {
            if (value && !std::isfinite(*value)) {
                value.reset();
            }
        }
    }
    std::vector<std::vector<RuleSet>> marks(z.size());
    std::vector<Streak> two_2s(quantities, Streak(2, 2, WestgardRule::rule_2_2s));
    std::vector<Streak> four_1s(quantities, Streak(1, 4, WestgardRule::rule_4_1s));
    std::vector<Streak> ten_x(quantities, Streak(0, 10, WestgardRule::rule_10_x));
    for (std::size_t r = 0; r < z.size(); ++r) {
        marks[r].resize(z[r].size());
        for (std::size_t q = 0; q < z[r].size(); ++q) {
            // A missing value neither counts nor breaks a streak: 2.1, none, 2.2 still breaks
            // 2-2s.
            if (!z[r][q]) {
                continue;
            }
            const double value = *z[r][q];
            RuleSet& mark = marks[r][q];
            if (std::abs(value) > 3) {
                mark.add(WestgardRule::rule_1_3s);
            }
            two_2s[q].next(value, mark);
            four_1s[q].next(value, mark);
            ten_x[q].next(value, mark);
        }
        mark_within_run(z[r], marks[r]);
        for (std::size_t q = 0; q < z[r].size(); ++q) {
            // Added once all other rules have been judged, as a warning where nothing rejects: a
            // lone 2.5 gets 1-2s, while 3.2 has 1-3s already and gets no warning.
            if (z[r][q] && std::abs(*z[r][q]) > 2 && !marks[r][q].rejects()) {
                marks[r][q].add(WestgardRule::rule_1_2s);
            }
        }
    }
    return marks;
}

}  // namespace kt
