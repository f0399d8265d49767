// Member section drawings in-process: a view line across three joists with a bearer 200 under
// them added, and a doubled angle beside a 250 joist; the polylines' points checked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/tests/CommonTestSupport.h"
#include "floor/layout/section_drawings.h"
#include "floor/library/tests/floor_test_entity.h"
#include "floor/members/floor_member.h"

namespace {

// Places members in the host's drawing, feeds the section command its answers from a script, runs
// it and checks the LWPOLYLINE entities found afterwards. The text from record goes through the
// fixture's member, and script comes before run_jsv so that the answers are waiting. The
// millimetre tests compare strings from polylines, so the order of entities and of their points
// counts as well as their values. The inch test reads raw points, because rounding to a tenth
// would hide its 1e-9 tolerance.
std::string record(const char* name, const char* kind, int depth, int flange) {
  return std::string("MEMBER \"") + name + "\" \"" + kind + "\" 75 10000 0 0 0 0 0 2 " + std::to_string(depth) +
         " J 0000 \"NA\" 4.44 " + std::to_string(flange) + " 1 x ENDMV";
}

class SectionDrawing : public HostSession {
 protected:
  void member(double x0, double y0, double x1, double y1, const std::string& rec, double level,
              member_usage usage = member_usage::joist) {
    sds_point a = {x0, y0, 0}, b = {x1, y1, 0};
    // A failed ASSERT_TRUE returns from this helper only; the calling test carries on.
    ASSERT_TRUE(make_member(a, b, 75, usage, rec, "Set x ENDDV", level, "Continuous"));
  }
  // Each polyline as its points "x,y ..." and "closed" when it is.
  std::vector<std::string> polylines() {
    std::vector<std::string> out;
    for (const Entity& e : entities_of_type<Entity>("LWPOLYLINE")) {
      std::string text;
      bool closed = false;
      sds_resbuf* list = sds_entget(e.name);
      for (sds_resbuf* rb = list; rb; rb = rb->rbnext) {
        if (rb->restype == 10) {
          char p[64];
          // Rounds to a tenth; adding 0.0 turns a negative zero into plain zero, so -0.04 prints
          // as "0" and not "-0".
          std::snprintf(p, sizeof p, "%g,%g ", std::round(rb->resval.rpoint[0] * 10) / 10 + 0.0,
                        std::round(rb->resval.rpoint[1] * 10) / 10 + 0.0);
          text += p;
        }
        // Bit 1 of group 70 is the closed flag; other bits may be set beside it.
        if (rb->restype == 70 && (rb->resval.rint & 1)) closed = true;
      }
      sds_relrb(list);
      std::string layer;
      get_entity_string(e.name, layer, 8);
      out.push_back(text + (closed ? "closed " : "") + layer);
    }
    return out;
  }
};

}  // namespace

TEST_F(SectionDrawing, ProfilesAndElevationsHangFromTheFirstMembersLevel) {
  const std::string cee = record("C20015", "Lipped Cee", 200, 75);
  member(0, -1000, 0, 1000, cee, 2450);
  member(-500, 0, 1000, 0, cee, 2250, member_usage::internal_bearer);
  // The line at y 500 crosses the joist at x 0; the point 500,37.5 lies on the bearer's edge, half
  // of 75 from its axis.
  script("0,-3000\n-200,500\n600,500\n500,37.5\n\n");
  zf_section::run_jsv();
  EXPECT_EQ(polylines(), (std::vector<std::string>{
                             // The bearer along the view, 200 lower; then the cee: 15 lips pointing in.
                             "-500,-3200 1000,-3200 1000,-3400 -500,-3400 closed zf_section",
                             "37.5,-3015 37.5,-3000 -37.5,-3000 -37.5,-3200 37.5,-3200 37.5,-3185 zf_section"}));
}

TEST_F(SectionDrawing, ADoubledAngleBesideA250JoistDrawsTwoAngles250Apart) {
  member(1500, -1000, 1500, 1000, record("Angle Double 50", "Angle", 50, 50), 2450);
  member(1800, -1000, 1800, 1000, record("J250", "Lipped Cee", 250, 75), 2450);
  // The line ends at x 1700, short of the joist at 1800, whose depth shows only in the spacing
  // from -3000 to -3250.
  script("1500,-3000\n1300,500\n1700,500\n\n");
  zf_section::run_jsv();
  EXPECT_EQ(polylines(), (std::vector<std::string>{"1550,-3000 1500,-3000 1500,-3050 zf_section",
                                                   "1550,-3250 1500,-3250 1500,-3200 zf_section"}));
}

// In an inch drawing the millimetres of the records are drawn in inches: a 200 x 75 cee is
// 7.874 x 2.953.
TEST_F(SectionDrawing, AnInchDrawingTakesTheSectionInInches) {
  set_sysvar_integer("LUNITS", 4);
  member(0, -100, 0, 100, record("C20015", "Lipped Cee", 200, 75), 2450);
  script("0,-300\n-20,50\n60,50\n\n");
  zf_section::run_jsv();
  const std::vector<Entity> p = entities_of_type<Entity>("LWPOLYLINE");
  // Stops here on a wrong count, before p[0] is read.
  ASSERT_EQ(p.size(), 1u);
  std::vector<double> ys, xs;
  sds_resbuf* list = sds_entget(p[0].name);
  for (sds_resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == 10) xs.push_back(rb->resval.rpoint[0]), ys.push_back(rb->resval.rpoint[1]);
  sds_relrb(list);
  ASSERT_EQ(ys.size(), 6u);
  // Points run lip end, top right, top left, bottom left, so 1 to 3 spans the depth, 1 to 2 the
  // flange and 0 to 1 the lip.
  EXPECT_NEAR(ys[1] - ys[3], 200 / 25.4, 1e-9);
  EXPECT_NEAR(xs[1] - xs[2], 75 / 25.4, 1e-9);
  EXPECT_NEAR(ys[1] - ys[0], 15 / 25.4, 1e-9);
}
