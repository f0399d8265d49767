#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <unordered_map>

#include "HostTestSupport.h"
#include "host/DrawingIo.h"
#include "host/EntityTypes.h"
#include "host/SysVars.h"

namespace {

using Entities = HostTest;

std::string xdata_text(const std::vector<long>& e, const char* app) {
  sds_resbuf* apps = sds_buildlist(RTSTR, app, 0);
  sds_resbuf* l = sds_entgetx(e.data(), apps);
  sds_relrb(apps);
  const sds_resbuf* g = find(l, 1000);
  std::string s = g ? g->resval.rstring : "<none>";
  sds_relrb(l);
  return s;
}

}  // namespace

// Group texts are kept in place up to seven bytes and on the heap beyond: each length around
// that edge survives copying, moving, taking a part of itself and a change in place.
TEST(CompactStrings, KeepTheirTextAcrossTheInlineEdge) {
  for (std::size_t n : {0u, 1u, 6u, 7u, 8u, 9u, 300u}) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) text += static_cast<char>('a' + i % 26);
    host::CompactString s(text);
    EXPECT_EQ(s.size(), n);
    EXPECT_EQ(s, text);
    host::CompactString copy = s;
    host::CompactString moved = std::move(copy);
    EXPECT_EQ(moved, text);
    EXPECT_TRUE(copy.empty());
    copy = moved;
    copy = copy;
    EXPECT_EQ(copy, text);
    if (n > 0) {
      s = s.view().substr(1);  // a part of its own text
      EXPECT_EQ(s, text.substr(1));
      moved[n - 1] = '!';
      EXPECT_EQ(moved.view().back(), '!');
      EXPECT_EQ(copy, text);
    }
  }
}

TEST_F(Entities, MakingChecksItsGroupsAndMakesLayersOnUse) {
  sds_point a = {0, 0, 0};
  sds_resbuf* bad = sds_buildlist(RTDXF0, "LINE", 10, a, 0);
  EXPECT_EQ(sds_entmake(bad), RTREJ);
  sds_relrb(bad);
  sds_resbuf* unknown = sds_buildlist(RTDXF0, "WIDGET", 10, a, 0);
  EXPECT_EQ(sds_entmake(unknown), RTREJ);
  sds_relrb(unknown);
  auto e1 = make(line_list(0, 0, 1, 1, "Panel_Stud"));
  auto e2 = make(line_list(0, 0, 1, 1, "PANEL_STUD"));
  sds_resbuf* l = sds_entget(e2.data());
  EXPECT_STREQ(find(l, 8)->resval.rstring, "Panel_Stud");
  EXPECT_EQ(find(l, -1)->resval.rlname[0], e2[0]);
  EXPECT_STREQ(find(l, 0)->resval.rstring, "LINE");
  EXPECT_EQ(find(l, 330)->restype, 330);
  sds_relrb(l);
  sds_resbuf* rec = sds_tblsearch("layer", "panel_stud", 0);
  EXPECT_NE(rec, nullptr);
  sds_relrb(rec);
  // Without a layer the current one is used.
  sds_command(RTSTR, "layer", RTSTR, "m", RTSTR, "work", RTSTR, "", 0);
  auto e3 = make(line_list(0, 0, 1, 1));
  l = sds_entget(e3.data());
  EXPECT_STREQ(find(l, 8)->resval.rstring, "work");
  sds_relrb(l);
  (void)e1;
}

TEST_F(Entities, ExtendedDataPerApplication) {
  auto e = make(line_list(0, 0, 10, 0));
  // An application that is not registered is refused.
  sds_resbuf* l = sds_entget(e.data());
  sds_resbuf* t = l;
  while (t->rbnext) t = t->rbnext;
  t->rbnext = sds_buildlist(-3, 1001, "unregistered", 1000, "x", 0);
  EXPECT_EQ(sds_entmod(l), RTERROR);
  sds_relrb(l);
  std::string big(1500, 'q');
  attach(e, "detail material", sds_buildlist(1000, big.c_str(), 0));
  attach(e, "panel code", sds_buildlist(1000, "A EOL", 0));
  EXPECT_EQ(xdata_text(e, "detail material"), big);
  EXPECT_EQ(xdata_text(e, "PANEL CODE"), "A EOL");
  // An application given without data loses its data; the others stay.
  attach(e, "panel code", nullptr);
  EXPECT_EQ(xdata_text(e, "panel code"), "<none>");
  EXPECT_EQ(xdata_text(e, "detail*"), big);
  // entget alone answers no extended data; "*" answers all.
  l = sds_entget(e.data());
  EXPECT_EQ(find(l, -3), nullptr);
  sds_relrb(l);
  sds_resbuf* all = sds_buildlist(RTSTR, "*", 0);
  l = sds_entgetx(e.data(), all);
  EXPECT_NE(find(l, -3), nullptr);
  sds_relrb(l);
  sds_relrb(all);
}

TEST_F(Entities, ChangingGroupsByCode) {
  auto e = make(line_list(0, 0, 10, 0));
  sds_resbuf* l = sds_buildlist(-1, e.data(), 8, "moved", 62, 3, 0);
  ASSERT_EQ(sds_entmod(l), RTNORM);
  sds_relrb(l);
  l = sds_entget(e.data());
  EXPECT_STREQ(find(l, 8)->resval.rstring, "moved");
  EXPECT_EQ(find(l, 62)->resval.rint, 3);
  EXPECT_EQ(find(l, 11)->resval.rpoint[0], 10);  // untouched
  sds_relrb(l);
  // A light polyline's vertices change as a whole.
  sds_point p1 = {0, 0, 0}, p2 = {5, 0, 0}, p3 = {5, 5, 0};
  auto pl = make(sds_buildlist(RTDXF0, "LWPOLYLINE", 90, 2, 10, p1, 10, p2, 0));
  l = sds_buildlist(-1, pl.data(), 10, p1, 10, p2, 10, p3, 0);
  ASSERT_EQ(sds_entmod(l), RTNORM);
  sds_relrb(l);
  l = sds_entget(pl.data());
  EXPECT_EQ(find(l, 90)->resval.rlong, 3);
  sds_relrb(l);
  // A deleted entity cannot be read or changed, and comes back on a second sds_entdel.
  EXPECT_EQ(sds_entdel(e.data()), RTNORM);
  EXPECT_EQ(sds_entget(e.data()), nullptr);
  EXPECT_EQ(sds_entdel(e.data()), RTNORM);
  l = sds_entget(e.data());
  EXPECT_NE(l, nullptr);
  sds_relrb(l);
}

TEST_F(Entities, TableRecordsCarryExtendedData) {
  sds_name layer0;
  ASSERT_EQ(sds_tblobjname("LAYER", "0", layer0), RTNORM);
  attach({layer0[0], layer0[1]}, "zt_job", sds_buildlist(1000, "JOB 1 EOL", 0));
  EXPECT_EQ(xdata_text({layer0[0], layer0[1]}, "zt_job"), "JOB 1 EOL");
  sds_command(RTSTR, "view", RTSTR, "s", RTSTR, "ref1", 0);
  sds_name view;
  ASSERT_EQ(sds_tblobjname("view", "REF1", view), RTNORM);
  sds_point p = {1, 2, 3};
  attach({view[0], view[1]}, "vd_ref_a", sds_buildlist(1011, p, 0));
  sds_resbuf* r = sds_tblsearch("LAYER", "0", 0);
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(find(r, 0)->resval.rstring, "LAYER");
  EXPECT_EQ(find(r, 62)->resval.rint, 7);
  EXPECT_EQ(find(r, 100), nullptr);
  sds_relrb(r);
  EXPECT_EQ(sds_tblobjname("LAYER", "nope", view), RTERROR);
  // tblnext walks the records; a rewind starts again.
  int n = 0;
  for (sds_resbuf* x = sds_tblnext("APPID", 1); x; x = sds_tblnext("APPID", 0)) {
    ++n;
    sds_relrb(x);
  }
  EXPECT_EQ(n, 3);  // ACAD, zt_job, vd_ref_a
}

// Commands thaw and unlock a layer, and freeze it again, by rewriting its record's flags.
TEST_F(Entities, LayerFlagsChangeThroughTheirTableRecord) {
  sds_command(RTSTR, "layer", RTSTR, "n", RTSTR, "shut", RTSTR, "f", RTSTR, "shut", RTSTR, "lo", RTSTR, "shut", RTSTR,
              "", 0);
  auto flags = [] {
    sds_resbuf* r = sds_tblsearch("LAYER", "shut", 0);
    int f = r ? find(r, 70)->resval.rint : -1;
    sds_relrb(r);
    return f;
  };
  EXPECT_EQ(flags(), 5);  // frozen and locked
  sds_name layer;
  ASSERT_EQ(sds_tblobjname("LAYER", "SHUT", layer), RTNORM);
  for (int f : {0, 1}) {
    sds_resbuf* l = sds_buildlist(-1, layer, 70, f, 0);
    EXPECT_EQ(sds_entmod(l), RTNORM);
    sds_relrb(l);
    EXPECT_EQ(flags(), f);
  }
}

TEST_F(Entities, NamesHandlesAndTheLastEntity) {
  sds_name first, e;
  EXPECT_EQ(sds_entlast(e), RTERROR);
  auto a = make(line_list(0, 0, 1, 0));
  sds_point v1 = {0, 0, 0}, v2 = {1, 1, 0};
  for (sds_resbuf* l : {sds_buildlist(RTDXF0, "POLYLINE", 66, 1, 70, 0, 0), sds_buildlist(RTDXF0, "VERTEX", 10, v1, 0),
                        sds_buildlist(RTDXF0, "VERTEX", 10, v2, 0), sds_buildlist(RTDXF0, "SEQEND", 0)}) {
    EXPECT_EQ(sds_entmake(l), RTNORM);
    sds_relrb(l);
  }
  ASSERT_EQ(sds_entlast(e), RTNORM);
  sds_resbuf* l = sds_entget(e);
  EXPECT_STREQ(find(l, 0)->resval.rstring, "POLYLINE");  // the main entity, not its SEQEND
  sds_relrb(l);
  ASSERT_EQ(sds_entnext(nullptr, first), RTNORM);
  EXPECT_EQ(first[0], a[0]);
  std::vector<std::string> types;
  for (sds_name n = {first[0], first[1]}; sds_entnext(n, e) == RTNORM; n[0] = e[0], n[1] = e[1]) {
    l = sds_entget(e);
    types.push_back(find(l, 0)->resval.rstring);
    sds_relrb(l);
  }
  EXPECT_EQ(types, (std::vector<std::string>{"POLYLINE", "VERTEX", "VERTEX", "SEQEND"}));
  ASSERT_EQ(sds_handent(handle_of(a).c_str(), e), RTNORM);
  EXPECT_EQ(e[0], a[0]);
  EXPECT_EQ(sds_handent("FFFFFF", e), RTERROR);
  // A VERTEX without its POLYLINE is refused.
  l = sds_buildlist(RTDXF0, "VERTEX", 10, v1, 0);
  EXPECT_EQ(sds_entmake(l), RTREJ);
  sds_relrb(l);
}

TEST_F(Entities, NamesOfAnotherOpenDrawingStayReadable) {
  auto a = make(line_list(0, 0, 1, 0));
  h().new_drawing();
  sds_resbuf* l = sds_entget(a.data());
  ASSERT_NE(l, nullptr);
  EXPECT_STREQ(find(l, 0)->resval.rstring, "LINE");
  sds_relrb(l);
  sds_name e;
  EXPECT_EQ(sds_entlast(e), RTERROR);  // the new drawing is empty
}

TEST_F(Entities, SymbolsAndSystemVariables) {
  sds_resbuf* v = sds_buildlist(RTREAL, 2.5, 0);
  EXPECT_EQ(sds_putsym("Dead_load", v), RTNORM);
  sds_relrb(v);
  sds_resbuf* got = nullptr;
  ASSERT_EQ(sds_getsym("DEAD_LOAD", &got), RTNORM);
  EXPECT_EQ(got->restype, RTREAL);
  EXPECT_EQ(got->resval.rreal, 2.5);
  sds_relrb(got);
  ASSERT_EQ(sds_getsym("never_set", &got), RTNORM);
  EXPECT_EQ(got->restype, RTNIL);
  sds_relrb(got);
  sds_resbuf rb;
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_hour = 13;
  t.tm_min = 4;
  t.tm_sec = 9;
  h().clock = [t] { return t; };
  h().clock_fixed = true;
  ASSERT_EQ(sds_getvar("cdate", &rb), RTNORM);
  EXPECT_EQ(rb.restype, RTREAL);
  EXPECT_DOUBLE_EQ(rb.resval.rreal, 20240305.130409);
  // The next read is later, though the clock stands still: by milliseconds, within the second.
  sds_getvar("CDATE", &rb);
  EXPECT_GT(rb.resval.rreal, 20240305.130409);
  EXPECT_LT(rb.resval.rreal, 20240305.130410);
  ASSERT_EQ(sds_getvar("dwgname", &rb), RTNORM);
  EXPECT_STREQ(rb.resval.rstring, "Drawing1.dwg");
  std::free(rb.resval.rstring);
  rb.restype = RTSHORT;
  rb.resval.rint = 9;
  EXPECT_EQ(sds_setvar("lunits", &rb), RTERROR);   // out of range
  EXPECT_EQ(sds_setvar("dwgname", &rb), RTERROR);  // read-only
  rb.resval.rint = 4;
  EXPECT_EQ(sds_setvar("LUnits", &rb), RTNORM);
  EXPECT_EQ(h().sysvars().integer("lunits"), 4);
  EXPECT_EQ(sds_getvar("nosuchvariable", &rb), RTERROR);
}

TEST_F(Entities, MarkersLastUntilARedraw) {
  sds_point a = {0, 0, 0}, b = {10, 10, 0};
  EXPECT_EQ(sds_grdraw(a, b, 2, 0), RTNORM);
  sds_resbuf* v = sds_buildlist(RTSHORT, -1, RTPOINT, a, RTPOINT, b, RTSHORT, 3, RTPOINT, b, RTPOINT, a, 0);
  EXPECT_EQ(sds_grvecs(v, nullptr), RTNORM);
  sds_relrb(v);
  ASSERT_EQ(h().markers.size(), 3u);
  EXPECT_TRUE(h().markers[1].highlight);
  EXPECT_EQ(h().markers[2].colour, 3);
  auto e = make(line_list(0, 0, 1, 1));
  EXPECT_EQ(sds_redraw(e.data(), 3), RTNORM);  // an entity's redraw keeps the markers
  EXPECT_EQ(h().markers.size(), 3u);
  EXPECT_EQ(sds_redraw(nullptr, 0), RTNORM);
  EXPECT_TRUE(h().markers.empty());
  // Buffers and sets a module keeps are counted until it releases them.
  sds_resbuf* kept = sds_newrb(RTSTR);
  EXPECT_EQ(h().live_resbufs, 1);
  sds_relrb(kept);
}

// The handle index agrees with a plain map through its growth: runs of handles as drawings have
// them, scattered ones up to the top of the range, repeats answered with the first object.
TEST(HandleIndex, AgreesWithAPlainMap) {
  std::mt19937_64 rng(58);
  std::vector<host::DbObject> objects;  // the index takes their handles from them
  host::HandleIndex index(objects);
  std::unordered_map<std::uint64_t, std::uint32_t> model;
  std::uint32_t id = 0;
  for (int step = 0; step < 60000; ++step) {
    std::uint64_t h = 0;
    switch (rng() % 4) {
      case 0: h = 0x30 + static_cast<std::uint64_t>(step); break;  // a run
      case 1: h = rng(); break;                                    // anywhere
      case 2: h = ~std::uint64_t(0) - rng() % 64; break;           // at the top
      default: h = model.empty() ? 1 : model.begin()->first;       // a repeat
    }
    if (step == 30000) index.reserve(200000);
    auto it = model.find(h);
    objects.emplace_back().handle = h;
    const std::uint32_t first = index.insert(h, id);
    if (h == 0) {
      EXPECT_EQ(first, host::kNoObject);
    } else if (it != model.end()) {
      ASSERT_EQ(first, it->second) << step;
    } else {
      ASSERT_EQ(first, host::kNoObject) << step;
      model.emplace(h, id);
    }
    ++id;
  }
  for (const auto& [h, want] : model) ASSERT_EQ(index.find(h), want);
  for (int k = 0; k < 1000; ++k) {
    std::uint64_t h = rng() | 1;
    if (!model.count(h)) {
      EXPECT_EQ(index.find(h), host::kNoObject);
    }
  }
  EXPECT_EQ(index.find(0), host::kNoObject);
}

// Blocks are found through an index: by name in any letter case, the first one not erased when
// a name is defined twice, and blocks added after a search are found by the next one.
TEST(BlockIndex, FindsTheFirstLiveBlockOfANameAndLaterBlocks) {
  auto d = host::new_drawing(58);
  const std::int32_t door = d->add_block("Door", {}, 0);
  const std::int32_t win = d->add_block("WIN", {}, 0);
  EXPECT_EQ(d->find_block("door"), door);
  EXPECT_EQ(d->find_block("Win"), win);
  EXPECT_EQ(d->find_block("gate"), -1);
  const std::int32_t twin = d->add_block("DOOR", {}, 0);  // a second definition, as files may hold
  EXPECT_EQ(d->find_block("DOOR"), door);
  d->obj(d->blocks[static_cast<std::size_t>(door)].begin).erased = true;
  EXPECT_EQ(d->find_block("door"), twin);
  d->obj(d->blocks[static_cast<std::size_t>(door)].begin).erased = false;  // undone
  EXPECT_EQ(d->find_block("door"), door);
  const std::int32_t gate = d->add_block("Gate", {}, 0);
  EXPECT_EQ(d->find_block("GATE"), gate);
}

// A type of the test's own, added as one row with its functions: a pin, a point with a direction
// (group 50) that explodes into a line one unit long along it. Making, reading, moving, selecting
// and exploding it need nothing else.
TEST_F(Entities, ATypeAddedAsOneRowIsMadeMovedSelectedAndExploded) {
  host::EntityType pin{.name = "PIN", .required = {10, 50}, .list_angles = {50}, .known_layout = true};
  pin.transform = [](host::DbObject& o, const host::Affine& m, bool) {
    host::Point3 p = m.apply(o.point(10));
    o.set(host::Group::point(10, p));
  };
  pin.shape = [](const host::Drawing& d, std::uint32_t id, int) {
    host::Shape s;
    s.points.push_back(d.obj(id).point(10));
    return s;
  };
  pin.explode = [](host::Drawing& d, std::uint32_t id) {
    const host::DbObject pin = d.obj(id);
    const double a = pin.real(50) * std::acos(-1.0) / 180;  // the drawing keeps degrees
    const host::Point3 p = pin.point(10);
    host::DbObject line;
    line.type = "LINE";
    line.groups = {host::Group::point(10, p), host::Group::point(11, {p.x + std::cos(a), p.y + std::sin(a), p.z})};
    std::uint32_t made = d.add_object(std::move(line));
    d.place_entity(made);
    d.obj(id).erased = true;
    return std::vector<std::uint32_t>{made};
  };
  host::add_entity_type(pin);  // stays for the rest of this program: no other test makes a PIN

  sds_point at = {10, 20, 0};
  sds_resbuf* no_angle = sds_buildlist(RTDXF0, "PIN", 10, at, 0);
  EXPECT_EQ(sds_entmake(no_angle), RTREJ);  // group 50 is required
  sds_relrb(no_angle);
  std::vector<long> e = make(sds_buildlist(RTDXF0, "PIN", 10, at, 50, std::acos(-1.0) / 2, 0));
  sds_resbuf* l = sds_entget(e.data());
  EXPECT_DOUBLE_EQ(find(l, 50)->resval.rreal, std::acos(-1.0) / 2);  // radians in the list
  sds_relrb(l);

  ASSERT_EQ(sds_command(RTSTR, "move", RTENAME, e.data(), RTSTR, "", RTSTR, "5,0", RTSTR, "", 0), RTNORM);
  sds_point lo = {14, 19, 0}, hi = {16, 21, 0};
  sds_name ss;
  ASSERT_EQ(sds_ssget("W", lo, hi, nullptr, ss), RTNORM);
  long n = 0;
  sds_sslength(ss, &n);
  EXPECT_EQ(n, 1);
  sds_ssfree(ss);

  ASSERT_EQ(sds_command(RTSTR, "explode", RTENAME, e.data(), RTSTR, "", 0), RTNORM);
  l = sds_entget(last().data());
  EXPECT_STREQ(find(l, 0)->resval.rstring, "LINE");
  EXPECT_NEAR(find(l, 11)->resval.rpoint[0], 15, 1e-12);
  EXPECT_NEAR(find(l, 11)->resval.rpoint[1], 21, 1e-12);
  sds_relrb(l);
}
