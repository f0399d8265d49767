// The status display's switch of the truss labels, and the member rows the design-code path hands
// to the member checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/tests/CommonTestSupport.h"
#include "truss/analysis/zt_analysis.h"
#include "truss/analysis/zt_show_status.h"

namespace {

struct text_entity {
  sds_name name;
};

void add_label(const char* text) {
  sds_point at = {0, 0, 0};
  sds_resbuf* label = sds_buildlist(RTDXF0, "TEXT", 10, at, 40, 50.0, 1, text, 0);
  ASSERT_EQ(sds_entmake(label), RTNORM);
  sds_relrb(label);
  sds_name last;
  sds_entlast(last);
  set_xdata_text(last, "zt_status", "P");
}

std::vector<std::string> label_texts() {
  std::vector<std::string> out;
  for (const text_entity& t : entities_of_type<text_entity>("TEXT")) {
    std::string s;
    get_entity_string(t.name, s, 1);
    out.push_back(s);
  }
  return out;
}

member_group::member element(double x0, double y0, double x1, double y1, double dx0, double dy0, double dx1,
                             double dy1) {
  member_group::member m;
  m.start = {x0, y0, 0};
  m.end = {x1, y1, 0};
  m.start_copy = {dx0, dy0, 0};
  m.end_copy = {dx1, dy1, 0};
  m.flag = 1;
  m.text[0] = "MT";
  m.text[1] = "H";
  return m;
}

}  // namespace

class StatusDisplay : public HostSession {};

// Two switches give the full lines back exactly; the status keeps its first word; a label never
// shortened (a run that stopped at its supports) keeps its text; every label flips at once.
TEST_F(StatusDisplay, EveryLabelFlipsAndComesBack) {
  add_label("Analysis Status = Passed 87%");
  add_label("Analysis Status = Internal Error 134%");
  add_label("Analysis Status = Support Failure");
  zt_show_status::run();
  EXPECT_EQ(label_texts(), (std::vector<std::string>{"Analysis Status = Passed", "Analysis Status = Internal",
                                                     "Analysis Status = Support Failure"}));
  zt_show_status::run();
  EXPECT_EQ(label_texts(),
            (std::vector<std::string>{"Analysis Status = Passed 87%", "Analysis Status = Internal Error 134%",
                                      "Analysis Status = Support Failure"}));
  // A label analysed again while short: the next switch keeps the new full line.
  std::vector<text_entity> labels = entities_of_type<text_entity>("TEXT");
  zt_show_status::run();
  set_entity_string(labels[0].name, "Analysis Status = Failed 101%", 1);
  zt_show_status::run();
  EXPECT_EQ(label_texts()[0], "Analysis Status = Failed");
  EXPECT_EQ(label_texts()[1], "Analysis Status = Internal Error 134%");
  zt_show_status::run();
  EXPECT_EQ(label_texts()[0], "Analysis Status = Failed 101%");
}

class HandOver : public HostSession {};

// A top chord drawn (0,0)-(3000,0) in pieces and one drawn 900 long, with the batten restraint
// 1200, and a web: end codes, signed node numbers, restraint and drawn lengths, members at each
// node.
TEST_F(HandOver, MemberRowsOfTheDesignCodePath) {
  zt_analysis a;
  zt_pframe frame;
  a.pframe = &frame;
  a.top_chords.add(element(0, 0, 600, 0, 0, 0, 3000, 0));         // the first piece: RF
  a.top_chords.add(element(600, 0, 1200, 0, 0, 0, 3000, 0));      // an inner piece: FF
  a.top_chords.add(element(4000, 0, 4900, 0, 4000, 0, 4900, 0));  // a whole member: RR
  a.webs.add(element(600, 0, 600, 800, 600, 0, 600, 800));
  for (const member_group* g : {&a.top_chords, &a.webs}) ASSERT_TRUE(a.add_member_end_nodes(*g));
  a.combination_names = {"G"};
  a.size_load_tables();
  int counter = 0;
  a.add_member_rows(a.top_chords, counter, 1200, "TC");
  a.add_member_rows(a.webs, counter, 0, "WC");
  EXPECT_EQ(counter, 4);
  EXPECT_EQ(frame.end_codes, (std::vector<std::string>{"", "RF", "FF", "RR", "RR"}));
  EXPECT_EQ(frame.tags, (std::vector<std::string>{"", "TC", "TC", "TC", "WC"}));
  EXPECT_EQ(frame.member_records[1], "1 MT");
  const struct {
    double start, end, restraint, drawn;
  } rows[] = {{-1, 2, 1200, 3000}, {2, 3, 1200, 3000}, {-4, -5, 900, 900}, {-2, -6, 800, 800}};
  for (int m = 1; m <= 4; ++m) {
    const std::vector<double>& row = frame.member_rows[static_cast<std::size_t>(m)];
    EXPECT_EQ(row[1], rows[m - 1].start) << m;
    EXPECT_EQ(row[2], rows[m - 1].end) << m;
    EXPECT_EQ(row[7], rows[m - 1].restraint) << m;
    EXPECT_EQ(row[20], rows[m - 1].drawn) << m;
  }
  EXPECT_EQ(frame.member_rows[4][9], 800);
  EXPECT_EQ(frame.node_rows[2][12], 3);  // two chord pieces and the web meet at (600,0)
  EXPECT_EQ(frame.node_rows[1][12], 1);
}

// "-S" and "-N" share the strength combinations, "-D" and "-I" the second set; the Russian code
// has one name in both tables.
TEST_F(HandOver, DesignCodesChooseTheirCombinationSets) {
  EXPECT_EQ(combination_set_for("AS/NZS 4600:2005-S"), combination_set_for("AS/NZS 4600:2005-N"));
  EXPECT_EQ(combination_set_for("AS/NZS 4600:2005-D"), combination_set_for("AS/NZS 4600:2005-I"));
  EXPECT_NE(combination_set_for("AS/NZS 4600:2005-S"), combination_set_for("AS/NZS 4600:2005-D"));
  EXPECT_NE(combination_set_for("RUSSIA:2007"), nullptr);
  EXPECT_EQ(combination_set_for("RUSSIA:2005"), nullptr);
}

// An element end on no node of the list would be written as node 1000: the model is refused with
// a message instead.
TEST_F(HandOver, AnElementEndOnNoNodeIsRefused) {
  zt_analysis a;
  a.top_chords.add(element(0, 0, 600, 0, 0, 0, 600, 0));
  a.webs.add(element(0, 0, 0, 800, 0, 0, 0, 800));
  ASSERT_TRUE(a.add_member_end_nodes(a.webs));
  EXPECT_FALSE(a.model_is_complete());
  EXPECT_NE(h().transcript.text().find("An element end at 600,0 lies on no node of the truss"), std::string::npos)
      << h().transcript.text();
  ASSERT_TRUE(a.add_member_end_nodes(a.top_chords));
  EXPECT_TRUE(a.model_is_complete());
}
