// The strengths a code lets a steel be designed with, through the export: AS/NZS 4600 holds thin
// G550 sheet, short of the ductility its rules assume, to three quarters of its strengths.
#include <gtest/gtest.h>

#include <string>

#include "ZeltCodes.h"

namespace {

struct answer {
    int status;
    std::string text;
};

answer design_steel(const char *code, const char *steel)
{
    VdText text = VD_TEXT_INIT;
    const int status = VdDesignSteel(code, steel, &text);
    answer a{status, text.text ? text.text : ""};
    VdTextFree(&text);
    return a;
}

}  // namespace

TEST(DesignSteel, ThinLowDuctilitySheetUnderAsNzs4600)
{
    const struct {
        const char *code, *steel, *expected;
    } cases[] = {
        // G550 0.55: 0.75 x 550 = 412.5 above 410, so 410; fu 412.5 under 495.
        {"AS/NZS 4600:2005-N", "0.55 550 550", "410.000000 412.500000 "},
        {"AS/NZS 4600:1996", "0.42 550 550", "410.000000 412.500000 "},
        // A weaker steel of the same low ductility: three quarters of each.
        {"AS/NZS 4600:2005", "0.75 500 520", "375.000000 390.000000 "},
        // From 0.9 mm, or with fu 1.08 fy or more (G300), the steel is its own.
        {"AS/NZS 4600:2005-N", "0.9 550 550", "550.000000 550.000000 "},
        {"AS/NZS 4600:2005-N", "0.55 300 340", "300.000000 340.000000 "},
        // The other families take the steel as given.
        {"BS5950", "0.55 550 550", "550.000000 550.000000 "},
        {"AISI S100-07", "0.55 550 550", "550.000000 550.000000 "},
        {"ENV 1993-1-3:2006", "0.55 550 550", "550.000000 550.000000 "},
    };
    for (const auto &k : cases) {
        const answer a = design_steel(k.code, k.steel);
        EXPECT_EQ(a.status, VD_OK) << k.code << " " << k.steel;
        EXPECT_EQ(a.text, k.expected) << k.code << " " << k.steel;
    }
}

TEST(DesignSteel, RecordsOfNoSteel)
{
    EXPECT_EQ(design_steel("AS/NZS 4600:2005", "0.55 550").status, VD_SHORT_RECORD);
    EXPECT_EQ(design_steel("AS/NZS 4600:2005", nullptr).status, VD_SHORT_RECORD);
    for (const char *steel : {"0 550 550", "0.55 -1 550", "0.55 550 nan", "0.55 550 1e6", "0.55 5S0 550"}) {
        const answer a = design_steel("AS/NZS 4600:2005", steel);
        EXPECT_EQ(a.status, VD_INVALID_INPUT) << steel;
        EXPECT_EQ(a.text, "invalid invalid ") << steel;
    }
}
