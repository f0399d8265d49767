// What the truss, floor, roof and tools modules need of the host beyond the wall module: angles
// in entity lists; rotate, plan, view "w", text over several lines, explode of a trace, offset
// "Through", break and trim of arcs and circles, fillet and chamfer of polylines, rotate3d; records
// and sub-entities they walk; region finding among many segments; paper space; text boxes and
// the progress meter. Drawings are read back with ezdxf.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "DraftingSupport.h"
#include "host/SysVars.h"

namespace {

constexpr double kPi = std::numbers::pi;

void tilemode(int v) {
  sds_resbuf rb;
  rb.restype = RTSHORT;
  rb.resval.rint = static_cast<short>(v);
  ASSERT_EQ(sds_setvar("TILEMODE", &rb), RTNORM);
}

using Editing = Drafting;

double real_of(const std::vector<long>& e, int code) {
  sds_resbuf* l = sds_entget(e.data());
  const sds_resbuf* g = find(l, code);
  double v = g ? g->resval.rreal : NAN;
  sds_relrb(l);
  return v;
}

// Entity lists hold angles in radians, the drawing file in degrees: what a module makes reads
// back in ezdxf in degrees, and what is drawn reads back in the module in radians.
TEST_F(Editing, AnglesAreRadiansInEntityListsAndDegreesInTheFile) {
  sds_point at = {100, 200, 0}, ctr = {0, 0, 0};
  sds_command(RTSTR, "block", RTSTR, "mark", RT3DPOINT, ctr, RTENAME, make(line_list(0, 0, 10, 0)).data(), RTSTR, "",
              0);
  const struct {
    const char* what;
    sds_resbuf* list;
    int code;
    double radians;
  } made[] = {
      {"TEXT 30.0 100.0,200.0 Label", sds_buildlist(RTDXF0, "TEXT", 10, at, 40, 2.5, 1, "Label", 50, kPi / 6, 0), 50,
       kPi / 6},
      {"INSERT mark 270.0", sds_buildlist(RTDXF0, "INSERT", 2, "mark", 10, at, 50, 1.5 * kPi, 0), 50, 1.5 * kPi},
      {"ARC 0.0,0.0 5.0 90.0 180.0", sds_buildlist(RTDXF0, "ARC", 10, ctr, 40, 5.0, 50, kPi / 2, 51, kPi, 0), 51, kPi},
  };
  std::vector<std::vector<long>> names;
  for (const auto& m : made) {
    names.push_back(make(m.list));
    EXPECT_NEAR(real_of(names.back(), m.code), m.radians, 1e-12) << m.what;
  }
  // entmod with a list as entget gave it keeps the angle; a new angle is taken as radians.
  sds_resbuf* l = sds_entget(names[0].data());
  ASSERT_EQ(sds_entmod(l), RTNORM);
  sds_relrb(l);
  EXPECT_NEAR(real_of(names[0], 50), kPi / 6, 1e-12);
  // A text drawn by the command (its angle typed in degrees) reads back in radians.
  ASSERT_EQ(sds_command(RTSTR, "text", RTSTR, "0,0", RTREAL, 2.5, RTSTR, "45", RTSTR, "Drawn", 0), RTNORM);
  EXPECT_NEAR(real_of(last(), 50), kPi / 4, 1e-12);
  auto listed = dump();
  EXPECT_EQ(listed[0], "errors 0") << listed[1];
  for (const auto& m : made) {
    std::string type = std::string(m.what).substr(0, std::string(m.what).find(' '));
    auto lines = of_type(listed, type);
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(m.what).substr(type.size() + 1)), lines.end())
        << m.what;
  }
  EXPECT_EQ(of_type(listed, "TEXT").back(), "45.0 0.0,0.0 Drawn");
  // A drawing read from its file: the module sees radians.
  std::string file = ::testing::TempDir() + "/angles.dxf";
  host::save_drawing(h().drawing(), file);
  host::Host::reset();
  h().open_drawing(file);
  sds_name first;
  ASSERT_EQ(sds_entnext(nullptr, first), RTNORM);
  EXPECT_NEAR(real_of({first[0], first[1]}, 50), kPi / 6, 1e-12);
}

TEST_F(Editing, RotateTurnsByAnAngleAPointOrAReference) {
  const struct {
    const char* answers[4];
    double x, y;  // where the line's far end (100,0) goes about (0,0)
  } cases[] = {
      {{"90", nullptr}, 0, 100},
      {{"-90", nullptr}, 0, -100},
      {{"-1,1", nullptr}, -70.710678, 70.710678},            // a point: its direction from the base
      {{"r", "45", "180", nullptr}, -70.710678, 70.710678},  // from 45 to 180 degrees: 135
      {{"r", "0,10", "-10,0", nullptr}, 0, 100},             // the reference and new angle as points
  };
  for (const auto& c : cases) {
    auto e = make(line_list(0, 0, 100, 0));
    sds_resbuf* args = sds_buildlist(RTSTR, "rotate", RTENAME, e.data(), RTSTR, "", RTSTR, "0,0", 0);
    sds_resbuf* tail = args;
    while (tail->rbnext) tail = tail->rbnext;
    for (const char* const* a = c.answers; *a; ++a) tail = tail->rbnext = sds_buildlist(RTSTR, *a, 0);
    ASSERT_EQ(sds_cmd(args), RTNORM) << c.answers[0];
    sds_relrb(args);
    const host::DbObject& o = h().drawing().obj(h().drawing().entities.back());
    EXPECT_NEAR(o.point(11).x, c.x, 1e-6) << c.answers[0];
    EXPECT_NEAR(o.point(11).y, c.y, 1e-6) << c.answers[0];
    sds_command(RTSTR, "erase", RTSTR, "all", RTSTR, "", 0);
  }
  // A text turned keeps its rotation as the file has it, in degrees, and ezdxf audits it clean.
  ASSERT_EQ(sds_command(RTSTR, "text", RTSTR, "10,0", RTREAL, 2.5, RTSTR, "0", RTSTR, "Note", 0), RTNORM);
  ASSERT_EQ(sds_command(RTSTR, "rotate", RTSTR, "l", RTSTR, "", RTSTR, "0,0", RTREAL, 90.0, 0), RTNORM);
  auto listed = dump();
  EXPECT_EQ(listed[0], "errors 0");
  EXPECT_EQ(of_type(listed, "TEXT"), std::vector<std::string>{"90.0 0.0,10.0 Note"});
  std::size_t before = live_entities();
  EXPECT_EQ(sds_command(RTSTR, "rotate", RTSTR, "l", RTSTR, "", RTSTR, "0,0", RTSTR, "r", RTSTR, "0,0", 0), RTERROR);
  EXPECT_EQ(sds_command(RTSTR, "rotate", RTSTR, "l", RTSTR, "", RTSTR, "0,0", RTSTR, "sideways", 0), RTERROR);
  EXPECT_EQ(live_entities(), before);
}

TEST_F(Editing, TextContinuesOnTheNextLineUntilReturn) {
  const struct {
    const char* rotation;
    double dx, dy;  // the second line's start from the first's
  } cases[] = {{"0", 0, -3.75}, {"90", 3.75, 0}};
  for (const auto& c : cases) {
    ASSERT_EQ(sds_command(RTSTR, "text", RTSTR, "0,0", RTREAL, 2.5, RTSTR, c.rotation, RTSTR, "First", RTSTR, "Second",
                          RTSTR, "Third", RTSTR, "", RTSTR, "line", RTSTR, "0,0", RTSTR, "1,0", RTSTR, "", 0),
              RTNORM)
        << c.rotation;
    auto texts = of_type(dump(), "TEXT");
    ASSERT_EQ(texts.size(), 3u) << c.rotation;  // Return ended the text; "line" ran as a command
    const auto ids = host::select_all(h().drawing(), nullptr);
    host::Point3 a = h().drawing().obj(ids[0]).point(10), b = h().drawing().obj(ids[1]).point(10);
    EXPECT_NEAR(b.x - a.x, c.dx, 1e-9) << c.rotation;
    EXPECT_NEAR(b.y - a.y, c.dy, 1e-9) << c.rotation;
    EXPECT_EQ(h().drawing().obj(ids[2]).str(1), "Third");
    EXPECT_EQ(h().drawing().obj(ids[3]).type, "LINE");
    sds_command(RTSTR, "erase", RTSTR, "all", RTSTR, "", 0);
  }
}

// Return at the first prompt puts the text one line below the drawing's last text, with its
// justification, height and rotation, on the current layer; only the text is asked for.
TEST_F(Editing, TextAfterReturnContinuesBelowTheLastText) {
  EXPECT_EQ(sds_command(RTSTR, "text", RTSTR, "", RTSTR, "Alone", 0), RTERROR);  // no text to go on from
  ASSERT_EQ(sds_command(RTSTR, "text", RTSTR, "m", RTSTR, "100,50", RTREAL, 10.0, RTSTR, "90", RTSTR, "First", 0),
            RTNORM);
  ASSERT_EQ(sds_command(RTSTR, "line", RTSTR, "0,0", RTSTR, "1,0", RTSTR, "", 0), RTNORM);
  ASSERT_EQ(sds_command(RTSTR, "text", RTSTR, "", RTSTR, "Second", 0), RTNORM);
  ASSERT_EQ(sds_command(RTSTR, "text", RTSTR, "", RTSTR, "Third", 0), RTNORM);
  const auto ids = host::select_all(h().drawing(), nullptr);
  ASSERT_EQ(ids.size(), 4u);
  const host::DbObject& second = h().drawing().obj(ids[2]);
  const host::DbObject& third = h().drawing().obj(ids[3]);
  EXPECT_EQ(second.str(1), "Second");
  EXPECT_EQ(second.integer(72), 4);
  EXPECT_DOUBLE_EQ(second.real(40), 10);
  EXPECT_DOUBLE_EQ(second.real(50), 90);
  // Rotated 90 degrees, the next line stands 1.5 heights to the right.
  EXPECT_NEAR(second.point(11).x, 115, 1e-9);
  EXPECT_NEAR(second.point(11).y, 50, 1e-9);
  EXPECT_NEAR(third.point(11).x, 130, 1e-9);
  EXPECT_EQ(third.str(1), "Third");
}

TEST_F(Editing, ExplodeOfATraceGivesItsOutlineAsLines) {
  const struct {
    double c[4][2];
    std::vector<std::string> lines;
  } cases[] = {
      {{{0, 0}, {0, 10}, {100, 0}, {100, 10}},
       {"0.0,0.0 0.0,10.0", "0.0,10.0 100.0,10.0", "100.0,10.0 100.0,0.0", "100.0,0.0 0.0,0.0"}},
      // a triangle: the last two corners are one point
      {{{0, 0}, {0, 10}, {50, 5}, {50, 5}}, {"0.0,0.0 0.0,10.0", "0.0,10.0 50.0,5.0", "50.0,5.0 0.0,0.0"}},
  };
  for (const auto& c : cases) {
    sds_point p[4];
    for (int i = 0; i < 4; ++i) p[i][0] = c.c[i][0], p[i][1] = c.c[i][1], p[i][2] = 0;
    auto t = make(sds_buildlist(RTDXF0, "TRACE", 8, "frames", 10, p[0], 11, p[1], 12, p[2], 13, p[3], 0));
    ASSERT_EQ(sds_command(RTSTR, "explode", RTENAME, t.data(), RTSTR, "", 0), RTNORM);
    auto listed = dump();
    EXPECT_EQ(listed[0], "errors 0");
    EXPECT_EQ(of_type(listed, "LINE"), c.lines);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "TRACE"), 0);
    for (std::uint32_t id : host::select_all(h().drawing(), nullptr)) EXPECT_EQ(h().drawing().obj(id).str(8), "frames");
    sds_command(RTSTR, "erase", RTSTR, "all", RTSTR, "", 0);
  }
}

TEST_F(Editing, OffsetThroughAPointTakesItsDistance) {
  make(line_list(0, 0, 100, 0));
  sds_point ctr = {500, 0, 0};
  make(sds_buildlist(RTDXF0, "CIRCLE", 10, ctr, 40, 50.0, 0));
  const struct {
    const char* pick;
    const char* through;
    const char* made;  // the new entity, as ezdxf lists it
  } cases[] = {
      {"50,0", "30,25", "LINE 0.0,25.0 100.0,25.0"},
      {"50,0", "130,-40", "LINE 0.0,-50.0 100.0,-50.0"},  // beyond the end: 50 from the end
      {"550,0", "500,20", "CIRCLE 500.0,0.0 20.0"},
      {"550,0", "600,0", "CIRCLE 500.0,0.0 100.0"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(sds_command(RTSTR, "offset", RTSTR, "t", RTSTR, c.pick, RTSTR, c.through, RTSTR, "", 0), RTNORM)
        << c.through;
    auto listed = dump();
    EXPECT_EQ(listed.back(), c.made) << c.through;
    EXPECT_EQ(listed[0], "errors 0");
  }
  // Return for the distance is Through as well; a point on the object offsets nothing.
  std::size_t before = live_entities();
  EXPECT_EQ(sds_command(RTSTR, "offset", RTSTR, "", RTSTR, "50,0", RTSTR, "70,0", RTSTR, "", 0), RTERROR);
  EXPECT_EQ(sds_command(RTSTR, "offset", RTSTR, "far", RTSTR, "50,0", RTSTR, "70,10", RTSTR, "", 0), RTERROR);
  EXPECT_EQ(live_entities(), before);
}

TEST_F(Editing, PlanViewWindowAndUcsView) {
  make(line_list(0, 0, 400, 300));
  ASSERT_EQ(sds_command(RTSTR, "vpoint", RTSTR, "1,-1,1", 0), RTNORM);
  const struct {
    const char* answer;  // nullptr: none given
    int status;
  } plans[] = {{nullptr, RTNORM}, {"w", RTNORM}, {"c", RTNORM}, {"u", RTERROR}, {"x", RTERROR}};
  for (const auto& p : plans) {
    sds_command(RTSTR, "vpoint", RTSTR, "1,-1,1", 0);
    int r = p.answer ? sds_command(RTSTR, "plan", RTSTR, p.answer, 0) : sds_command(RTSTR, "plan", 0);
    EXPECT_EQ(r, p.status) << (p.answer ? p.answer : "(none)");
    EXPECT_EQ(h().sysvars().point("VIEWDIR").y, p.status == RTNORM ? 0 : -1) << (p.answer ? p.answer : "(none)");
  }
  EXPECT_EQ(h().sysvars().point("VIEWCTR").x, 200);
  EXPECT_EQ(h().sysvars().real("VIEWSIZE"), 300);
  // UCS "v" takes the view's axes: a plan view's are the world's; a turned view's are refused.
  ASSERT_EQ(sds_command(RTSTR, "plan", 0), RTNORM);
  EXPECT_EQ(sds_command(RTSTR, "ucs", RTSTR, "v", 0), RTNORM);
  sds_command(RTSTR, "vpoint", RTSTR, "1,-1,1", 0);
  EXPECT_EQ(sds_command(RTSTR, "ucs", RTSTR, "v", 0), RTERROR);

  // view "w": a named view of a window, restored later.
  ASSERT_EQ(sds_command(RTSTR, "view", RTSTR, "w", RTSTR, "detail", RTSTR, "0,0", RTSTR, "40,10", 0), RTNORM);
  sds_resbuf* v = sds_tblsearch("VIEW", "detail", 0);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(find(v, 40)->resval.rreal, 30);  // 40 wide on a 4:3 screen needs 30 high
  EXPECT_EQ(find(v, 10)->resval.rpoint[0], 20);
  sds_relrb(v);
  ASSERT_EQ(sds_command(RTSTR, "view", RTSTR, "r", RTSTR, "detail", 0), RTNORM);
  EXPECT_EQ(h().sysvars().real("VIEWSIZE"), 30);
  EXPECT_EQ(sds_command(RTSTR, "view", RTSTR, "w", RTSTR, "flat", RTSTR, "0,0", RTSTR, "40,0", 0), RTERROR);
  EXPECT_EQ(sds_command(RTSTR, "view", RTSTR, "w", RTSTR, "", 0), RTERROR);
  EXPECT_EQ(dump()[0], "errors 0");
}

// Arcs and circles: break removes the part between the points, trim the part between the
// cutting edges round the pick (or the fence's crossing).
TEST_F(Editing, BreakAndTrimCutArcsAndCircles) {
  sds_point o = {0, 0, 0};
  auto circle = [&] { return make(sds_buildlist(RTDXF0, "CIRCLE", 10, o, 40, 100.0, 0)); };
  auto half = [&] { return make(sds_buildlist(RTDXF0, "ARC", 10, o, 40, 100.0, 50, 0.0, 51, kPi, 0)); };
  const struct {
    const char* what;
    std::function<std::vector<long>()> shape;
    std::vector<const char*> answers;  // after the command's name and the object
    std::vector<std::string> arcs;     // as ezdxf lists them afterwards
  } breaks[] = {
      {"circle, a quarter out", circle, {"100,0", "0,100"}, {"0.0,0.0 100.0 90.0 0.0"}},
      {"arc, its end gone", half, {"0,100", "-100,0"}, {"0.0,0.0 100.0 0.0 90.0"}},
      {"arc in two",
       half,
       {"70.710678,70.710678", "-70.710678,70.710678"},
       {"0.0,0.0 100.0 0.0 45.0", "0.0,0.0 100.0 135.0 180.0"}},
      {"arc, points beyond its ends", half, {"100,-1", "-100,-1"}, {}},  // the whole arc
  };
  for (const auto& b : breaks) {
    auto e = b.shape();
    sds_resbuf* args = sds_buildlist(RTSTR, "break", RTENAME, e.data(), 0);
    sds_resbuf* tail = args->rbnext;
    // The first point answers "second point" unless F is given: break as the modules call it.
    tail = tail->rbnext = sds_buildlist(RTSTR, "f", 0);
    for (const char* a : b.answers) tail = tail->rbnext = sds_buildlist(RTSTR, a, 0);
    ASSERT_EQ(sds_cmd(args), RTNORM) << b.what;
    sds_relrb(args);
    auto listed = dump();
    EXPECT_EQ(listed[0], "errors 0") << b.what;
    EXPECT_EQ(of_type(listed, "ARC"), b.arcs) << b.what;
    EXPECT_EQ(of_type(listed, "CIRCLE").size(), 0u) << b.what;
    sds_command(RTSTR, "erase", RTSTR, "all", RTSTR, "", 0);
  }

  const struct {
    const char* what;
    std::function<std::vector<long>()> shape;
    double edge_x;  // a vertical cutting edge at this x
    bool fence;     // picked by a fence from the centre out through the pick
    const char* pick;
    std::vector<std::string> arcs;
  } trims[] = {
      {"circle between two crossings", circle, 50, false, "100,0", {"0.0,0.0 100.0 60.0 300.0"}},
      {"circle, the far side", circle, 50, false, "-100,0", {"0.0,0.0 100.0 300.0 60.0"}},
      {"arc up to the edge", half, 0, false, "70.710678,70.710678", {"0.0,0.0 100.0 90.0 180.0"}},
      {"arc by a fence", half, 0, true, "106.066017,106.066017", {"0.0,0.0 100.0 90.0 180.0"}},
  };
  for (const auto& t : trims) {
    t.shape();
    auto edge = make(line_list(t.edge_x, -200, t.edge_x, 200));
    int r = t.fence ? sds_command(RTSTR, "trim", RTENAME, edge.data(), RTSTR, "", RTSTR, "f", RTSTR, "1,1", RTSTR,
                                  t.pick, RTSTR, "", RTSTR, "", 0)
                    : sds_command(RTSTR, "trim", RTENAME, edge.data(), RTSTR, "", RTSTR, t.pick, RTSTR, "", 0);
    ASSERT_EQ(r, RTNORM) << t.what;
    auto listed = dump();
    EXPECT_EQ(listed[0], "errors 0") << t.what;
    EXPECT_EQ(of_type(listed, "ARC"), t.arcs) << t.what;
    sds_command(RTSTR, "erase", RTSTR, "all", RTSTR, "", 0);
  }
  // No edge crosses the arc: the command fails and the arc stays whole.
  half();
  auto far = make(line_list(500, -200, 500, 200));
  EXPECT_EQ(sds_command(RTSTR, "trim", RTENAME, far.data(), RTSTR, "", RTSTR, "0,100", RTSTR, "", 0), RTERROR);
  EXPECT_EQ(of_type(dump(), "ARC"), std::vector<std::string>{"0.0,0.0 100.0 0.0 180.0"});
}

// Every corner of a polyline: an arc (bulge tan(90/4) for a square corner) or a cut.
TEST_F(Editing, FilletAndChamferEveryCornerOfAPolyline) {
  auto setreal = [](const char* name, double v) {
    sds_resbuf rb;
    rb.restype = RTREAL;
    rb.resval.rreal = v;
    sds_setvar(name, &rb);
  };
  setreal("CHAMFERA", 10);
  setreal("CHAMFERB", 20);
  const struct {
    const char* what;
    const char* command;
    double radius;
    bool closed;
    int status;
    const char* after;  // the polyline as ezdxf lists it
  } cases[] = {
      {"closed square filleted", "fillet", 10, true, RTNORM,
       "1 0.0,10.0,0.414214;10.0,0.0,0.0;90.0,0.0,0.414214;100.0,10.0,0.0;100.0,90.0,0.414214;90.0,100.0,0.0;"
       "10.0,100.0,0.414214;0.0,90.0,0.0"},
      {"open run chamfered", "chamfer", 0, false, RTNORM,
       "0 0.0,0.0,0.0;90.0,0.0,0.0;100.0,20.0,0.0;100.0,90.0,0.0;80.0,100.0,0.0;0.0,100.0,0.0"},
      {"radius too large for every corner", "fillet", 200, true, RTERROR,
       "1 0.0,0.0,0.0;100.0,0.0,0.0;100.0,100.0,0.0;0.0,100.0,0.0"},
  };
  for (const auto& c : cases) {
    setreal("FILLETRAD", c.radius);
    ASSERT_EQ(sds_command(RTSTR, "polyline", RTSTR, "0,0", RTSTR, "100,0", RTSTR, "100,100", RTSTR, "0,100", RTSTR,
                          c.closed ? "c" : "", 0),
              RTNORM);
    auto pl = last();
    EXPECT_EQ(sds_command(RTSTR, c.command, RTSTR, "p", RTENAME, pl.data(), 0), c.status) << c.what;
    auto listed = dump();
    EXPECT_EQ(listed[0], "errors 0") << c.what;
    EXPECT_EQ(of_type(listed, "LWPOLYLINE"), std::vector<std::string>{c.after}) << c.what;
    sds_command(RTSTR, "erase", RTSTR, "all", RTSTR, "", 0);
  }
  // A polyline with an arc segment is refused.
  ASSERT_EQ(sds_command(RTSTR, "polyline", RTSTR, "0,0", RTSTR, "A", RTSTR, "100,0", RTSTR, "L", RTSTR, "100,100",
                        RTSTR, "", 0),
            RTNORM);
  EXPECT_EQ(sds_command(RTSTR, "fillet", RTSTR, "p", RTENAME, last().data(), 0), RTERROR);
}

// A line and an arc filleted: the tangent arc nearest the picks, each kept on its picked side;
// radius 0 trims or extends both to their crossing. Worked by hand: an arc about (1000,600) of
// radius 300 and the line y = 0 are both touched by the circle of radius 200 about (700,200) (200
// above the line, 300 + 200 from (1000,600)), at (700,0) and at (1000,600) + 3/5 (-300,-400) =
// (820,360): 233.130102 degrees round the arc (atan2(-4,-3)) and 53.130102 round the fillet
// (atan2(160,120)). The arc about (1000,300) of radius 500 crosses y = 0 at (600,0) (216.869898
// degrees) and (1400,0) (323.130102 degrees).
TEST_F(Editing, FilletOfALineAndAnArc) {
  const struct {
    const char* what;
    double radius;
    double line[4];
    double arc[5];               // centre, radius, start and end in degrees
    const char *first, *second;  // the picks
    const char* line_after;
    std::vector<std::string> arcs_after;  // the arc, then the fillet
  } cases[] = {
      {"tangent arc",
       200,
       {0, 0, 2000, 0},
       {1000, 600, 300, 90, 270},
       "200,0",
       "700,600",
       "0.0,0.0 700.0,0.0",
       {"1000.0,600.0 300.0 90.0 233.130102", "700.0,200.0 200.0 270.0 53.130102"}},
      {"tangent arc, the arc picked first",
       200,
       {0, 0, 2000, 0},
       {1000, 600, 300, 90, 270},
       "700,600",
       "200,0",
       "0.0,0.0 700.0,0.0",
       {"1000.0,600.0 300.0 90.0 233.130102", "700.0,200.0 200.0 270.0 53.130102"}},
      {"radius 0 trims both",
       0,
       {0, 0, 2000, 0},
       {1000, 300, 500, 180, 360},
       "1800,0",
       "1000,-200",
       "2000.0,0.0 1400.0,0.0",
       {"1000.0,300.0 500.0 180.0 323.130102"}},
      {"radius 0 extends both",
       0,
       {0, 0, 400, 0},
       {1000, 300, 500, 250, 360},
       "200,0",
       "1000,-200",
       "0.0,0.0 600.0,0.0",
       {"1000.0,300.0 500.0 216.869898 0.0"}},
  };
  for (const auto& c : cases) {
    sds_resbuf rb;
    rb.restype = RTREAL;
    rb.resval.rreal = c.radius;
    sds_setvar("FILLETRAD", &rb);
    make(line_list(c.line[0], c.line[1], c.line[2], c.line[3]));
    sds_point centre = {c.arc[0], c.arc[1], 0};
    make(sds_buildlist(RTDXF0, "ARC", 10, centre, 40, c.arc[2], 50, c.arc[3] * kPi / 180, 51, c.arc[4] * kPi / 180, 0));
    ASSERT_EQ(sds_command(RTSTR, "fillet", RTSTR, c.first, RTSTR, c.second, 0), RTNORM) << c.what << log();
    auto listed = dump();
    EXPECT_EQ(listed[0], "errors 0") << c.what;
    EXPECT_EQ(of_type(listed, "LINE"), std::vector<std::string>{c.line_after}) << c.what;
    EXPECT_EQ(of_type(listed, "ARC"), c.arcs_after) << c.what;
    sds_command(RTSTR, "erase", RTSTR, "all", RTSTR, "", 0);
  }
  // No arc of the radius touches both: nothing changes. A circle is not an arc.
  sds_resbuf rb;
  rb.restype = RTREAL;
  rb.resval.rreal = 200;
  sds_setvar("FILLETRAD", &rb);
  auto line = make(line_list(0, 0, 2000, 0));
  sds_point far = {1000, 3000, 0};
  auto arc = make(sds_buildlist(RTDXF0, "ARC", 10, far, 40, 300.0, 50, kPi, 51, 0.0, 0));
  EXPECT_EQ(sds_command(RTSTR, "fillet", RTENAME, line.data(), RTENAME, arc.data(), 0), RTERROR);
  auto circle = make(sds_buildlist(RTDXF0, "CIRCLE", 10, far, 40, 300.0, 0));
  EXPECT_EQ(sds_command(RTSTR, "fillet", RTENAME, line.data(), RTENAME, circle.data(), 0), RTERROR);
  auto listed = dump();
  EXPECT_EQ(of_type(listed, "LINE"), std::vector<std::string>{"0.0,0.0 2000.0,0.0"});
  EXPECT_EQ(of_type(listed, "ARC"), std::vector<std::string>{"1000.0,3000.0 300.0 180.0 0.0"});
}

TEST_F(Editing, Rotate3dTurnsPlanarEntitiesAndNamesWhatItRefuses) {
  sds_point c = {100, 0, 0};
  make(sds_buildlist(RTDXF0, "ARC", 10, c, 40, 50.0, 50, 0.0, 51, kPi / 2, 0));
  sds_point t[4] = {{0, 0, 0}, {0, 10, 0}, {100, 0, 0}, {100, 10, 0}};
  make(sds_buildlist(RTDXF0, "TRACE", 10, t[0], 11, t[1], 12, t[2], 13, t[3], 0));
  sds_point at = {0, 0, 0};
  ASSERT_EQ(sds_command(RTSTR, "rotate3d", RTSTR, "all", RTSTR, "", RTSTR, "x", RT3DPOINT, at, RTSTR, "90", 0), RTNORM)
      << log();
  // ezdxf places them in the world: the arc's ends (150,0,0) and (100,50,0) turned about x by 90.
  std::string file = ::testing::TempDir() + "/rotate3d.dxf";
  host::save_drawing(h().drawing(), file);
  const char* program = R"PY(
import sys, ezdxf
d = ezdxf.readfile(sys.argv[1])
print(len(d.audit().errors))
r = lambda v: ",".join(str(round(x, 6) + 0.0) for x in v)
for e in d.modelspace():
    if e.dxftype() == "ARC":
        print("ARC", r(e.start_point), r(e.end_point))
    if e.dxftype() == "TRACE":
        print("TRACE", ";".join(r(p) for p in e.wcs_vertices()))
)PY";
  std::ofstream(::testing::TempDir() + "/rotate3d.py") << program;
  std::string out =
      testing_support::CommandOutput("/usr/bin/python3 " + ::testing::TempDir() + "/rotate3d.py '" + file + "' 2>&1");
  EXPECT_EQ(out, "0\nARC 150.0,0.0,0.0 100.0,0.0,50.0\nTRACE 0.0,0.0,0.0;0.0,0.0,10.0;100.0,0.0,10.0;100.0,0.0,0.0\n");
  // The drawing's extents, and zoom and selection with them, find turned entities where they
  // lie: the arc up to (150,0,50), the trace up to (100,0,10), and a circle drawn with its
  // extrusion downward (as mirrored drawings hold them) at the world's (-500,0,0).
  sds_point ocs = {500, 0, 0}, down = {0, 0, -1};
  make(sds_buildlist(RTDXF0, "CIRCLE", 10, ocs, 40, 10.0, 210, down, 0));
  sds_resbuf low, high;
  ASSERT_EQ(sds_getvar("extmin", &low), RTNORM);
  ASSERT_EQ(sds_getvar("extmax", &high), RTNORM);
  const double want_low[3] = {-510, -10, 0}, want_high[3] = {150, 10, 50};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(low.resval.rpoint[i], want_low[i], 1e-9) << i;
    EXPECT_NEAR(high.resval.rpoint[i], want_high[i], 1e-9) << i;
  }
  sds_name found;
  sds_point w0 = {-520, -20, 0}, w1 = {-480, 20, 0};
  ASSERT_EQ(sds_ssget("w", w0, w1, nullptr, found), RTNORM);
  long n = 0;
  sds_sslength(found, &n);
  EXPECT_EQ(n, 1);
  sds_ssfree(found);
  // A text is refused, and the message names what the command turns.
  ASSERT_EQ(sds_command(RTSTR, "text", RTSTR, "0,0", RTREAL, 2.5, RTSTR, "0", RTSTR, "Note", 0), RTNORM);
  EXPECT_EQ(sds_command(RTSTR, "rotate3d", RTSTR, "l", RTSTR, "", RTSTR, "y", RT3DPOINT, at, RTSTR, "90", 0), RTERROR);
  EXPECT_NE(h().transcript.text().find("a TEXT cannot be turned about that axis by this host (it turns LINE"),
            std::string::npos)
      << h().transcript.text();
}

// What the truss, floor and roof modules reach beyond plain entities: extended data with a long
// text on a VIEW record, LAYER flags changed by entmod, and the records after a polyface mesh and
// an insert with attributes, walked by sds_entnext.
TEST_F(Editing, ModulesReachRecordsSubEntitiesAndLongTexts) {
  const std::string long_text(300, 'v');
  ASSERT_EQ(sds_command(RTSTR, "view", RTSTR, "s", RTSTR, "truss1", 0), RTNORM);
  sds_name view;
  ASSERT_EQ(sds_tblobjname("VIEW", "truss1", view), RTNORM);
  attach({view[0], view[1]}, "zt_view", sds_buildlist(1000, long_text.c_str(), 1040, 2.5, 0));
  ASSERT_EQ(sds_command(RTSTR, "layer", RTSTR, "n", RTSTR, "webs", RTSTR, "", 0), RTNORM);
  sds_name layer;
  ASSERT_EQ(sds_tblobjname("LAYER", "webs", layer), RTNORM);
  sds_resbuf* l = sds_entget(layer);
  for (sds_resbuf* rb = l; rb; rb = rb->rbnext)
    if (rb->restype == 70) rb->resval.rint = 1 | 4;  // frozen and locked
  ASSERT_EQ(sds_entmod(l), RTNORM);
  sds_relrb(l);

  sds_point v[4] = {{0, 0, 0}, {100, 0, 0}, {100, 100, 50}, {0, 100, 50}};
  ASSERT_EQ(sds_command(RTSTR, "pface", RT3DPOINT, v[0], RT3DPOINT, v[1], RT3DPOINT, v[2], RT3DPOINT, v[3], RTSTR, "",
                        RTSHORT, 1, RTSHORT, 2, RTSHORT, 3, RTSTR, "", RTSHORT, 1, RTSHORT, 3, RTSHORT, 4, RTSTR, "",
                        RTSTR, "", 0),
            RTNORM);
  auto mesh = last();
  sds_point o = {0, 0, 0};
  for (sds_resbuf* b : {sds_buildlist(RTDXF0, "BLOCK", 2, "tag", 10, o, 70, 2, 0),
                        sds_buildlist(RTDXF0, "ATTDEF", 10, o, 40, 2.5, 1, "", 2, "MARK", 3, "Mark", 70, 0, 0),
                        sds_buildlist(RTDXF0, "ATTDEF", 10, o, 40, 2.5, 1, "", 2, "SPAN", 3, "Span", 70, 0, 0),
                        sds_buildlist(RTDXF0, "ENDBLK", 0), sds_buildlist(RTDXF0, "INSERT", 2, "tag", 10, o, 66, 1, 0),
                        sds_buildlist(RTDXF0, "ATTRIB", 10, o, 40, 2.5, 1, "T1", 2, "MARK", 70, 0, 0),
                        sds_buildlist(RTDXF0, "ATTRIB", 10, o, 40, 2.5, 1, "6000", 2, "SPAN", 70, 0, 0),
                        sds_buildlist(RTDXF0, "SEQEND", 0)}) {
    ASSERT_EQ(sds_entmake(b), RTNORM);
    sds_relrb(b);
  }
  auto insert = last();
  // The records after each main entity, up to its SEQEND.
  auto walk = [](const std::vector<long>& from) {
    std::vector<std::string> seen;
    sds_name at = {from[0], from[1]}, next;
    while (sds_entnext(at, next) == RTNORM) {
      sds_resbuf* e = sds_entget(next);
      std::string type = find(e, 0)->resval.rstring;
      if (type == "ATTRIB") type += " " + std::string(find(e, 1)->resval.rstring);
      sds_relrb(e);
      seen.push_back(type);
      if (type == "SEQEND") break;
      at[0] = next[0];
      at[1] = next[1];
    }
    return seen;
  };
  EXPECT_EQ(walk(mesh),
            (std::vector<std::string>{"VERTEX", "VERTEX", "VERTEX", "VERTEX", "VERTEX", "VERTEX", "SEQEND"}));
  EXPECT_EQ(walk(insert), (std::vector<std::string>{"ATTRIB T1", "ATTRIB 6000", "SEQEND"}));

  // Saved, read by ezdxf, and opened again: the long text and the flags are still there.
  auto listed = dump();
  EXPECT_EQ(listed[0], "errors 0") << listed[1];
  std::string file = ::testing::TempDir() + "/records.dxf";
  host::save_drawing(h().drawing(), file);
  std::string out = testing_support::CommandOutput(
      "/usr/bin/python3 -c 'import ezdxf,sys\n"
      "d=ezdxf.readfile(sys.argv[1]); print(d.layers.get(\"webs\").dxf.flags)\n"
      "print(len(\"\".join(str(v) for c, v in d.views.get(\"truss1\").get_xdata(\"zt_view\")\n"
      "  if c == 1000 and v != \"MORVANTA_LONG_TEXT\")))' '" +
      file + "' 2>&1");
  EXPECT_EQ(out, "5\n300\n");
  host::Host::reset();
  h().open_drawing(file);
  ASSERT_EQ(sds_tblobjname("VIEW", "truss1", view), RTNORM);
  sds_resbuf* apps = sds_buildlist(RTSTR, "zt_view", 0);
  l = sds_entgetx(view, apps);
  sds_relrb(apps);
  ASSERT_NE(find(l, 1000), nullptr);
  EXPECT_EQ(find(l, 1000)->resval.rstring, long_text);
  EXPECT_EQ(find(l, 1040)->resval.rreal, 2.5);
  sds_relrb(l);
}

// Among enough segments the region search goes by a grid of cells; it must find what comparing all
// pairs finds. A floor of 12 x 12 bays of 100, sides lying on their neighbours'.
TEST_F(Editing, BoundaryAmongManySegmentsFindsTheBayRoundThePoint) {
  for (int k = 0; k < 144; ++k) {
    const double x = (k % 12) * 100.0, y = (k / 12) * 100.0;
    make(line_list(x, y, x + 100, y));
    make(line_list(x + 100, y, x + 100, y + 100));
    make(line_list(x + 100, y + 100, x, y + 100));
    make(line_list(x, y + 100, x, y));
  }
  make(line_list(640, 610, 660, 690));  // a loose line inside a bay changes nothing
  const struct {
    const char* at;
    std::vector<std::string> corners;  // sorted
  } cases[] = {
      {"50,50", {"0.0,0.0,0.0", "0.0,100.0,0.0", "100.0,0.0,0.0", "100.0,100.0,0.0"}},
      {"1150,1150", {"1100.0,1100.0,0.0", "1100.0,1200.0,0.0", "1200.0,1100.0,0.0", "1200.0,1200.0,0.0"}},
      {"620,650", {"600.0,600.0,0.0", "600.0,700.0,0.0", "700.0,600.0,0.0", "700.0,700.0,0.0"}},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(sds_command(RTSTR, "-boundary", RTSTR, c.at, RTSTR, "", 0), RTNORM) << c.at;
    auto polys = of_type(dump(), "LWPOLYLINE");
    ASSERT_FALSE(polys.empty());
    ASSERT_EQ(polys.back().substr(0, 2), "1 ") << c.at;
    std::vector<std::string> corners;
    std::stringstream ss(polys.back().substr(2));
    for (std::string v; std::getline(ss, v, ';');) corners.push_back(v);
    std::sort(corners.begin(), corners.end());
    EXPECT_EQ(corners, c.corners) << c.at;
  }
  std::size_t before = live_entities();
  EXPECT_EQ(sds_command(RTSTR, "-boundary", RTSTR, "1300,50", RTSTR, "", 0), RTERROR);  // outside the floor
  EXPECT_EQ(live_entities(), before);
}

// TILEMODE 0 puts what commands and modules make into paper space; ezdxf finds it on the layout,
// which CTAB names.
TEST_F(Editing, TilemodeZeroDrawsInPaperSpace) {
  auto ctab = [] {
    sds_resbuf rb;
    EXPECT_EQ(sds_getvar("CTAB", &rb), RTNORM);
    std::string name = rb.restype == RTSTR ? rb.resval.rstring : "";
    if (rb.restype == RTSTR) std::free(rb.resval.rstring);
    return name;
  };
  EXPECT_EQ(ctab(), "Model");
  tilemode(0);
  EXPECT_EQ(ctab(), "Layout1");  // the layout of the paper space block
  ASSERT_EQ(sds_command(RTSTR, "line", RTSTR, "0,0", RTSTR, "10,0", RTSTR, "", 0), RTNORM);
  sds_point c = {5, 5, 0}, a = {0, 0, 0}, b = {90, 0, 0}, at = {0, -30, 0};
  make(sds_buildlist(RTDXF0, "CIRCLE", 10, c, 40, 2.0, 0));
  ASSERT_EQ(sds_command(RTSTR, "dim1", RTSTR, "hor", RTPOINT, a, RTPOINT, b, RTPOINT, at, RTSTR, "", 0), RTNORM);
  ASSERT_EQ(sds_command(RTSTR, "trace", RTREAL, 2.0, RTSTR, "0,20", RTSTR, "50,20", RTSTR, "", 0), RTNORM);
  ASSERT_EQ(sds_command(RTSTR, "explode", RTSTR, "l", RTSTR, "", 0), RTNORM);  // its lines stay on paper
  tilemode(1);
  make(line_list(0, 0, 0, 10));
  auto listed = dump();
  EXPECT_EQ(listed[0], "errors 0") << listed[1];
  EXPECT_EQ(of_type(listed, "LINE"), std::vector<std::string>{"0.0,0.0 0.0,10.0"});
  std::vector<std::string> paper;
  for (const std::string& l : listed)
    if (l.rfind("PAPER ", 0) == 0) paper.push_back(l.substr(6, l.find(' ', 6) - 6));
  EXPECT_EQ(paper, (std::vector<std::string>{"LINE", "CIRCLE", "DIMENSION", "LINE", "LINE", "LINE", "LINE"}));
}

// Windows and picks see only the current space: with TILEMODE 0 "erase w" over a model-space and
// a paper-space line erases the paper one, and back in model space the same window the other.
TEST_F(Editing, WindowsSelectInTheCurrentSpaceOnly) {
  make(line_list(0, 0, 10, 0));
  tilemode(0);
  ASSERT_EQ(sds_command(RTSTR, "line", RTSTR, "0,5", RTSTR, "10,5", RTSTR, "", 0), RTNORM);
  sds_point inside = {5, 0, 0}, a = {-1, -1, 0}, b = {11, 6, 0};
  EXPECT_EQ(sds_command(RTSTR, "erase", RTPOINT, inside, RTSTR, "", 0), RTNORM);  // nothing on paper there
  EXPECT_EQ(live_entities(), 2u);
  ASSERT_EQ(sds_command(RTSTR, "erase", RTSTR, "w", RTPOINT, a, RTPOINT, b, RTSTR, "", 0), RTNORM);
  auto listed = dump();
  EXPECT_EQ(of_type(listed, "LINE"), std::vector<std::string>{"0.0,0.0 10.0,0.0"});
  tilemode(1);
  ASSERT_EQ(sds_command(RTSTR, "erase", RTSTR, "w", RTPOINT, a, RTPOINT, b, RTSTR, "", 0), RTNORM);
  EXPECT_EQ(live_entities(), 0u);
}

// Boxes from the fixed metrics: "Label" advances 0.8 + 0.8 + 0.8 + 0.8 + 0.35 = 3.55 heights.
TEST_F(Editing, TextboxMeasuresAListAsIfTheTextWereNotTurned) {
  sds_resbuf v;
  v.restype = RTREAL;
  v.resval.rreal = 4;
  sds_setvar("TEXTSIZE", &v);
  const struct {
    const char* what;
    sds_resbuf* list;
    double w, h;
  } cases[] = {
      {"height given", sds_buildlist(1, "Label", 40, 2.5, 0), 8.875, 2.5},
      {"width factor", sds_buildlist(RTDXF0, "TEXT", 1, "Label", 40, 2.5, 41, 2.0, 0), 17.75, 2.5},
      {"turned, centred", sds_buildlist(1, "Label", 40, 2.5, 50, kPi / 3, 72, 1, 0), 8.875, 2.5},
      {"TEXTSIZE", sds_buildlist(1, "Label", 0), 14.2, 4},
      {"empty", sds_buildlist(1, "", 40, 2.5, 0), 0, 2.5},
  };
  for (const auto& c : cases) {
    sds_point p1, p2;
    ASSERT_EQ(sds_textbox(c.list, p1, p2), RTNORM) << c.what;
    sds_relrb(c.list);
    EXPECT_EQ(p1[0], 0) << c.what;
    EXPECT_EQ(p1[1], 0) << c.what;
    EXPECT_NEAR(p2[0], c.w, 1e-12) << c.what;
    EXPECT_NEAR(p2[1], c.h, 1e-12) << c.what;
  }
  sds_point p1, p2;
  sds_resbuf* no_text = sds_buildlist(40, 2.5, 0);
  EXPECT_EQ(sds_textbox(no_text, p1, p2), RTERROR);
  sds_relrb(no_text);
}

TEST_F(Editing, ProgressMeterWritesATenthAtATime) {
  h().transcript.clear();
  EXPECT_EQ(sds_progress_step(1), RTERROR);  // none running
  EXPECT_EQ(sds_progress_start("Trusses", 0), RTERROR);
  ASSERT_EQ(sds_progress_start("Trusses", 1000), RTNORM);
  EXPECT_EQ(sds_progress_start("Again", 10), RTERROR);
  for (long i = 1; i <= 1000; ++i) ASSERT_EQ(sds_progress_step(i), RTNORM);
  ASSERT_EQ(sds_progress_end(), RTNORM);
  std::string expected = "\nTrusses 0%\n";
  for (int t = 1; t <= 10; ++t) expected += "Trusses " + std::to_string(t * 10) + "%\n";
  EXPECT_EQ(h().transcript.text(), expected);
  // Ended early: the end says 100%; a step past the total counts as the total.
  h().transcript.clear();
  ASSERT_EQ(sds_progress_start("Roof", 4), RTNORM);
  ASSERT_EQ(sds_progress_step(1), RTNORM);
  ASSERT_EQ(sds_progress_end(), RTNORM);
  EXPECT_EQ(h().transcript.text(), "\nRoof 0%\nRoof 20%\nRoof 100%\n");
  EXPECT_EQ(sds_progress_end(), RTERROR);
}

}  // namespace
