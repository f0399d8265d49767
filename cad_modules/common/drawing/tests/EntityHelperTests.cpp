#include <gtest/gtest.h>

#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/record_error.h"
#include "common/tests/CommonTestSupport.h"
#include "common/tests/output_records.h"
#include "host/SysVars.h"
#include "host/sds.h"

namespace {

class EntityHelpers : public HostSession {
 protected:
  void make(sds_resbuf* list, sds_name out) {
    ASSERT_EQ(sds_entmake(list), RTNORM);
    sds_relrb(list);
    sds_entlast(out);
  }
  // A lightweight polyline through the unit square's corners scaled by 100, each with its end width.
  void square_polyline(int flags, sds_name out) {
    sds_point v[4] = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
    make(sds_buildlist(RTDXF0, "LWPOLYLINE", 8, "FRAME", 62, 3, 90, 4, 70, flags, 10, v[0], 41, 1.0, 10, v[1], 41, 2.0,
                       10, v[2], 41, 3.0, 10, v[3], 41, 4.0, 0),
         out);
  }
  long count_of(const char* type) {
    sds_name ss;
    sds_resbuf* filter = sds_buildlist(RTDXF0, type, 0);
    int status = sds_ssget("X", nullptr, nullptr, filter, ss);
    sds_relrb(filter);
    long n = 0;
    if (status == RTNORM) {
      sds_sslength(ss, &n);
      sds_ssfree(ss);
    }
    return n;
  }
  void one_set(const sds_name ent, sds_name ss) { ASSERT_EQ(sds_ssadd(ent, nullptr, ss), RTNORM); }
};

}  // namespace

TEST_F(EntityHelpers, GroupGettersAndSetters) {
  sds_point a = {0, 0, 0}, b = {10, 0, 0};
  sds_name line;
  make(sds_buildlist(RTDXF0, "LINE", 8, "0", 62, 5, 10, a, 11, b, 0), line);
  std::string layer = "keep";
  EXPECT_EQ(get_entity_string(line, layer, 8), RTNORM);
  EXPECT_EQ(layer, "0");
  std::string linetype = "keep";
  EXPECT_EQ(get_entity_string(line, linetype, 6), -5002);
  EXPECT_EQ(linetype, "keep");

  struct Case {
    const char* code;
    int colour;
  } cases[] = {{"B", 60}, {"0", 1}, {"7", 7}, {"F", 31}, {"", 1}, {"x", 1}, {"X", 1}, {"-", 1}};
  for (const Case& k : cases) {
    set_entity_colour_code(line, k.code);
    int colour = 0;
    get_entity_integer(line, colour, 62);
    EXPECT_EQ(colour, k.colour) << k.code;
  }
  EXPECT_EQ(colour_index_of_code("A"), 256);
  set_entity_colour_code(line, "F");
  for (const char* damaged : {"xyz", "9x", "1,5"}) {  // refused, the entity's colour kept (31)
    EXPECT_THROW(set_entity_colour_code(line, damaged), record_error) << damaged;
    int colour = 0;
    get_entity_integer(line, colour, 62);
    EXPECT_EQ(colour, 31) << damaged;
  }
  // A by-layer entity holds no colour group: the code gives it one, its records kept.
  sds_name by_layer;
  make(sds_buildlist(RTDXF0, "LINE", 8, "0", 10, a, 11, b, 0), by_layer);
  set_xdata_text(by_layer, "panel code", "A EOL");
  set_entity_colour_code(by_layer, "C");
  int colour = 0;
  EXPECT_EQ(get_entity_integer(by_layer, colour, 62), RTNORM);
  EXPECT_EQ(colour, 140);
  std::string record;
  EXPECT_TRUE(get_xdata_text(by_layer, record, 1000, "panel code"));
  EXPECT_EQ(record, "A EOL");
  EXPECT_EQ(set_entity_string(line, "Hidden", 6), RTNORM);  // no group 6: nothing changes
  EXPECT_EQ(get_entity_string(line, linetype, 6), -5002);
  sds_point moved = {3, 4, 0}, got;
  set_entity_point(line, moved, 11);
  get_entity_point(line, got, 11);
  EXPECT_EQ(got[1], 4);
  EXPECT_EQ(h().live_resbufs, 0);
}

TEST_F(EntityHelpers, ColourDialogOffersTheClampedIndex) {
  struct Case {
    int given;
    const char* answer;
    int status, index;
    const char* offered;
  } cases[] = {
      {0, "5", RTNORM, 5, "<1>"},
      {300, "", RTNORM, 256, "<256>"},
      {300, "*cancel*", -5002, 256, "<256>"},
  };
  for (const Case& k : cases) {
    h().transcript.clear();
    script(std::string(k.answer) + "\n");
    int index = k.given;
    EXPECT_EQ(choose_colour_index(index), k.status) << k.given;
    EXPECT_EQ(index, k.index);
    EXPECT_NE(h().transcript.text().find(k.offered), std::string::npos) << h().transcript.text();
  }
  script("12\n");
  std::string text = "3";
  EXPECT_EQ(choose_colour_text(text), RTNORM);
  EXPECT_EQ(text, "12");
  EXPECT_EQ(h().live_resbufs, 0);
}

TEST_F(EntityHelpers, PolylinesBecomeLinesCarryingTheirWidth) {
  struct Case {
    int flags;
    long lines;
  } cases[] = {{1, 4}, {0, 3}};
  for (const Case& k : cases) {
    host::Host::reset();
    sds_name pl, ss, out = {0, 0};
    square_polyline(k.flags, pl);
    one_set(pl, ss);
    explode_polylines_to_lines(ss, out);
    EXPECT_EQ(count_of("LWPOLYLINE"), 0);
    EXPECT_EQ(count_of("LINE"), k.lines);
    long n = 0;
    sds_sslength(out, &n);
    ASSERT_EQ(n, k.lines);
    for (long i = 0; i < n; ++i) {
      sds_name e;
      sds_ssname(out, i, e);
      EXPECT_TRUE(has_xdata(e, "width"));
      std::string layer;
      get_entity_string(e, layer, 8);
      EXPECT_EQ(layer, "FRAME");
    }
    // The first line made runs from the last vertex back; a closing vertex carries the width after the first.
    sds_name first;
    sds_ssname(out, 0, first);
    double width = -1;
    get_xdata_real(first, width, 1000, "width");
    EXPECT_EQ(width, k.flags ? 1.0 : 4.0);
    sds_ssfree(ss);
    sds_ssfree(out);
  }
}

TEST_F(EntityHelpers, LongPolylineKeepsEveryVertex) {
  sds_resbuf* list = sds_buildlist(RTDXF0, "LWPOLYLINE", 90, 250, 70, 0, 0);
  sds_resbuf* tail = list;
  while (tail->rbnext) tail = tail->rbnext;
  for (int i = 0; i < 250; ++i) {
    sds_point p = {i * 10.0, (i % 2) * 10.0, 0};
    tail->rbnext = sds_buildlist(10, p, 0);
    tail = tail->rbnext;
  }
  sds_name pl, out = {0, 0};
  make(list, pl);
  explode_lwpolyline(pl, out);
  EXPECT_EQ(count_of("LINE"), 249);
  EXPECT_EQ(count_of("LWPOLYLINE"), 0);
  sds_ssfree(out);
}

TEST_F(EntityHelpers, HeavyPolylineIsReportedAndStays) {
  sds_point a = {0, 0, 0}, b = {50, 0, 0};
  for (sds_resbuf* part :
       {sds_buildlist(RTDXF0, "POLYLINE", 66, 1, 70, 0, 0), sds_buildlist(RTDXF0, "VERTEX", 10, a, 0),
        sds_buildlist(RTDXF0, "VERTEX", 10, b, 0), sds_buildlist(RTDXF0, "SEQEND", 0)}) {
    sds_entmake(part);
    sds_relrb(part);
  }
  ASSERT_EQ(count_of("POLYLINE"), 1);
  sds_name ss, out = {0, 0};
  sds_resbuf* filter = sds_buildlist(RTDXF0, "POLYLINE", 0);
  ASSERT_EQ(sds_ssget("X", nullptr, nullptr, filter, ss), RTNORM);
  sds_relrb(filter);
  explode_polylines_to_lines(ss, out);
  EXPECT_NE(log().find("alert Sorry...This was a heavy weight polyline"), std::string::npos);
  EXPECT_EQ(count_of("POLYLINE"), 1);
  sds_ssfree(ss);
}

TEST_F(EntityHelpers, GroupSelectionFreesAndClearsTheSetInEveryCase) {
  sds_point a = {0, 0, 0}, b = {10, 0, 0};
  sds_name l1, l2, ss;
  make(sds_buildlist(RTDXF0, "LINE", 10, a, 11, b, 0), l1);
  one_set(l1, ss);
  std::size_t sets = h().live_sets();
  group_selection(ss);
  EXPECT_EQ(ss[0], 0);
  EXPECT_EQ(ss[1], 0);
  EXPECT_EQ(h().live_sets(), sets - 1);
  EXPECT_EQ(log().find("-group"), std::string::npos) << log();

  make(sds_buildlist(RTDXF0, "LINE", 10, b, 11, a, 0), l2);
  one_set(l1, ss);
  sds_name result;
  sds_ssadd(l2, ss, result);
  group_selection(ss);
  EXPECT_EQ(ss[0], 0);
  EXPECT_NE(log().find("-group"), std::string::npos) << log();
}

TEST_F(EntityHelpers, MarkPointDrawsTwelveShortVectors) {
  sds_resbuf size;
  ASSERT_EQ(sds_getvar("VIEWSIZE", &size), RTNORM);
  const double length = 0.03 * size.resval.rreal;
  sds_point p = {10, 20, 0};
  mark_point(p, 2);
  ASSERT_EQ(h().markers.size(), 12u);
  for (const host::MarkerVector& m : h().markers) {
    EXPECT_NEAR(std::hypot(m.to.x - m.from.x, m.to.y - m.from.y), length, 1e-9);
    EXPECT_EQ(m.colour, 2);
    EXPECT_FALSE(m.highlight);
  }
  EXPECT_NEAR(h().markers[3].to.y, 20 + length, 1e-9);  // the fourth at 90 degrees
}

TEST_F(EntityHelpers, ViewExtentsAndLispSymbols) {
  sds_point ll, ur;
  EXPECT_NE(get_view_extents_by_number(7, ll, ur), RTNORM);
  sds_resbuf* v = sds_buildlist(RTREAL, 12.5, 0);
  sds_putsym("width", v);
  sds_relrb(v);
  std::string text;
  EXPECT_EQ(read_lisp_symbol("width", text), RTNORM);
  EXPECT_EQ(text, "12.500000");
}

TEST_F(EntityHelpers, TemporaryLineGoesToTheTempLayerInRed) {
  sds_point a = {0, 0, 0}, b = {100, 50, 0};
  EXPECT_EQ(draw_temporary_line(a, b), RTNORM);
  sds_name last;
  ASSERT_EQ(sds_entlast(last), RTNORM);
  std::string layer, type;
  int colour = 0;
  get_entity_string(last, type, 0);
  get_entity_string(last, layer, 8);
  get_entity_integer(last, colour, 62);
  EXPECT_EQ(type, "LINE");
  EXPECT_EQ(layer, "temp");
  EXPECT_EQ(colour, 1);
  sds_point end;
  get_entity_point(last, end, 11);
  EXPECT_EQ(end[1], 50);
}
