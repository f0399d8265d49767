// The one rule by which a command reads what another kept on the drawing, on entities made in the
// in-process host: each damage refused naming the entity, the record and the field, an absent
// optional record read as absent, and the loading set's own check.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/data_records.h"
#include "common/record_error.h"
#include "common/records/job_data.h"
#include "common/records/kept_records.h"
#include "common/records/truss_reactions.h"
#include "common/tests/CommonTestSupport.h"
#include "host/sds.h"

namespace {

class KeptRecords : public HostSession {
 protected:
  // A line carrying the given extended data of "zt_test": a list of (group code, text or number).
  void line_with(const std::vector<std::pair<int, std::string>>& groups) {
    sds_point a = {0, 0, 0}, b = {1000, 0, 0};
    resbuf_owner line(sds_buildlist(RTDXF0, "LINE", 10, a, 11, b, 0), sds_relrb);
    ASSERT_EQ(sds_entmake(line.get()), RTNORM);
    sds_entlast(ent_);
    if (groups.empty()) return;
    sds_regapp("zt_test");
    resbuf_owner list(sds_entget(ent_), sds_relrb);
    sds_resbuf* tail = list.get();
    while (tail->rbnext) tail = tail->rbnext;
    tail->rbnext = sds_buildlist(-3, 1001, "zt_test", 0);
    while (tail->rbnext) tail = tail->rbnext;
    for (const auto& [code, value] : groups) {
      tail->rbnext = code == 1040 ? sds_buildlist(1040, std::stod(value), 0) : sds_buildlist(code, value.c_str(), 0);
      tail = tail->rbnext;
    }
    ASSERT_EQ(sds_entmod(list.get()), RTNORM);
  }
  // The refusal the reading gives, or "" when it reads.
  template <class Read>
  std::string refusal(Read read) {
    try {
      read();
    } catch (const record_error& e) {
      return e.what();
    }
    return {};
  }
  sds_name ent_ = {0, 0};
};

TEST_F(KeptRecords, EveryDamageIsRefusedNamingTheEntityRecordAndField) {
  const struct {
    std::vector<std::pair<int, std::string>> groups;
    std::string refused;  // "" when it reads
  } cases[] = {
      {{{1000, "2.5 X 1e3"}}, ""},
      {{{1000, "2.5 X 1,5"}}, "the line: the \"zt_test\" record has a field 2 (third, \"1,5\") that is no number"},
      {{{1000, "2.5 X nan"}}, "(third, \"nan\") that is no number"},
      {{{1000, "2.5 X 9OO"}}, "(third, \"9OO\") that is no number"},
      {{{1000, "2.5 X 1.66kN"}}, "(third, \"1.66kN\") that is no number"},
      {{{1000, "2.5 X inf"}}, "(third, \"inf\") that is no number"},
      {{{1000, "2.5 X 1e999"}}, "(third, \"1e999\") that is too large"},
      {{{1000, "2.5 X"}}, "the line: the \"zt_test\" record is cut short: its field 2 (third) is missing"},
      {{{1000, "2.5 X 1"}, {1000, "2.5 X 2"}}, "the line: the \"zt_test\" record is given twice"},
      {{{1000, "  "}}, "the line: the \"zt_test\" record is empty"},
      {{}, "the line: the \"zt_test\" record is missing"},
  };
  for (const auto& c : cases) {
    line_with(c.groups);
    const std::string said = refusal([&] {
      const kept_record r = read_kept_record(ent_, "zt_test", "the line");
      r.number(0, "first");
      r.number(2, "third");
    });
    if (c.refused.empty())
      EXPECT_EQ(said, "") << c.groups.front().second;
    else
      EXPECT_NE(said.find(c.refused), std::string::npos) << said;
  }
  // An optional record absent is absent; present, it is read by the same rule.
  line_with({});
  EXPECT_FALSE(read_kept_record(ent_, "zt_test", "the line", record_need::optional).present);
  line_with({{1000, "1"}, {1000, "2"}});
  EXPECT_NE(refusal([&] { read_kept_record(ent_, "zt_test", "the line", record_need::optional); }), "");
}

TEST_F(KeptRecords, ANumberIsKeptAsARealOrAsANumberTextOnce) {
  const struct {
    std::vector<std::pair<int, std::string>> groups;
    double value;
    std::string refused;
  } cases[] = {
      {{{1040, "900"}}, 900, ""},
      {{{1000, "900"}}, 900, ""},
      {{{1000, "9OO"}}, 0, "the \"zt_test\" record has a field 0 (its value, \"9OO\") that is no number"},
      {{{1000, "900 mm"}}, 0, "the \"zt_test\" record (\"900 mm\") is no number"},
      {{{1040, "900"}, {1000, "600"}}, 0, "is given twice"},
      {{{1040, "0"}}, 0, "(0) is less than 1"},
      {{}, 0, "is missing"},
  };
  for (const auto& c : cases) {
    line_with(c.groups);
    double v = -1;
    const std::string said = refusal([&] {
      v = read_kept_number(ent_, "zt_test", "the line", record_need::required, {1, 1e5});
    });
    if (c.refused.empty()) {
      EXPECT_EQ(said, "");
      EXPECT_EQ(v, c.value);
    } else {
      EXPECT_NE(said.find(c.refused), std::string::npos) << said;
    }
  }
  line_with({});
  bool present = true;
  EXPECT_EQ(read_kept_number(ent_, "zt_test", "the line", record_need::optional, {}, &present, 7), 7);
  EXPECT_FALSE(present);
}

// A truss line's reactions: the count of its supports, then as many supports of six signed
// numbers and each load case's total of them; a damaged one named by its support, a record cut on
// a whole support by its count, a sign flipped or a number damaged by the total it breaks. A record
// kept before the totals were is read as it was written, its G and Q at least 0.
TEST_F(KeptRecords, TrussReactionsAreTheirCountOfSupportsOfSixNumbersAndTheirTotals) {
  const struct {
    const char* text;
    std::string refused;
  } cases[] = {
      {"2 0 1.66 0.5 0 0 0 3000 2 1 0 0 0 3.66 1.5 0 0 0", ""},
      {"2 0 1,66 0.5 0 0 0 3000 2 1 0 0 0 3.66 1.5 0 0 0", "at support 1: G (\"1,66\") is no number"},
      {"2 0 1.66 0.5 0 0 0 3000 2 1 0 nan 0 3.66 1.5 0 0 0", "at support 2: Wd (\"nan\") is no number"},
      {"2 0 1.66 0.5 0 0 0 3000 2 1 0 0 0 3.66 1.5 0 x 0", "in its totals: Wd (\"x\") is no number"},
      {"2 0 1.66 0.5 0 0 0 3000", "is cut or holds a number too many: 7 numbers for its 2 supports"},
      {"2 0 1.66 0.5 0 0 0", "is cut or holds a number too many: 6 numbers for its 2 supports"},
      {"2 0 1.66 0.5 0 0 0 3000 2 1 0 0 0 3.66 1.5 0 0", "is cut or holds a number too many: 16 numbers"},
      // A truss continuous over its supports may pull up on one.
      {"2 0 -1.66 0.5 0 0 0 3000 2 -1 0 0 0 0.34 -0.5 0 0 0", ""},
      // A sign flipped, a digit damaged: the supports no longer sum to the total.
      {"2 0 -1.66 0.5 0 0 0 3000 2 1 0 0 0 3.66 1.5 0 0 0",
       "does not add up: its supports' G sum to 0.3400 kN, its total is 3.6600 kN"},
      {"2 0 1.66 0.5 0 0 0 3000 2 1 0.7 0 0 3.66 1.5 0 0 0",
       "does not add up: its supports' Wu sum to 0.7000 kN, its total is 0.0000 kN"},
      {"2 0,1.66,0.5,0,0,0 3000 2 1 0 0 0 3.66 1.5 0 0 0",
       "at support 1: its place (\"0,1.66,0.5,0,0,0\") is no number"},
      // A record without its count (an earlier analysis's): its first number is no count.
      {"0 1.66 0.5 0 0 0 3000 2 1 0 0 0", "holds no count of its supports (\"0\" where"},
      {"2.5 0 1.66 0.5 0 0 0 3000 2 1 0 0 0", "holds no count of its supports (\"2.5\" where"},
      // Kept before the totals: read as it was written, pressing down.
      {"2 0 1.66 0.5 0 0 0 3000 2 1 0 0 0", ""},
      {"2 0 -1.66 0.5 0 0 0 3000 2 1 0 0 0", "at support 1: G (\"-1.66\") is less than 0"},
  };
  for (const auto& c : cases) {
    const std::string said = refusal([&] {
      const std::vector<truss_support_reaction> r = read_truss_reactions(kept_record_of(c.text, "zt_reactions", "T7"));
      EXPECT_EQ(r.size(), 2u);
      EXPECT_EQ(r[1].loads[0], 2);
    });
    if (c.refused.empty())
      EXPECT_EQ(said, "") << c.text;
    else
      EXPECT_NE(said.find("T7: the \"zt_reactions\" record " + c.refused), std::string::npos) << said;
  }
  // What the analysis writes it reads back: signed supports and their totals, to the rounding.
  const std::vector<truss_support_reaction> kept = {{0, {2.38849, -0.00004, 1.5, 0, 0}},
                                                    {2400, {-0.81049, 0.33333, -0.2, 0, 0}},
                                                    {4800, {0.11111, 0.33333, 0.1, 0, 0}}};
  const std::string text = format_truss_reactions(kept);
  EXPECT_EQ(text,
            "3 0.000 2.3885 -0.0000 1.5000 0.0000 0.0000 2400.000 -0.8105 0.3333 -0.2000 0.0000 0.0000 4800.000 0.1111 "
            "0.3333 0.1000 0.0000 0.0000 1.6891 0.6666 1.4000 0.0000 0.0000");
  const std::vector<truss_support_reaction> back = read_truss_reactions(kept_record_of(text, "zt_reactions", "T7"));
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[1].loads[0], -0.8105);
}

// A loading set holds its code, its name and fields 2 to 10 (an older record ends there, and an
// end word is no field of it); every one of fields 2 to 20 it holds is a number.
TEST_F(KeptRecords, ALoadingSetIsCheckedAsTheWallsAndTheAnalysisReadIt) {
  const std::string full = "\"AS/NZS 4600:2005-N\" SHEET 0.25 0 0.1 0 0.1 2000 20 20 0.9 1 0 1 1 0 0 1 1 0.3 1";
  const struct {
    std::string text;
    std::string refused;
  } cases[] = {
      {full, ""},
      {"\"AS/NZS 4600:2005-N\" SHEET 0.25 0 0.1 0 0.1 2000 20 20 0.9", ""},
      {"\"AS/NZS 4600:1996\" TEST 0.25 0 1.0 0 0 2000 10 20 0.9 1.0 0 0.2 EOL", ""},
      {"\"AS/NZS 4600:2005-N\" SHEET 0.25 0 0,1 0 0.1 2000 20 20 0.9 1", "field 4 (roof dead load, \"0,1\")"},
      {"\"AS/NZS 4600:2005-N\" SHEET 0.25 0 0.1 0 nan 2000 20 20 0.9 1", "field 6 (ceiling dead load, \"nan\")"},
      {"\"AS/NZS 4600:2005-N\" SHEET 0.25 0 0.1 0", "is cut short: it has 6 fields; it needs 11"},
      {"\"AS/NZS 4600:2005-N\" SHEET 0.25 0 0.1 0 EOL", "is cut short: it has 7 fields; it needs 12"},
      {full.substr(0, full.size() - 6) + " x 1", "field 19 (earthquake acceleration, \"x\")"},
  };
  for (const auto& c : cases) {
    const std::string said = refusal([&] { check_loading_set(kept_record_of(c.text, "zt_load_SHEET", "the job")); });
    if (c.refused.empty())
      EXPECT_EQ(said, "") << c.text;
    else
      EXPECT_NE(said.find(c.refused), std::string::npos) << c.text << "\n" << said;
  }
}

// A point kept twice under one application is refused wherever it is read; a truss line's end kept
// under both its old and its new application reads the new one.
TEST_F(KeptRecords, APointGivenTwiceUnderOneApplicationIsRefused) {
  line_with({});
  const auto add_points = [&](const char* app, std::vector<double> xs) {
    sds_regapp(app);
    resbuf_owner list(sds_entget(ent_), sds_relrb);
    sds_resbuf* tail = list.get();
    while (tail->rbnext) tail = tail->rbnext;
    tail->rbnext = sds_buildlist(-3, 1001, app, 0);
    while (tail->rbnext) tail = tail->rbnext;
    for (double x : xs) {
      sds_point p = {x, 2, 0};
      tail->rbnext = sds_buildlist(1011, p, 0);
      tail = tail->rbnext;
    }
    ASSERT_EQ(sds_entmod(list.get()), RTNORM);
  };
  add_points("zt_p1", {100});
  add_points("tstart", {250});
  sds_point p = {0, 0, 0};
  ASSERT_TRUE(get_xdata_point(ent_, p, 1011, "zt_p1"));
  EXPECT_EQ(p[0], 250);
  add_points("corner_a", {10, 20});
  const std::string said = refusal([&] { get_xdata_point(ent_, p, 1011, "corner_a"); });
  EXPECT_NE(said.find(": the \"corner_a\" point is given twice"), std::string::npos) << said;
  EXPECT_FALSE(get_xdata_point(ent_, p, 1011, "corner_b"));
}

// A field added to a record later is absent in an older record, and read by the rule when there;
// a field every version holds is refused when the record is cut before it.
TEST_F(KeptRecords, AFieldAddedLaterIsAbsentOnlyWhenTheRecordEndsBeforeIt) {
  const kept_record older = kept_record_of("C7510 1.0", "zt_test", "the file \"a.wal\" line 3");
  EXPECT_EQ(older.trailing_field(2), "");
  EXPECT_EQ(older.trailing_number(2, "mass", 4.5), 4.5);
  EXPECT_NE(refusal([&] { older.field(2, "mass"); }).find("its field 2 (mass) is missing"), std::string::npos);
  const kept_record newer = kept_record_of("C7510 1.0 1,46", "zt_test", "the file \"a.wal\" line 3");
  EXPECT_EQ(newer.trailing_field(2), "1,46");
  const std::string said = refusal([&] { newer.trailing_number(2, "mass", 4.5); });
  EXPECT_NE(
      said.find("the file \"a.wal\" line 3: the \"zt_test\" record has a field 2 (mass, \"1,46\") that is no number"),
      std::string::npos)
      << said;
  EXPECT_EQ(kept_record_of("C7510 1.0 1.46", "zt_test", "x").trailing_number(2, "mass", 4.5), 1.46);
}

// The job's truss settings name the system and the loading: one cut before the loading, or given
// twice on the drawing, is refused naming it, whichever of drawing and registry stands.
TEST_F(KeptRecords, TheJobsTrussSettingsAreReadWhole) {
  sds_name layer;
  ASSERT_EQ(sds_tblobjname("LAYER", "0", layer), RTNORM);
  set_xdata_text(layer, "zt_main", "TRUSS_SET Mine 0 0 0 0 W35N-TILE");
  EXPECT_EQ(get_truss_load_set_name(), "TILE");
  set_xdata_text(layer, "zt_main", "TRUSS_SET Mine 1500");
  EXPECT_NE(refusal([] {
              get_truss_load_set_name();
            }).find("the drawing's layer \"0\": the \"zt_main\" record is cut short: it has 3 fields; it needs 7"),
            std::string::npos);
  set_xdata_texts(layer, "zt_main", {"TRUSS_SET Mine 0 0 0 0 W35N-TILE", "TRUSS_SET Mine 0 0 0 0 W35N-SHEET"});
  EXPECT_NE(refusal([] { get_truss_load_set_name(); }).find("\"zt_main\" record is given twice"), std::string::npos);
}

}  // namespace
