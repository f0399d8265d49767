// The text c:addhatch appends to a pattern file: only the patterns it lacks, in the file's own
// line ends, after a line end of its own when the file's last line has none.
#include <gtest/gtest.h>

#include "floor/sheeting/sheeting_patterns.h"

TEST(SheetingPatterns, OnlyThePatternsNotDefinedAreAppended) {
  std::string all;
  for (const sheeting_pattern& p : sheeting_patterns()) all += std::string(p.lines.front()) + "\n";
  EXPECT_EQ(missing_pattern_text(all), "");
  // FSHEET6 is followed by FSHEET7 without an empty line; FSHEET7 ends with one.
  const std::string kept =
      "*ANSI31, x\n45,0,0,0,3.175\n*fsheet1 , kept\n0,0,0,0,1\n*FSHEET2,x\n*FSHEET3\n*FSHEET4,x\n"
      "*FSHEET5,x";
  EXPECT_EQ(missing_pattern_text(kept),
            "\n\n*FSHEET6, Structur Floor Sheeting\n0,0,0,0,800\n90,0,0,0,3600, 800,-800\n"
            "90,1800,800,0,3600, 800,-800\n*FSHEET7, China Ply Floor Sheeting\n0,0,0,0,1220\n"
            "90,0,0,0,2440,1220,-1220\n90,1220,1220, 0,2440, 1220,-1220\n\n");
  const std::string crlf = missing_pattern_text("*ANSI31, x\r\n45,0,0,0,3.175\r\n");
  EXPECT_EQ(crlf.substr(0, 50), "\r\n*FSHEET1, Structur Floor Sheeting\r\n0,0,0,0,900\r\n");
  EXPECT_EQ(crlf.find("\n\n"), std::string::npos);
}
