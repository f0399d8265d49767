// The Tesk and Rabeck CSV files on sheets drawn through the host: files per profile, lip cuts
// stepped over a crossing, detail marks, quantities by mode, the fixed header.
#include "TrussOutputSupport.h"
#include "truss/output/zt_rabeck.h"
#include "truss/output/zt_tesk.h"

namespace {

class ComponentCsv : public TrussOutputSession {
 protected:
  static apps cnc_member(const char* kind, const std::string& mark, const std::string& material = "C7510") {
    return {{kind, "1"}, {"zt_mc", "CNC"}, {"zt_ma", material}, {"zt_mt", "M 75 x x W"}, {"zt_cnc_mark", mark}};
  }
  static std::vector<std::string> starting(const std::vector<std::string>& lines, const std::string& start) {
    std::vector<std::string> out;
    for (const std::string& l : lines)
      if (l.rfind(start, 0) == 0) out.push_back(l);
    return out;
  }
};

TEST_F(ComponentCsv, TeskFilesPerProfileAndSteppedLipCuts) {
  view(1, -500, -600, 3500, 1000);
  label_text(3000, 900, truss_record("T1", "2"));
  // A bottom chord 3000 long; a web 170 wide whose sides cross its edge c2-c4 at 100 and 270.
  trace(0, 0, 3000, 0, 90, cnc_member("bottom_chord", "B1"));
  trace(185, -500, 185, 500, 170, cnc_member("web", "W1"));
  trace(2000, 500, 2000, 900, 75, cnc_member("web", "W2", "S7510 x"));
  trace(2500, 500, 2500, 900, 75, cnc_member("web", "W3", "c7510"));  // the listed profile in other letters
  zt_tesk writer;
  writer.run(1);
  const std::vector<std::string> first = crlf_lines(bytes(cnc("job12.csv"))),
                                 second = crlf_lines(bytes(cnc("job12(1).csv")));
  ASSERT_GE(first.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + 3),
            (std::vector<std::string>{"UNIT,MILLIMETRE", "PROFILE,C7510,Standard Profile", "FRAMESET,TRUSS"}));
  EXPECT_EQ(second.size(), 5u);  // the S7510 web, twice (mode 1, two copies)
  EXPECT_EQ(second[1], "PROFILE,S7510,Standard Profile");
  const std::vector<std::string> chord = starting(first, "COMPONENT,T1-B1,");
  ASSERT_EQ(chord.size(), 2u);
  EXPECT_EQ(chord[0], chord[1]);
  EXPECT_EQ(chord[0].rfind("COMPONENT,T1-B1,LABEL_INV,1,3000.0,", 0), 0u) << chord[0];
  EXPECT_NE(chord[0].find(",LIP_CUT,121.5,LIP_CUT,169.5,LIP_CUT,217.5,LIP_CUT,248.5,"), std::string::npos) << chord[0];
  EXPECT_EQ(starting(first, "COMPONENT,T1-W1,").size(), 2u);
  EXPECT_EQ(starting(first, "COMPONENT,T1-W3,").size(), 2u);  // not lost for its letter case
  EXPECT_NE(starting(first, "COMPONENT,T1-W1,")[0].find(",END_TRUSS,0.0"), std::string::npos);
}

TEST_F(ComponentCsv, RabeckHeaderMarksAndQuantities) {
  zt_rabeck empty;
  empty.run(0);  // no sheets: no member, no file
  EXPECT_FALSE(std::filesystem::exists(cnc("job12.csv")));
  view(1, -500, -600, 3500, 1000);
  label_text(3000, 900, truss_record("T1", "3"));
  trace(0, 0, 3000, 0, 90, cnc_member("bottom_chord", "B1"));
  trace(0, 400, 20, 400, 90, cnc_member("bottom_chord", "B0"));  // 20 long: not written
  // Two marks at one place, one drawn right to left: two equal WEB values.
  line(1000, -100, 1000, 100, {{"detail hhole", "1"}});
  line(1000, 100, 1000, -100, {{"detail thole", "1"}});
  zt_rabeck writer;
  writer.run(0);
  EXPECT_EQ(crlf_lines(bytes(cnc("job12.csv"))),
            (std::vector<std::string>{"UNIT,MILLIMETRE", "PROFILE,S7510,Standard Profile", "FRAMESET,TRUSS",
                                      "COMPONENT,T1-B1,LABEL_NRM,3,3000.0,WEB,1000.0,WEB,1000.0"}));
  zt_rabeck per_copy;
  per_copy.run(1);
  EXPECT_EQ(starting(crlf_lines(bytes(cnc("job12.csv"))), "COMPONENT,T1-B1,LABEL_NRM,1,3000.0,").size(), 3u);
}

TEST(TeskSpans, SideTrussValuesOverACoveredStretch) {
  struct Case {
    double lo, hi;
    std::vector<double> want;
  };
  const Case cases[] = {
      {100, 188, {121.5, 166.5, 166.5}},  // c = 2 over 99 .. 189, pitch 45: s, s + 45, then held at e
      {100, 140, {120, 120}},             // c = 1: the middle, twice
      {1000, 1002, {980.5}},              // under 5 wide: c = 0, s held at e (1003 - 22.5)
  };
  for (const Case& c : cases) {
    std::vector<double> got;
    zt_tesk::lay_out_span(c.lo, c.hi, 3000, got);
    EXPECT_EQ(got, c.want) << c.lo;
  }
}

}  // namespace
