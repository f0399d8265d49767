// The edge formers of one boundary line, in-process: pieces, order lengths and the label, and the
// records that lay nothing.
#include <gtest/gtest.h>

#include <string>

#include "common/data_records.h"
#include "common/host_sysvars.h"
#include "common/record_error.h"
#include "common/tests/HelperTestSupport.h"
#include "common/tests/output_records.h"
#include "floor/sheeting/zf_edge.h"

namespace {

struct Entity {
  sds_name name;
};

std::string text_of(const sds_name ent, const char* app) {
  std::string text;
  get_xdata_text(ent, text, 1000, app);
  return text;
}

class EdgeFormers : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    set_sysvar_real("dimtxt", 50);
  }
  void edge_record(const std::string& record) { set_layer_zero_text("floor_edge", record); }
};

}  // namespace

// Maximum 8000, lapping 200, increase 100: a 10000 line in two pieces of 5000 ordered 5300; a 7900
// line in one ordered 8000 without lapping; a 5010 line in one ordered 5150 (rounded up to 50);
// a line of 100 (no longer than the increase) gets none.
TEST_F(EdgeFormers, LinesAreSplitIntoPiecesOfOneOrderLength) {
  edge_record("EDGE \"Zedizuvuz 1.20mm\" NA 8000 200 125 100 ENDEF");
  zf_edge edge;
  edge.load();
  EXPECT_EQ(edge.record, "EDGE \"Zedizuvuz 1.20mm 125h\" NA 8000 200 125 100 ENDEF");
  const struct {
    double length;
    int pieces;
    const char* order;
  } cases[] = {{10000, 2, "5300"}, {7900, 1, "8000"}, {5010, 1, "5150"}, {100, 0, ""}};
  for (const auto& c : cases) {
    const sds_point a = {0, 0, 0}, b = {c.length, 0, 0};
    EXPECT_EQ(edge.draw_line(a, b), c.pieces) << c.length;
    const auto lines = entities_of_type<Entity>("LINE");
    const auto labels = entities_of_type<Entity>("TEXT");
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.pieces));
    for (const Entity& l : lines) {
      EXPECT_EQ(text_of(l.name, "Edge_length").substr(0, 4), c.order) << c.length;
      sds_entdel(l.name);
    }
    ASSERT_EQ(labels.size(), c.pieces ? 1u : 0u) << c.length;
    for (const Entity& t : labels) {
      EXPECT_EQ(text_of(t.name, "zf_edge_label"), "EF-" + std::to_string(c.pieces) + "/" + c.order);
      sds_entdel(t.name);
    }
  }
}

// The height joins the name's own field only, however the name reads elsewhere in the record; a
// former "NONE" (quoted or not) or with no maximum length lays nothing and leaves the boundary.
TEST_F(EdgeFormers, RecordsThatLayNothing) {
  edge_record("EDGE 100 NA 8000 200 125 100 ENDEF");
  zf_edge edge;
  edge.load();
  EXPECT_EQ(edge.record, "EDGE \"100 125h\" NA 8000 200 125 100 ENDEF");
  EXPECT_EQ(get_record_field(edge.record, 6), "100");
  sds_name line, boundary = {0, 0}, replaced;
  add_line(0, 0, 10000, 0, line);
  sds_ssadd(line, nullptr, boundary);
  for (const char* record : {"EDGE \"NONE\" NA 8000 200 125 100 ENDEF", "EDGE NONE NA 8000 200 125 100 ENDEF",
                             "EDGE \"E0\" NA 0 200 125 100 ENDEF"}) {
    edge_record(record);
    zf_edge().run(boundary, replaced);
    EXPECT_EQ(replaced[0] | replaced[1], 0) << record;
    EXPECT_EQ(entities_of_type<Entity>("LINE").size(), 1u) << record;
    EXPECT_TRUE(entities_of_type<Entity>("TEXT").empty()) << record;
  }
  EXPECT_NE(h().transcript.text().find("maximum length must be more than 0"), std::string::npos);
  sds_ssfree(boundary);
}

// A maximum length, lap or increase that is no number is refused naming the record and the field,
// where "8OOO" laid pieces of 8 and "2,00" laps of 2.
TEST_F(EdgeFormers, ADamagedLengthIsRefusedNamingTheRecord) {
  for (const auto& [record, refusal] :
       {std::pair<const char*, const char*>{"EDGE \"E1\" NA 8OOO 200 125 100 ENDEF", "field 3 (length, \"8OOO\")"},
        {"EDGE \"E1\" NA 8000 2,00 125 100 ENDEF", "field 4 (length, \"2,00\")"},
        {"EDGE \"E1\" NA 8000 200 125 nan ENDEF", "field 6 (length, \"nan\")"}}) {
    edge_record(record);
    std::string said;
    try {
      zf_edge edge;
      edge.load();
    } catch (const record_error& e) {
      said = e.what();
    }
    EXPECT_NE(
        said.find("the floor edge former: the \"EDGE\" record has a " + std::string(refusal) + " that is no number"),
        std::string::npos)
        << said;
  }
}
