// The output command's key table and dispatch, the sheet walk and member reading, and the
// orientation and position services, on sheets drawn through the host.
#include "TrussOutputSupport.h"
#include "common/drawing/entity_helpers.h"
#include "common/drawing/owned_selection.h"
#include "common/geometry/member_geometry.h"
#include "common/record_error.h"
#include "common/tests/output_records.h"
#include "truss/output/detailed_sheets.h"
#include "truss/output/engineering_gate.h"
#include "truss/output/member_orientation.h"
#include "truss/output/truss_cnc.h"

using namespace truss_output;

namespace {

TEST(TrussOutputKeys, NamesReachTheirWritersInTableOrder) {
  const std::pair<const char*, const char*> cases[] = {
      {"VANDREL TRUSS", "cnc_vandrel"}, {"WENDO", "zt_zeltseries_cnc"},  // no dash: no Wendo or Dolv key
      {"WENDO-U2", "cnc_wendo"},        {"KTL-DOLV 3", "cnc_dolv"},      // before "KTL-"
      {"KTL-X", "cnc_wendo"},           {"WENDO-DOLV", "cnc_dolv"},
      {"WENDO-ROSKE", "cnc_dolv"},  // the third Dolv key, both spellings; neither reaches the Wendo writer
      {"WENDO-PARGA", "cnc_dolv"},      {"WENDO-PX", "cnc_wendo"},
      {"KTL2-A", "zt_tesk 1"},          {"TESK", "zt_tesk 1"},
      {"GELLOW", "zt_rabeck 0"},        {"GORSENS-75X", "cnc_dmr"},
      {"GORSENS 90", "cnc_gorsen"},     {"PLW", "zf_plwt 50.0"},
      {"PLWXYZ", "zf_plwt 50.0"},       {"DURNIK", "zf_plwt 50.0"},
      {"LRVANE", "zf_plwt 47.5"},       {"MVP", "zt_morvanta"},
      {"GWN12", "zt_morvanta"},         {"MV", "zt_zeltseries_cnc"},  // shorter than every key
      {"DOLV", "zt_zeltseries_cnc"},    {"CALVSTEEL", "cnc_kmsh 27.5"},
      {"OSTERMAY", "cnc_cardwelly"},    {"PELMORN-75", "zt_pelmorn"},
      {"TAVISH", "zf_tavish"},          {" MVP", "zt_zeltseries_cnc"},  // no trimming
      {"", "zt_zeltseries_cnc"},
  };
  for (const auto& [name, writer] : cases) EXPECT_EQ(truss_writer_for(name), writer) << name;
}

class TrussOutput : public TrussOutputSession {
 protected:
  void SetUp() override {
    TrussOutputSession::SetUp();
    reset_writer_registry();
  }
};

TEST_F(TrussOutput, TheFirstTrussEntityDecidesAndIsUpperCased) {
  std::vector<std::string> runs;  // the writer the name chooses, with the name it is handed
  for (const char* writer : {"cnc_btorn", "zt_morvanta"})
    register_writer(writer, [&runs, writer](const std::string& name) { runs.push_back(writer + (" " + name)); });
  truss_cnc::run_tcnc();  // no truss: nothing runs, nothing is said
  EXPECT_TRUE(runs.empty());
  line(0, 0, 100, 0, {{"zt_sy", "btorn truss"}});
  trace(0, 500, 100, 500, 10, {{"zt_sy", "MVP"}});
  truss_cnc::run_tcnc();
  EXPECT_EQ(runs, std::vector<std::string>{"cnc_btorn BTORN TRUSS"});
  EXPECT_TRUE(stand_in_runs().empty());
  // The system given twice (once the writer of whichever copy came first) is refused naming the
  // truss line, and no writer runs.
  host::Host::reset();
  sds_name both;
  line(0, 0, 100, 0, {{"zt_sy", "btorn truss"}}, both);
  set_xdata_texts(both, "zt_sy", {"btorn truss", "MVP"});
  runs.clear();
  try {
    truss_cnc::run_tcnc();
    ADD_FAILURE() << "a system given twice was read";
  } catch (const record_error& e) {
    EXPECT_EQ(std::string(e.what()).rfind("the truss line (handle ", 0), 0u) << e.what();
    EXPECT_NE(std::string(e.what()).find("\"zt_sy\" record is given twice"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(runs.empty());
}

TEST_F(TrussOutput, SheetsEndAtTheFirstMissingViewWithTheirLabels) {
  view(1, 0, 0, 1000, 1000);
  view(2, 2000, 0, 3000, 1000);
  view(4, 6000, 0, 7000, 1000);
  label_text(100, 100, "(" + truss_record("T1", "3") + ")");  // brackets read as without
  label_text(2100, 100, truss_record("T2", ""));              // no field 27
  label_text(6100, 100, truss_record("T4", "2"));
  truss_output_writer w;
  std::vector<std::string> seen;
  w.for_each_sheet([&] { seen.push_back(std::to_string(w.sheet) + " " + w.label + " " + std::to_string(w.quantity)); });
  EXPECT_EQ(seen, (std::vector<std::string>{"1 T1 3", "2 T2 0"}));
  view(3, 4000, 0, 5000, 1000);  // no label text: "??" and 1
  seen.clear();
  w.for_each_sheet([&] { seen.push_back(w.label + " " + std::to_string(w.quantity)); });
  EXPECT_EQ(seen, (std::vector<std::string>{"T1 3", "T2 0", "?? 1", "T4 2"}));
}

TEST_F(TrussOutput, MembersInPositionOrderMarksOnTheFirstEdgeOnly) {
  view(1, -1000, -1000, 3000, 1000);
  sds_name a, b, c;
  trace(500, 0, 1500, 0, 90, {{"zt_cnc_mark", "A"}}, a);
  trace(0, 0, 400, 0, 90, {{"zt_cnc_mark", "B"}}, b);
  trace(500, 0, 1500, 0, 90, {{"zt_cnc_mark", "C"}}, c);  // the same key as A: stays after it
  truss_output_writer w;
  w.for_each_sheet([&] {
    ASSERT_EQ(w.select_sheet_members("TRACE", "zt_cnc_mark"), RTNORM);
    std::string order;
    for (long i = 0; i < w.member_count; ++i) {
      sds_name e;
      std::string mark;
      w.member_at(i, e);
      get_xdata_text(e, mark, 1000, "zt_cnc_mark");
      order += mark;
    }
    EXPECT_EQ(order, "BAC");
  });
  // Member A: c1-c3 along y = 45, c2-c4 along y = -45. A mark from y = -100 to 0 touches only c2-c4.
  sds_name across, short_mark;
  sds_point at;
  line(800, -100, 800, 100, {{"detail lip", "1"}}, across);
  line(900, -100, 900, 0, {{"detail lip", "1"}}, short_mark);
  EXPECT_TRUE(mark_crosses_member(across, a, at));
  EXPECT_DOUBLE_EQ(at[0], 800);
  EXPECT_DOUBLE_EQ(at[1], 45);
  EXPECT_FALSE(mark_crosses_member(short_mark, a, at));
  // A LINE member has c1 = c2 and c3 = c4: never flipped, whichever way it is drawn.
  sds_name member_line;
  sds_point c1, c2, c3, c4;
  line(2000, 0, 1000, 300, {{"zt_cnc_mark", "L"}}, member_line);
  ASSERT_EQ(get_entity_corners(member_line, c1, c2, c3, c4), RTNORM);
  EXPECT_FALSE(is_flipped(c1, c2, c4));
  sds_point d1, d2, d3, d4;
  get_entity_corners(a, d1, d2, d3, d4);
  EXPECT_FALSE(is_flipped(d1, d2, d4));  // c2 below c1 on a member running right
  EXPECT_TRUE(is_flipped(d2, d1, d3));   // the mirror order
}

TEST_F(TrussOutput, OutlinesTurnByKindAndBoxing) {
  sds_name boxed, plain, web, up_line;
  // Chords drawn right to left: c1 (2000, -45) lies below the line, c2 above.
  trace(2000, 0, 0, 0, 90, {{"zt_boxed", "1"}}, boxed);
  trace(2000, 500, 0, 500, 90, {}, plain);
  orient_member_outline(boxed);
  orient_member_outline(plain);
  EXPECT_EQ(corners(boxed), (std::vector<double>{0, 45, 0, -45, 2000, 45, 2000, -45}));    // 10 left, upper side
  EXPECT_EQ(corners(plain), (std::vector<double>{0, 455, 0, 545, 2000, 455, 2000, 545}));  // 10 left, lower side
  orient_member_outline_2(plain);  // right to left, 10 on the upper side
  EXPECT_EQ(corners(plain), (std::vector<double>{2000, 545, 2000, 455, 0, 545, 0, 455}));
  // A vertical web keeps its ends under both routines.
  trace(500, 1000, 500, 2000, 75, {}, web);
  const std::vector<double> before = corners(web);
  orient_member_outline(web);
  EXPECT_EQ(corners(web)[1], before[1]);
  orient_member_outline_2(web);
  EXPECT_EQ(corners(web)[1], before[1]);
  EXPECT_EQ(corners(web)[5], before[5]);
  // A line drawn right to left turns end for end and stays a line of both its points.
  line(300, 0, 100, 50, {}, up_line);
  orient_member_outline(up_line);
  EXPECT_EQ(corners(up_line), (std::vector<double>{100, 50, 300, 0}));
  // Chords: unboxed left to right, boxed right to left, c3 the upper corner of the far end.
  sds_name chord;
  trace(2000, 800, 0, 800, 90, {}, chord);
  orient_chord_outline(chord);
  EXPECT_EQ(corners(chord), (std::vector<double>{0, 845, 0, 755, 2000, 845, 2000, 755}));
  // Traces: boxed towards decreasing x, c2 never above c1.
  sds_name boxed_trace;
  trace(0, 1200, 2000, 1200, 90, {{"zt_boxed", "1"}}, boxed_trace);
  orient_member_trace(boxed_trace);
  EXPECT_EQ(corners(boxed_trace), (std::vector<double>{2000, 1245, 2000, 1155, 0, 1245, 0, 1155}));
}

TEST_F(TrussOutput, CornerOffsetsAndSpreadPositions) {
  sds_point c1 = {0, 0, 0}, c2 = {0, 90, 0}, c3 = {1000, 0, 0}, c4 = {1000, 90, 0};
  offset_member_corners(0, c1, c2, c3, c4);
  EXPECT_EQ(std::vector<double>({c1[0], c2[0], c3[0], c4[0], c1[1], c2[1], c3[1], c4[1]}),
            std::vector<double>({0, 0, 1000, 1000, 0, 90, 0, 90}));
  offset_member_corners(-10, c1, c2, c3, c4);
  EXPECT_NEAR(c1[0], -10, 1e-9);
  EXPECT_NEAR(c2[0], -10, 1e-9);
  EXPECT_NEAR(c3[0], 1010, 1e-9);
  EXPECT_NEAR(c4[0], 1010, 1e-9);
  offset_member_corners(20, c1, c2, c3, c4);
  EXPECT_NEAR(c1[0], 10, 1e-9);
  EXPECT_NEAR(c3[0], 990, 1e-9);

  sds_name chord;
  trace(0, 0, 4000, 0, 90, {}, chord);
  struct Case {
    double start, length;
    std::vector<double> want;
  };
  const Case cases[] = {
      {0, 200, {37, 100, 163}},         // 33.3 raised to 37, 166.7 lowered to 200 - 37
      {0, 40, {37.5}},                  // raised to 75: one position in its middle
      {2997, 206, {3034, 3100, 3166}},  // a crossing from 3000 to 3200 widened by 3 each side
      {3980, 100, {3963, 3963}},        // both kept 37 inside the member's end
  };
  for (const Case& c : cases) {
    std::vector<double> got;
    spread_positions_along_member(chord, c.start, c.length, got);
    ASSERT_EQ(got.size(), c.want.size()) << c.start;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.want[i], 0.05) << c.start << " " << i;
  }
}

}  // namespace

// A builder sheet's border keeps its take-off record: field 2 names the truss to the engineering
// gate, field 24 is how many the machine builds. A damaged copy is refused naming the border, the
// record and the field, never taken for a sheet without a truss (which the gate would not hold)
// or for the leading digits of a quantity.
TEST_F(TrussOutput, ABuilderSheetsTakeOffRecordIsReadWhole) {
  const std::string head =
      "A Development N1 W35-SHEET STD 1200 \"20.000 20.000\" \"0.000 0.000\" 7000 0 0 0 600 600 0 "
      "0 \"79.8 79.8\" 0 \"0 7000\" 0 0 0 0 0 ";
  const struct {
    std::vector<std::string> texts;
    std::string refused;  // "" when it reads: truss N1, 3 built
  } cases[] = {
      {{head + "3"}, ""},
      {{""}, "the \"takeoff data\" record is empty"},
      {{head + "3", head + "1"}, "the \"takeoff data\" record is given twice"},
      {{"A Development"}, "field 2 (truss label) is missing"},
      {{head}, "field 24 (quantity) is missing"},
      {{head + "3x"}, "field 24 (quantity, \"3x\") that is no number"},
      {{head + "2,5"}, "field 24 (quantity, \"2,5\") that is no number"},
      {{head + "nan"}, "field 24 (quantity, \"nan\") that is no number"},
      {{head + "2.5"}, "field 24 (quantity) that is no whole number"},
  };
  view(1, 0, 0, 1000, 1000);
  for (const auto& c : cases) {
    const sds_point a = {10, 10, 0}, b = {990, 990, 0};
    resbuf_owner list(sds_buildlist(RTDXF0, "LWPOLYLINE", 90, 2, 10, a, 10, b, 0), sds_relrb);
    ASSERT_EQ(sds_entmake(list.get()), RTNORM);
    sds_name border;
    sds_entlast(border);
    struct erased {
      long* e;
      ~erased() { sds_entdel(e); }
    } gone{border};
    set_xdata_texts(border, "takeoff data", c.texts);
    set_xdata_text(border, "truss tchord", "1");
    std::string gate, writer;
    std::vector<truss_output::sheet_engineering> sheets;
    truss_output_writer w;
    w.sheet = 1;
    get_view_extents_by_number(1, w.lower_left, w.upper_right);
    try {
      sheets = truss_output::survey_sheet_engineering();
    } catch (const record_error& e) {
      gate = e.what();
    }
    try {
      owned_selection outlines;
      w.select_builder_outlines(outlines);
    } catch (const record_error& e) {
      writer = e.what();
    }
    if (c.refused.empty()) {
      EXPECT_EQ(gate + writer, "");
      ASSERT_EQ(sheets.size(), 1u);
      EXPECT_EQ(sheets[0].label, "N1");
      EXPECT_EQ(sheets[0].status, "not engineered");
      EXPECT_FALSE(sheets[0].cleared);
      EXPECT_EQ(w.label, "N1");
      EXPECT_EQ(w.quantity, 3);
      continue;
    }
    EXPECT_EQ(writer.rfind("the truss sheet border (handle ", 0), 0u) << writer;
    EXPECT_NE(writer.find(c.refused), std::string::npos) << c.refused << "\n" << writer;
    // The gate reads the label only: a quantity is the writers' to refuse.
    if (c.refused.find("quantity") == std::string::npos) {
      EXPECT_NE(gate.find(c.refused), std::string::npos) << c.refused << "\n" << gate;
    }
  }
}
