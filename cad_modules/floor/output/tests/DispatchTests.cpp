// c:jcnc's choice of writer by the drawing's first built joist, else its floor system, and the orientation and tool
// lists the joist writers share.
#include <set>

#include "JoistTestSupport.h"
#include "common/drawing/entity_helpers.h"
#include "common/output/writer_registry.h"
#include "floor/output/member_tools.h"
#include "floor/output/zj_cnc.h"

namespace {

class Dispatch : public JoistSession {
 protected:
  void SetUp() override {
    JoistSession::SetUp();
    for (const char* w :
         {"cnc_fintrow", "zj_tesk", "zj_csv_one", "cnc_bmoore", "zj_morvanta", "cnc_wendo", "cnc_dmr", "gorsen_cnc",
          "cnc_kelmarsh", "zj_brx", "cnc_pelmorn", "zj_vandrel", "cnc_dolv", "zj_zeltseries_cnc"})
      register_writer(w, [this, w](const std::string& key) { ran_.push_back(std::string(w) + " " + key); });
  }
  void TearDown() override {
    reset_writer_registry();
    JoistSession::TearDown();
  }
  std::vector<std::string> ran_;
};

TEST_F(Dispatch, TheBuiltJoistsKeyOrTheFloorSystemChoosesTheWriter) {
  struct row {
    const char* build_data;  // field 0 of zf_bdata; nullptr: none
    const char* floor;       // field 1 of zeltfloor; nullptr: none
    const char* writer;
  };
  const row rows[] = {
      {"pelmorn_cjoist", "Generic", "cnc_pelmorn"},  // upper-cased before the rows are tried
      {"PELMORN_CJOIST", nullptr, "cnc_pelmorn"},
      {"KTL2-15", nullptr, "zj_tesk"},  // row 2 is tried before row 7's "KTL-"
      {"KTL-15", nullptr, "cnc_wendo"},
      {"GORSENS-75A", nullptr, "cnc_dmr"},
      {"GORSENS-7", nullptr, "gorsen_cnc"},
      {"FINTROWX", nullptr, "cnc_fintrow"},
      {"Palgrave", nullptr, "zj_csv_one"},
      {"ostermay", nullptr, "cnc_bmoore"},
      {"GWNX", nullptr, "zj_morvanta"},
      {"MV", "Generic", "zj_zeltseries_cnc"},  // shorter than every key word of its row
      {"CALVSTEEL1", nullptr, "cnc_kelmarsh"},
      {"LSTEEL", nullptr, "zj_brx"},
      // Without build data, or with a key no row holds, the floor system decides: rows 13, 14, 15.
      {nullptr, "vandrel_x", "zj_vandrel"},
      {"UNKNOWN", "Vandrel", "zj_vandrel"},
      {nullptr, "ktl-9", "cnc_dolv"},
      {nullptr, "WENDO FLOOR", "cnc_dolv"},
      {nullptr, "Generic", "zj_zeltseries_cnc"},
      {"WENDOX", "Vandrel", "cnc_wendo"},  // the key rows come first
      {"MVP", "MVP", "zj_morvanta"},       // a webbed floor of a key-table system
      {"mvp", "Generic", "zj_morvanta"},
  };
  for (const row& r : rows) {
    script("");
    host::Host::reset();
    ran_.clear();
    // As a webbed floor's drawing holds them: the layout's joist first (its floor record, no build
    // data), then the built joist's chord, then a chord of another system: the first built joist
    // decides, whatever member comes first.
    const sds_point a = {0, 0, 0}, b = {0, 41, 0}, c = {1000, 0, 0}, d = {1000, 41, 0};
    std::vector<std::vector<std::pair<const char*, std::string>>> traces;
    const std::string floor_record = r.floor ? std::string("FLOOR_DEFAULT \"") + r.floor + "\" x ENDDV" : "";
    if (r.floor) traces.push_back({{"zeltfloor", floor_record}, {"zf_joist", "1"}});
    if (r.build_data) {
      traces.push_back({{"zf_bdata", build_data(r.build_data, "J1", "1")}});
      if (r.floor) traces.back().push_back({"zeltfloor", floor_record});
      traces.push_back({{"zf_bdata", build_data("FINTROW", "J2", "1")}});
    }
    for (const auto& apps : traces) {
      sds_resbuf* list = sds_buildlist(RTDXF0, "TRACE", 10, a, 11, b, 12, c, 13, d, 0);
      sds_entmake(list);
      sds_relrb(list);
      sds_name last;
      sds_entlast(last);
      for (const auto& [app, text] : apps) set_xdata_text(last, app, text);
    }
    zj_cnc dispatcher;
    dispatcher.choose_writer();
    ASSERT_EQ(ran_.size(), 1u) << (r.build_data ? r.build_data : "-");
    EXPECT_EQ(ran_[0].substr(0, ran_[0].find(' ')), r.writer)
        << (r.build_data ? r.build_data : "-") << " " << (r.floor ? r.floor : "-");
  }
}

TEST_F(Dispatch, ADrawingWithoutFloorTracesRunsNoWriter) {
  line(0, 0, 100, 0, {{"zf_bdata", build_data("PELMORN", "J1", "1")}});  // a line: not a floor trace
  zj_cnc::run_jcnc();
  EXPECT_TRUE(ran_.empty());
  EXPECT_TRUE(cnc_files().empty());
}

// The corners of the drawing's last trace as "x,y" texts, 10 to 13.
std::vector<std::string> corners_of(const sds_name member) {
  std::vector<std::string> out;
  for (int code : {10, 11, 12, 13}) {
    sds_point p;
    get_entity_point(member, p, code);
    out.push_back(std::to_string(std::lround(p[0])) + "," + std::to_string(std::lround(p[1])));
  }
  return out;
}

TEST_F(Dispatch, MembersTakeTheWritersCornerOrder) {
  struct row {
    sds_point c10, c11, c12, c13;
    std::vector<std::string> bottom, top;  // after orient_member_corners, orient_top_chord_corners
  };
  const row rows[] = {
      // Left to right with corner 10 below: kept by the bottom order; the top order turns both.
      {{0, 0, 0},
       {0, 41, 0},
       {1000, 0, 0},
       {1000, 41, 0},
       {"0,0", "0,41", "1000,0", "1000,41"},
       {"1000,41", "1000,0", "0,41", "0,0"}},
      // Right to left with corner 10 below: ends turned for the bottom order, then its sides.
      {{1000, 0, 0},
       {1000, 41, 0},
       {0, 0, 0},
       {0, 41, 0},
       {"0,0", "0,41", "1000,0", "1000,41"},
       {"1000,41", "1000,0", "0,41", "0,0"}},
      // Left to right with corner 10 above.
      {{0, 41, 0},
       {0, 0, 0},
       {1000, 41, 0},
       {1000, 0, 0},
       {"0,0", "0,41", "1000,0", "1000,41"},
       {"1000,41", "1000,0", "0,41", "0,0"}},
      // Vertical: equal x is not turned end for end; only the side.
      {{-20, 0, 0},
       {20, 0, 0},
       {-20, 300, 0},
       {20, 300, 0},
       {"-20,0", "20,0", "-20,300", "20,300"},
       {"-20,0", "20,0", "-20,300", "20,300"}},
  };
  for (const row& r : rows) {
    sds_name a, b;
    trace4(r.c10, r.c11, r.c12, r.c13, {}, a);
    trace4(r.c10, r.c11, r.c12, r.c13, {}, b);
    floor_output::orient_member_corners(a);
    floor_output::orient_top_chord_corners(b);
    EXPECT_EQ(corners_of(a), r.bottom);
    EXPECT_EQ(corners_of(b), r.top);
  }
}

TEST_F(Dispatch, ToolListsAndEndInsets) {
  std::string line = "COMPONENT,J1-B1";
  floor_output::append_tool_positions({}, "NOTCH", line);
  EXPECT_EQ(line, "COMPONENT,J1-B1");
  floor_output::append_tool_positions({24, 975.5}, "NOTCH", line);
  EXPECT_EQ(line, "COMPONENT,J1-B1,NOTCH,24.0,NOTCH,975.5");
  sds_point a = {0, 0, 0}, b = {0, 41, 0}, c = {1000, 0, 0}, d = {1000, 41, 0};
  EXPECT_EQ(floor_output::inset_member_ends(10, a, b, c, d), RTNORM);
  EXPECT_DOUBLE_EQ(sds_distance(a, c), 980);
  EXPECT_DOUBLE_EQ(sds_distance(b, d), 980);
  EXPECT_DOUBLE_EQ(a[0], 10);
  EXPECT_DOUBLE_EQ(d[0], 990);
  EXPECT_DOUBLE_EQ(sds_distance(a, b), 41);
}

}  // namespace
