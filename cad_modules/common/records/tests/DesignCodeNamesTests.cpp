// A loading set's code as the section calculator names it, or none.
#include <gtest/gtest.h>

#include <string>

#include "common/records/design_code_names.h"

TEST(DesignCodeNames, KnownCodesAsTheCalculatorNamesThemAndNoneForOthers) {
  const struct {
    const char *code, *calculator;  // nullptr: none the calculator holds
  } cases[] = {
      {"AS/NZS 4600:2005-S", "AS/NZS 4600:2005-S"},
      {"AS/NZS 4600:2005", "AS/NZS 4600:2005"},
      {"AS/NZS 4600:1996", "AS/NZS 4600:1996"},
      {"BS5950-5:1998-D", "BS5950-5:1998-D"},
      {"BS5950", "BS5950"},
      {"CSA S136-2007", "CSA S136-2007"},
      {"ENV 1993-1-3:1996", "ENV 1993-1-3:1996"},
      {"ENV 1993-1-3:2006", "ENV 1993-1-3:2006"},
      {"AISI S100-07 LSD", "AISI S100-07 LSD"},
      {"AISI S100-07 ASD (US)", "AISI S100-07 ASD (US)"},
      {"AISI S100-2007 LSD", "AISI S100-07 LSD"},
      {"AISI S100-2007 LRFD", "AISI S100-07 LRFD"},
      {"AISI S100-2007 ASD", "AISI S100-07 ASD"},
      {"ANSI S100-07 LSD", "AISI S100-07 LSD"},
      {"ANSI S100-07 LSD-N", "AISI S100-07 LSD"},
      {"SASFA:2007", "AS/NZS 4600:2005"},
      {"RUSSIA:2007", "AS/NZS 4600:2005"},
      // A year or a method word that goes on, an edition or a method the calculator lacks.
      {"AS/NZS 4600:20050", nullptr},
      {"AS/NZS 4600:2018-N", nullptr},
      {"BS5950-5:19980", nullptr},
      {"BS5950-5:2020", nullptr},
      {"AISI S100-07 LRFDX", nullptr},
      {"AISI S100-07", nullptr},
      {"AISI S100-2007 LRFD/LSD", nullptr},
      {"AISI S100-2007 LRFD ", nullptr},
      {"AISI S100-2012 LRFD", nullptr},
      {"ANSI S100-07 LSDX", nullptr},
      {"ANSI S100-07 LRFD", nullptr},
      {"EN 1993-1-3:2006-D", nullptr},
      {"bs5950", nullptr},
      {"NZS", nullptr},
      {"", nullptr},
  };
  for (const auto &c : cases) {
    std::string got = "unchanged";
    const bool known = calculator_design_code(c.code, got);
    EXPECT_EQ(known, c.calculator != nullptr) << c.code;
    if (c.calculator) {
      EXPECT_EQ(got, c.calculator) << c.code;
    }
  }
}
