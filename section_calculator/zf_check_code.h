// Combined action checks: utilisations of a member's actions against the
// design capacities of a capacity_result.
#pragma once

#include <string>
#include <string_view>

class zf_check_code {
public:
    // Writes the compliance_ratios record and the name of the last failing
    // check (empty when none fails); returns the largest utilisation in
    // percent, never below 0. Throws zf_short_record (out texts untouched)
    // when the actions have fewer than 8 words or the capacities fewer than
    // a check reads.
    double run(std::string_view capacities, std::string_view orientation, std::string_view actions, std::string &ratios,
               std::string &governing);
    // The same, the bending and compression check worked to the family the
    // design code name chooses (as the capacities were) when the actions
    // carry the member's elastic buckling load (word 8) and the moment
    // coefficient (word 9).
    // With `exact`, each ratio is written unrounded, as the shortest text
    // that reads back as the same double, in place of its whole percent.
    double run(std::string_view design_code, std::string_view capacities, std::string_view orientation,
               std::string_view actions, std::string &ratios, std::string &governing, bool exact = false);
};
