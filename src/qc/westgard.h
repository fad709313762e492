#pragma once
// Westgard's multi-rule control: which rules the controls of a series of runs break, each
// value given as its distance from the limits' mean in standard deviations (z).
//
//   1-2s  one value beyond 2 SD (either side)                              warning only
//   1-3s  one value beyond 3 SD                                            reject
//   2-2s  two consecutive values beyond 2 SD on the same side; also two
//         quantities of one run beyond 2 SD on the same side               reject
//   R-4s  in one run, one quantity beyond +2 SD and another beyond -2 SD   reject
//   4-1s  four consecutive values beyond 1 SD on the same side             reject
//   10-x  ten consecutive values on the same side of the mean              reject
//
// "Beyond" is strict: a value of exactly 2 SD breaks no 2 SD rule, a value on the mean is on
// neither side. Consecutive means consecutive values of one quantity: a run without a value
// of it neither breaks nor continues its streak. A rule is marked on the value that completes
// it and on every later value that keeps it broken. A value marked by a rejection rule is
// not marked 1-2s as well.

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace kt {

enum class WestgardRule : std::uint8_t {
    rule_1_2s = 1 << 0,
    rule_1_3s = 1 << 1,
    rule_2_2s = 1 << 2,
    rule_r_4s = 1 << 3,
    rule_4_1s = 1 << 4,
    rule_10_x = 1 << 5,
};

inline constexpr WestgardRule ALL_WESTGARD_RULES[] = {
    WestgardRule::rule_1_2s, WestgardRule::rule_1_3s, WestgardRule::rule_2_2s,
    WestgardRule::rule_r_4s, WestgardRule::rule_4_1s, WestgardRule::rule_10_x};

// The rules one value breaks.
class RuleSet {
  public:
    bool empty() const { return bits_ == 0; }
    bool has(WestgardRule rule) const { return (bits_ & std::uint8_t(rule)) != 0; }
    void add(WestgardRule rule) { bits_ |= std::uint8_t(rule); }
    // A rule other than 1-2s.
    bool rejects() const { return (bits_ & ~std::uint8_t(WestgardRule::rule_1_2s)) != 0; }
    std::vector<WestgardRule> rules() const;
    bool operator==(const RuleSet&) const = default;

  private:
    std::uint8_t bits_ = 0;
};

// "1-2s", "1-3s", "2-2s", "R-4s", "4-1s", "10-x".
QString rule_name(WestgardRule rule);
// The rules' names joined by ", ", in the order of ALL_WESTGARD_RULES.
QString rule_names(const RuleSet& rules);

// z[run][quantity]: the value's z, or none where the run has no valid value of it. Gives the
// rules each value breaks, in the same shape (empty where there is no value).
using ZTable = std::vector<std::vector<std::optional<double>>>;
std::vector<std::vector<RuleSet>> westgard_rules(const ZTable& z);

}  // namespace kt
