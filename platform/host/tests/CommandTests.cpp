/*
 * Runs drawing commands in the host and checks what they leave behind. A test hands sds_command
 * the answers a user would give at the prompts, as pairs of type code and value ended by 0, then
 * reads back entities, table records, system variables or a saved file. Result-buffer lists belong
 * to the caller and are freed with sds_relrb. Later steps of a test build on what earlier ones
 * made, so their order matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "HostTestSupport.h"
#include "host/DrawingIo.h"
#include "host/HostPaths.h"
#include "host/SysVars.h"

namespace {

using Commands = HostTest;

// A point group of an entity (extended data included).
std::vector<double> point(const std::vector<long>& e, int code, const char* app = "*") {
  // The default "*" asks for the extended data of every application, so groups 10 and 1011 are
  // read the same way. The coordinates are copied before the list is freed. A missing group gives
  // an empty vector, which equals no P(...) and so fails the comparison.
  sds_resbuf* apps = sds_buildlist(RTSTR, app, 0);
  sds_resbuf* l = sds_entgetx(e.data(), apps);
  sds_relrb(apps);
  const sds_resbuf* g = find(l, code);
  std::vector<double> p =
      g ? std::vector<double>{g->resval.rpoint[0], g->resval.rpoint[1], g->resval.rpoint[2]} : std::vector<double>{};
  sds_relrb(l);
  return p;
}

double real(const std::vector<long>& e, int code) {
  sds_resbuf* apps = sds_buildlist(RTSTR, "*", 0);
  sds_resbuf* l = sds_entgetx(e.data(), apps);
  sds_relrb(apps);
  const sds_resbuf* g = find(l, code);
  // NAN compares unequal to every number, so a missing group fails EXPECT_EQ.
  double v = g ? g->resval.rreal : NAN;
  sds_relrb(l);
  return v;
}

std::vector<double> P(double x, double y, double z = 0) { return {x, y, z}; }

}  // namespace

TEST_F(Commands, CopyMoveMirrorAndScaleCarryExtendedData) {
  auto e = make(line_list(0, 0, 10, 0));
  sds_point mark = {10, 0, 0};
  // Group 1011 is a position that follows the entity through each transformation; 1041 is a
  // distance that changes only with its scale.
  attach(e, "zt_pt", sds_buildlist(1011, mark, 1041, 5.0, 1000, "rec", 0));
  sds_point base = {0, 0, 0}, to = {0, 100, 0};
  ASSERT_EQ(sds_command(RTSTR, "copy", RTENAME, e.data(), RTSTR, "", RTPOINT, base, RTPOINT, to, 0), RTNORM);
  auto c = last();
  EXPECT_NE(c[0], e[0]);
  EXPECT_EQ(point(c, 1011), P(10, 100));
  EXPECT_EQ(point(e, 1011), P(10, 0));  // the original stays
  // An empty second point makes the first one a displacement: (0,100) goes to (5,100) and the 1011
  // mark from (10,100) to (15,100).
  ASSERT_EQ(sds_command(RTSTR, "move", RTENAME, c.data(), RTSTR, "", RTSTR, "5,0", RTSTR, "", 0), RTNORM);
  EXPECT_EQ(point(c, 10), P(5, 100));
  EXPECT_EQ(point(c, 1011), P(15, 100));
  sds_point m1 = {0, 0, 0}, m2 = {0, 10, 0};
  ASSERT_EQ(sds_command(RTSTR, "mirror", RTENAME, e.data(), RTSTR, "", RTPOINT, m1, RTPOINT, m2, RTSTR, "N", 0),
            RTNORM);
  auto m = last();
  EXPECT_EQ(point(m, 11), P(-10, 0));
  EXPECT_EQ(point(m, 1011), P(-10, 0));
  // A factor of 2 about the origin takes the mark from -10 to -20 and the 1041 distance from 5 to
  // 10.
  ASSERT_EQ(sds_command(RTSTR, "scale", RTENAME, m.data(), RTSTR, "", RTPOINT, m1, RTREAL, 2.0, 0), RTNORM);
  EXPECT_EQ(point(m, 1011), P(-20, 0));
  EXPECT_EQ(real(m, 1041), 10);
  EXPECT_NE(log().find("command copy <"), std::string::npos);
}

TEST_F(Commands, MirroredTextStaysReadableAndTracesKeepTheirCorners) {
  ASSERT_EQ(sds_command(RTSTR, "text", RTSTR, "ml", RTSTR, "10,0", RTREAL, 2.5, RTSTR, "0", RTSTR, "Label", 0), RTNORM);
  auto t = last();
  EXPECT_EQ(point(t, 11), P(10, 0));
  EXPECT_NEAR(point(t, 10)[1], -1.25, 1e-12);  // middle left: the baseline half a height below
  sds_point m1 = {0, 0, 0}, m2 = {0, 10, 0};
  ASSERT_EQ(sds_command(RTSTR, "mirror", RTENAME, t.data(), RTSTR, "", RTPOINT, m1, RTPOINT, m2, RTSTR, "Y", 0),
            RTNORM);
  auto mt = last();
  EXPECT_EQ(point(mt, 11), P(-10, 0));
  EXPECT_EQ(real(mt, 50), 0);                // MIRRTEXT 0: still reads left to right
  EXPECT_EQ(sds_entget(t.data()), nullptr);  // erased
  sds_point a = {0, 0, 0}, b = {0, 100, 0}, c = {1000, 0, 0}, d = {1000, 100, 0};
  // The corners run in a zigzag, 10 and 11 at one end, 12 and 13 at the other. Each must keep its
  // group code when mirrored, or the ends would swap or the outline twist.
  auto tr = make(sds_buildlist(RTDXF0, "TRACE", 10, a, 11, b, 12, c, 13, d, 0));
  ASSERT_EQ(sds_command(RTSTR, "mirror", RTENAME, tr.data(), RTSTR, "", RTPOINT, m1, RTPOINT, m2, RTSTR, "", 0),
            RTNORM);
  auto mtr = last();
  EXPECT_EQ(point(mtr, 12), P(-1000, 0));
  EXPECT_EQ(point(mtr, 11), P(0, 100));
}

TEST_F(Commands, DrawingCommandsMakeTheLastEntity) {
  // The first w lets the segment to 50,0 widen from 0 to 5; the second goes back to 0 before 60,0.
  // Group 90 counts the vertices and 41 is an end width.
  ASSERT_EQ(sds_command(RTSTR, "polyline", RTSTR, "0,0", RTSTR, "w", RTREAL, 0.0, RTREAL, 5.0, RTSTR, "50,0", RTSTR,
                        "w", RTREAL, 0.0, RTREAL, 0.0, RTSTR, "60,0", RTSTR, "", 0),
            RTNORM);
  auto p = last();
  sds_resbuf* l = sds_entget(p.data());
  EXPECT_STREQ(find(l, 0)->resval.rstring, "LWPOLYLINE");
  EXPECT_EQ(find(l, 90)->resval.rlong, 3);
  EXPECT_EQ(find(l, 41)->resval.rreal, 5);  // the arrow head widens to 5
  sds_relrb(l);
  ASSERT_EQ(sds_command(RTSTR, "circle", RTSTR, "5,5", RTSTR, "d", RTREAL, 4.0, 0), RTNORM);
  EXPECT_EQ(real(last(), 40), 2);
  ASSERT_EQ(sds_command(RTSTR, "line", RTSTR, "0,0", RTSTR, "10,0", RTSTR, "10,10", RTSTR, "c", 0), RTNORM);
  EXPECT_EQ(point(last(), 11), P(0, 0));
  EXPECT_EQ(sds_command(RTSTR, "nosuchcommand", 0), RTERROR);
  EXPECT_EQ(sds_command(RTSTR, "circle", RTSTR, "5,5", RTREAL, -1.0, 0), RTERROR);
  EXPECT_EQ(sds_command(RTSTR, "undo", RTSTR, "be", 0), RTNORM);
  EXPECT_EQ(h().undo_depth, 1);
  EXPECT_EQ(sds_command(RTSTR, "undo", RTSTR, "e", 0), RTNORM);
  EXPECT_EQ(sds_command(RTSTR, "undo", RTSTR, "back", 0), RTERROR);  // said, not pretended
}

TEST_F(Commands, InsertsABlockLibraryDrawingFromItsWindowsPath) {
  namespace fs = std::filesystem;
  std::string root = ::testing::TempDir() + "/winroot";
  fs::create_directories(root + "/c/ZeltWall/Blocks");
  host::set_windows_root(root);
  // A library block with one line and one attribute, written as a drawing of its own.
  {
    host::Host::instance().new_drawing();
    sds_point a = {0, 0, 0}, b = {100, 0, 0};
    sds_resbuf* l = sds_buildlist(RTDXF0, "LINE", 10, a, 11, b, 0);
    sds_entmake(l);
    sds_relrb(l);
    l = sds_buildlist(RTDXF0, "ATTDEF", 10, b, 40, 2.5, 1, "none", 2, "TAG", 3, "Tag", 70, 0, 0);
    sds_entmake(l);
    sds_relrb(l);
    host::save_drawing(h().drawing(), root + "/c/ZeltWall/Blocks/bor7.dxf");
    // Dropping this session leaves the block only in the file, so the insert below has to load it
    // from there.
    host::Host::reset();
  }
  sds_point at = {1000, 0, 0};
  // The path differs from the one on disk in letter case and extension, .dwg for .dxf, and must
  // still be found. The answers are x scale 2, an empty y scale that takes over the x scale,
  // rotation 0 and the attribute's value.
  ASSERT_EQ(sds_command(RTSTR, "insert", RTSTR, "C:\\zeltwall\\blocks\\BOR7.dwg", RTPOINT, at, RTSTR, "2", RTSTR, "",
                        RTSTR, "0", RTSTR, "Job 12", 0),
            RTNORM)
      << h().transcript.text();
  auto ins = last();
  sds_resbuf* l = sds_entget(ins.data());
  EXPECT_STREQ(find(l, 2)->resval.rstring, "BOR7");
  EXPECT_EQ(find(l, 42)->resval.rreal, 2);
  sds_relrb(l);
  sds_name attrib;
  ASSERT_EQ(sds_entnext(ins.data(), attrib), RTNORM);
  l = sds_entget(attrib);
  EXPECT_STREQ(find(l, 0)->resval.rstring, "ATTRIB");
  EXPECT_STREQ(find(l, 1)->resval.rstring, "Job 12");
  // Insertion point plus scaled offset: 1000 + 2 * 100 = 1200.
  EXPECT_EQ(find(l, 10)->resval.rpoint[0], 1200);
  sds_relrb(l);
  sds_resbuf* b = sds_tblsearch("BLOCK", "bor7", 0);
  ASSERT_NE(b, nullptr);
  sds_relrb(b);
  // A missing library drawing is an error that names the file looked for.
  EXPECT_EQ(sds_command(RTSTR, "insert", RTSTR, "c:\\zeltwall\\blocks\\none.dwg", RTPOINT, at, 0), RTERROR);
  EXPECT_NE(h().transcript.text().find("none.dxf"), std::string::npos);
  host::set_windows_root("");
}

TEST_F(Commands, WblockWritesAndErasesAndOopsRestores) {
  auto e = make(line_list(10, 10, 20, 10));
  attach(e, "panel code", sds_buildlist(1000, "A", 0));
  std::string file = ::testing::TempDir() + "/wblock-out.dwg";
  sds_point base = {10, 10, 0};
  ASSERT_EQ(
      sds_command(RTSTR, "wblock", RTSTR, file.c_str(), RTSTR, "", RTPOINT, base, RTENAME, e.data(), RTSTR, "", 0),
      RTNORM);
  // wblock takes the objects it wrote out of the drawing; the oops below brings them back under
  // the same entity name.
  EXPECT_EQ(sds_entget(e.data()), nullptr);
  // The drawing is written as DXF, so the .dwg name given above has to become its .dxf twin before
  // loading.
  auto d = host::load_drawing(host::with_extension(file, ".dxf"), 99);
  ASSERT_EQ(d->entities.size(), 1u);
  EXPECT_TRUE(d->obj(d->entities[0]).xapp("panel code"));
  EXPECT_EQ(d->header_var("$INSBASE")->values[0].v[0], 10);
  ASSERT_EQ(sds_command(RTSTR, "oops", 0), RTNORM);
  sds_resbuf* l = sds_entget(e.data());
  EXPECT_NE(l, nullptr);
  sds_relrb(l);
}

TEST_F(Commands, LayersViewsGroupsAndTheView) {
  ASSERT_EQ(sds_command(RTSTR, "layer", RTSTR, "n", RTSTR, "a,b", RTSTR, "f", RTSTR, "a", RTSTR, "c", RTSHORT, 3, RTSTR,
                        "b", RTSTR, "", 0),
            RTNORM);
  sds_resbuf* a = sds_tblsearch("LAYER", "A", 0);
  EXPECT_EQ(find(a, 70)->resval.rint & 1, 1);
  sds_relrb(a);
  sds_resbuf* b = sds_tblsearch("LAYER", "b", 0);
  EXPECT_EQ(find(b, 62)->resval.rint, 3);
  sds_relrb(b);
  auto e = make(line_list(0, 0, 100, 50));
  ASSERT_EQ(sds_command(RTSTR, "change", RTENAME, e.data(), RTSTR, "", RTSTR, "P", RTSTR, "la", RTSTR, "b", RTSTR, "c",
                        RTSHORT, 1, RTSTR, "", 0),
            RTNORM);
  sds_resbuf* l = sds_entget(e.data());
  EXPECT_STREQ(find(l, 8)->resval.rstring, "b");
  EXPECT_EQ(find(l, 62)->resval.rint, 1);
  sds_relrb(l);
  // The line spans 100 by 50. On a 4:3 screen a width of 100 needs a height of 100 * 3 / 4 = 75,
  // more than the line's own 50, so 75 wins.
  ASSERT_EQ(sds_command(RTSTR, "zoom", RTSTR, "e", 0), RTNORM);
  EXPECT_EQ(h().sysvars().point("VIEWCTR").x, 50);
  EXPECT_EQ(h().sysvars().real("VIEWSIZE"), 75);  // the width fits a 4:3 screen
  // One call can run several commands: view saves Sheet1 at height 75, then zoom c sets the height
  // to 10. Restoring must bring 75 back, and finds the name in another letter case.
  ASSERT_EQ(
      sds_command(RTSTR, "view", RTSTR, "s", RTSTR, "Sheet1", RTSTR, "zoom", RTSTR, "c", RTSTR, "0,0", RTREAL, 10.0, 0),
      RTNORM);
  EXPECT_EQ(h().sysvars().real("VIEWSIZE"), 10);
  ASSERT_EQ(sds_command(RTSTR, "view", RTSTR, "r", RTSTR, "sheet1", 0), RTNORM);
  EXPECT_EQ(h().sysvars().real("VIEWSIZE"), 75);
  EXPECT_EQ(sds_command(RTSTR, "view", RTSTR, "r", RTSTR, "nosuch", 0), RTERROR);
  auto f = make(line_list(0, 0, 1, 1));
  // The "*" asks for an unnamed group and "panels" is its description. Members carry a 102 reactor
  // block that points back to the group, which is what the check on e looks for.
  ASSERT_EQ(sds_command(RTSTR, "-group", RTSTR, "c", RTSTR, "*", RTSTR, "panels", RTENAME, e.data(), RTENAME, f.data(),
                        RTSTR, "", 0),
            RTNORM);
  l = sds_entget(e.data());
  EXPECT_STREQ(find(l, 102)->resval.rstring, "{ACAD_REACTORS");
  sds_relrb(l);
  EXPECT_EQ(sds_command(RTSTR, "-group", RTSTR, "c", RTSTR, "named", RTSTR, "", RTSTR, "", 0), RTERROR);  // no objects
}
