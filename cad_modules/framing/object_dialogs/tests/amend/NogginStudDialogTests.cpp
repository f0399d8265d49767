// The special noggin and stud dialogs on objects made in-process: values written only where the
// designer changed them, the search panels behind the maximise box, and studs re-made (new
// outline first) only when their section or location changes.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "AmendTestSupport.h"
#include "framing/object_dialogs/zf_list_snx.h"
#include "framing/object_dialogs/zf_list_stud.h"

using gui::TFormDriver;

namespace {

class NogginDialog : public AmendSession {
 protected:
  void SetUp() override {
    AmendSession::SetUp();
    sds_point o = {0, 0, 0}, d = {100, 0, 0};
    for (sds_resbuf* l : {sds_buildlist(RTDXF0, "BLOCK", 2, "CN1", 10, o, 70, 0, 0),
                          sds_buildlist(RTDXF0, "LINE", 10, o, 11, d, 0), sds_buildlist(RTDXF0, "ENDBLK", 0)}) {
      EXPECT_EQ(sds_entmake(l), RTNORM);
      sds_relrb(l);
    }
  }
  ent noggin(double x, const std::string& record) {
    sds_point at = {x, 0, 0};
    return make(sds_buildlist(RTDXF0, "INSERT", 2, "CN1", 10, at, 0), {{"panel snx", record}});
  }
};

// Two decimals shown: 600 reads "600.00" and the heights 2100, 2400 and 0 all show. A new
// height list with "A" at the first question goes to both noggins; the minimum length and the
// orientation, untouched, keep each noggin's own value.
TEST_F(NogginDialog, OnlyTheChangedHeightsAreWritten) {
  set_sysvar_integer("luprec", 2);
  const ent a = noggin(0, "SNX \"Corner nog\" CN1 A 600 \"2100 2400 0\" EOL");
  const ent b = noggin(500, "SNX \"Corner nog\" CN1 S 450 \"1200\" EOL");
  std::string shown;
  bool strong = false, weak = false;
  gui::TColor length_colour = 0;
  script("A\n");
  driver_.OnModal("zf_list_snx", [&](TFormDriver& u) {
    shown = u["1003"].Text() + "|" + u["1004"].Text();
    strong = u["1018"].Checked();
    weak = u["1017"].Checked();
    length_colour = u["1003"].Font().Color;
    u.Type("1004", "2100 2450").Click(1);
  });
  zf_list_snx::run(pick({a, b}));
  EXPECT_EQ(shown, "600.00|2100.00   2400.00   0.00");
  EXPECT_TRUE(strong && weak);
  EXPECT_EQ(length_colour, zf_object_dialog::pink_red());
  EXPECT_EQ(a.record("panel snx"), "SNX \"Corner nog\" CN1 A 600 \"2100 2450\" EOL");
  EXPECT_EQ(b.record("panel snx"), "SNX \"Corner nog\" CN1 S 450 \"2100 2450\" EOL");
  const std::string asked = said();
  EXPECT_EQ(asked.find("Amend This Opening"), asked.rfind("Amend This Opening")) << asked;
  EXPECT_EQ(driver_.Report(), "");
}

// Inch texts are read up to each inch mark and stored as whole millimetres; a click on
// "Allow Weak Axis" clears the strong axis and writes "W".
TEST_F(NogginDialog, InchHeightsAndTheWeakAxis) {
  set_sysvar_integer("lunits", 4);
  const ent a = noggin(0, "SNX \"Corner nog\" CN1 A 600 \"2100\" EOL");
  driver_.OnModal("zf_list_snx", [](TFormDriver& u) {
    u.Type("1004", "7'-0\" 8'-0\"").Click("1017");
    u.Click(1);
  });
  zf_list_snx::run(pick({a}));
  EXPECT_EQ(a.record("panel snx"), "SNX \"Corner nog\" CN1 W 600 \"2134 2438\" EOL");
  EXPECT_EQ(driver_.Report(), "");
}

// The maximise box opens the search panel; "Find" with "Show Length Match" and
// "Show Drawing Match" counts each matching noggin once and writes nothing.
TEST_F(NogginDialog, FindCountsEachMatchOnce) {
  const ent a = noggin(0, "SNX \"Corner nog\" CN1 A 600 \"2100\" EOL");
  noggin(500, "SNX \"Other\" CN1 S 600 \"2400\" EOL");
  noggin(900, "SNX \"Other\" XX S 300 \"2400\" EOL");
  bool hidden = true;
  driver_.OnModal("zf_list_snx", [&](TFormDriver& u) {
    hidden = !u["1031"].Visible();
    u.ChangeWindowState(gui::TWindowState::wsMaximized);
    u.Check("1008", true).Check("1006", true).Click("1031");
  });
  zf_list_snx::run(pick({a}));
  EXPECT_TRUE(hidden);
  EXPECT_NE(said().find("\nFound a Total of 2 Items...\n"), std::string::npos) << said();
  EXPECT_EQ(a.record("panel snx"), "SNX \"Corner nog\" CN1 A 600 \"2100\" EOL");
  EXPECT_EQ(driver_.Report(), "");
}

class StudDialog : public AmendSession {
 protected:
  void SetUp() override {
    AmendSession::SetUp();
    sds_point c[4] = {{-100, -100, 0}, {-100, 200, 0}, {3000, -100, 0}, {3000, 200, 0}};
    make(sds_buildlist(RTDXF0, "TRACE", 8, "walls", 10, c[0], 11, c[1], 12, c[2], 13, c[3], 0),
         {{"panel trace", "TestSystem X 90 90 EOL"}});
  }
  // A C section in plan: web from (x, 0) to (x, 90), flanges 41 along +x, lips 11 inward.
  ent stud(double x, const std::string& usage, bool fixed = false) {
    sds_point v[6] = {{x + 41, 11, 0}, {x + 41, 0, 0}, {x, 0, 0}, {x, 90, 0}, {x + 41, 90, 0}, {x + 41, 79, 0}};
    return make(sds_buildlist(RTDXF0, "LWPOLYLINE", 8, fixed ? "panel_array" : "panel_stud", 90, 6, 10, v[0], 10, v[1],
                              10, v[2], 10, v[3], 10, v[4], 10, v[5], 70, 0, 0),
                {{fixed ? "panel array" : "panel stud",
                  "STUD X 41 0 0 0 5 C7541 X 1.5 X \"75 41 11 0 0.75 550 600\" X " + usage + " V" + usage}});
  }
};

// A new name re-makes each confirmed stud with the 35 mm flange and the lip of 6 mm drawn 10,
// fixed on "panel_array" with "panel array", keeping its own usage and last value; the new
// outline exists before the old one goes.
TEST_F(StudDialog, ANewNameFixesAndReMakesEachStud) {
  const ent a = stud(0, "C"), b = stud(600, "J");
  std::string library, names;
  bool fixed = true;
  script("Y\nY\n");
  driver_.OnModal("zf_list_stud", [&](TFormDriver& u) {
    library = u["1000"].Text();
    fixed = u["1017"].Checked();
    for (const auto& item : u["1050"].Items()) names += item.Caption + " ";
    u.Choose("1050", "C6435").Click(1);
  });
  zf_list_stud::run(pick({a, b}));
  EXPECT_EQ(library, "TestSystem");
  EXPECT_FALSE(fixed);
  EXPECT_EQ(names, "C6435 C7541 ");
  EXPECT_EQ(saved("LWPOLYLINE"),
            "LWPOLYLINE panel_array 4 (35.000,10.000)(35.000,0.000)(0.000,0.000)(0.000,90.000)(35.000,90.000)"
            "(35.000,80.000) | panel array=STUD X 35 0 0 0 4 C6435 X 1.0 X \"64 35 6 0 0.75 450 500\" X C VC\n"
            "LWPOLYLINE panel_array 4 (635.000,10.000)(635.000,0.000)(600.000,0.000)(600.000,90.000)(635.000,90.000)"
            "(635.000,80.000) | panel array=STUD X 35 0 0 0 4 C6435 X 1.0 X \"64 35 6 0 0.75 450 500\" X J VJ\n");
  EXPECT_EQ(driver_.Report(), "");
}

// A stud carrying both a "panel stud" and a "panel array" record is refused naming the stud, never
// shown or re-made from whichever record the host finds first; nothing is changed.
TEST_F(StudDialog, AStudCarryingBothRecordsIsRefused) {
  const ent a = stud(0, "C");
  const std::string own = a.record("panel stud");
  set_xdata_text(a.name, "panel array", own);
  driver_.OnModal("zf_list_stud", [&](TFormDriver& u) { u.Click(1); });
  std::string refused;
  try {
    zf_list_stud::run(pick({a}));
  } catch (const std::exception& e) {
    refused = e.what();
  }
  EXPECT_NE(refused.find("the \"panel array\" record is given beside the \"panel stud\" record"), std::string::npos)
      << refused;
  EXPECT_EQ(a.record("panel stud"), own);
}

// Clearing the fixed location re-makes a locked stud on "panel_stud" with "panel stud"; a stud
// already free is left as it was, with no question; "Change" with nothing changed re-makes none.
TEST_F(StudDialog, FreeingALockedStudAndLeavingTheRest) {
  const ent a = stud(0, "C", true), b = stud(600, "E");
  script("Y\n");
  driver_.OnModal("zf_list_stud", [](TFormDriver& u) { u.Check("1017", false).Click(1); });
  zf_list_stud::run(pick({a, b}));
  EXPECT_EQ(saved("LWPOLYLINE"),
            "LWPOLYLINE panel_stud 256 (641.000,11.000)(641.000,0.000)(600.000,0.000)(600.000,90.000)(641.000,90.000)"
            "(641.000,79.000) | panel stud=STUD X 41 0 0 0 5 C7541 X 1.5 X \"75 41 11 0 0.75 550 600\" X E VE\n"
            "LWPOLYLINE panel_stud 5 (41.000,11.000)(41.000,0.000)(0.000,0.000)(0.000,90.000)(41.000,90.000)"
            "(41.000,79.000) | panel stud=STUD X 41 0 0 0 5 C7541 X 1.5 X \"75 41 11 0 0.75 550 600\" X C VC\n");
  const std::string asked = said();
  EXPECT_EQ(asked.find("Amend This"), asked.rfind("Amend This")) << asked;
  const std::string before = saved("LWPOLYLINE");
  driver_.OnModal("zf_list_stud", [](TFormDriver& u) { u.Check("1017", true).Check("1017", false).Click(1); });
  zf_list_stud::run(pick({b}));
  EXPECT_EQ(saved("LWPOLYLINE"), before);
  EXPECT_EQ(driver_.Report(), "");
}

// In an inch drawing the strengths show in ksi (550 MPa x 0.1450377 = 79.8 -> 80); "Show" with
// "Show All Common Studs" marks the studs of usage "C" and "E" and writes nothing.
TEST_F(StudDialog, KsiAndTheSearchPanel) {
  set_sysvar_integer("lunits", 4);
  const ent a = stud(0, "C");
  stud(600, "E");
  stud(1200, "J");
  std::string shown;
  driver_.OnModal("zf_list_stud", [&](TFormDriver& u) {
    shown = u["1005"].Text() + " " + u["1044"].Caption() + " " + u["1007"].Text();
    u.ChangeWindowState(gui::TWindowState::wsMaximized);
    u.Check("1019", true).Click("1001");
  });
  const std::string before = saved("LWPOLYLINE");
  zf_list_stud::run(pick({a}));
  EXPECT_EQ(shown, "80 Yield Strength (ksi) 87");
  // Blue marks round the middles of the common (20.5, 45) and end (620.5, 45) studs only.
  std::set<int> marked;
  for (const host::MarkerVector& v : h().markers)
    if (v.colour == 5) marked.insert(static_cast<int>(std::lround(v.from.x / 100)));
  EXPECT_EQ(marked, (std::set<int>{0, 6}));
  EXPECT_EQ(saved("LWPOLYLINE"), before);
  EXPECT_EQ(driver_.Report(), "");
}

}  // namespace
