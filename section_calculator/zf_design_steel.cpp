#include "zf_design_steel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ZeltCodes.h"
#include "zf_design_code.h"
#include "zf_export_util.h"
#include "zf_text.h"

namespace {

// The least yield stress of the grades the thin-sheet clause names (G500).
constexpr double high_strength_yield = 500.0;

}  // namespace

zf_design_strengths design_strengths(std::string_view design_code, double thickness, double fy, double fu)
{
    const zf_family family = code_family_of(design_code);
    const bool australian = family == zf_family::aust2005 || family == zf_family::aust1996;
    // The ductility the rules assume: fu at least 1.08 fy. The clause takes
    // the high-strength sheet short of it that it names, G550 and G500 (a
    // yield stress of 500 MPa or more), under 0.9 mm at three quarters of its
    // strengths; G450 (fu 480, 1.07 fy) and weaker grades keep their own at
    // every thickness. The strengths step only where the clause's grade,
    // thickness and ratio do, not at a value between the grades.
    if (australian && thickness < 0.9 && fy >= high_strength_yield && fu < 1.08 * fy)
        return {std::min(0.75 * fy, 410.0), std::min(0.75 * fu, 495.0)};
    return {fy, fu};
}

extern "C" {

int VdDesignSteel(const char *design_code, const char *steel, VdText *design_steel)
{
    zf_word_list words;
    split_parameter_list(zf_input(steel), words);
    if (words.size() < 3) {
        zf_assign_text(design_steel, "");
        return VD_SHORT_RECORD;
    }
    // Each word a decimal number as a whole, as every record's: "5S0" is no
    // strength of 5 MPa.
    double value[3] = {0, 0, 0};
    bool sound = true;
    for (int k = 0; k < 3 && sound; ++k) {
        const std::string &word = words[static_cast<std::size_t>(k)];
        value[k] = read_double(word);
        sound = decimal_number(word) && std::isfinite(value[k]) && value[k] > 0 && value[k] <= (k == 0 ? 1e3 : 1e5);
    }
    if (!sound)
        return zf_assign_text(design_steel, "invalid invalid ") ? VD_INVALID_INPUT : VD_OUT_OF_MEMORY;
    const zf_design_strengths s = design_strengths(zf_input(design_code), value[0], value[1], value[2]);
    std::string text;
    append_value(text, 6, s.fy);
    append_value(text, 6, s.fu);
    return zf_assign_text(design_steel, text) ? VD_OK : VD_OUT_OF_MEMORY;
}

}  // extern "C"
