// The take-off records, labels and integrity check against an in-process host, on trusses drawn
// here. Worked by hand: tan 22.5 = 0.414214, so a toe of 115 runs back 277.63.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/data_records.h"
#include "common/drawing/owned_selection.h"
#include "common/host_sysvars.h"
#include "common/record_error.h"
#include "common/registry_key.h"
#include "common/tests/HelperTestSupport.h"
#include "common/tests/output_records.h"
#include "plan_test_support.h"
#include "truss/plan/takeoff_record.h"
#include "truss/plan/zt_integrity.h"
#include "truss/plan/zt_take_offs.h"
#include "truss/plan/zt_truss_label.h"
#include "truss/settings/job_records.h"

namespace {

using apps = std::vector<std::pair<std::string, std::string>>;

struct zt_label_text {
  sds_name name;
};

class Takeoff : public HostSession {
 public:
  void SetUp() override {
    HostSession::SetUp();
    set_sysvar_integer("lunits", 2);
    set_sysvar_integer("luprec", 0);
    set_sysvar_real("dimtxt", 250);
  }
  // A truss line with its span points (the line's ends unless given) and the records given after
  // the common ones (system, pitch 22.5, spacing 1200).
  void truss(double x1, double y1, double x2, double y2, const std::string& type, const apps& more = {},
             const double* span = nullptr) {
    sds_name e;
    draw(x1, y1, x2, y2, apps{{"zt_sy", "Generic"}, {"zt_ty", type}, {"zt_pi", "22.5"}, {"zt_sp", "1200"}}, e);
    for (const auto& [app, text] : more) set_xdata_text(e, app, text);
    sds_point a = {x1, y1, 0}, b = {x2, y2, 0};
    if (span) a[0] = span[0], a[1] = span[1], b[0] = span[2], b[1] = span[3];
    set_xdata_point(e, "tstart", a);
    set_xdata_point(e, "tend", b);
    set_.add(e);
  }
  void draw(double x1, double y1, double x2, double y2, const apps& list, sds_name e) {
    add_line(x1, y1, x2, y2, e);
    for (const auto& [app, text] : list) set_xdata_text(e, app, text);
  }
  void other(double x1, double y1, double x2, double y2, const apps& list) {
    sds_name e;
    draw(x1, y1, x2, y2, list, e);
  }
  void answers(const std::string& text) { script(text); }
  std::vector<takeoff_record> take_off() {
    zt_take_offs t;
    t.run_silent(set_.name());
    std::vector<takeoff_record> out;
    for (const std::string& text : t.records) {
      takeoff_record r;
      EXPECT_TRUE(takeoff_record::parse(text, r)) << text;
      EXPECT_EQ(r.text(), text);  // the parser reads back what the builder wrote
      out.push_back(r);
    }
    return out;
  }
  owned_selection set_;
};

std::string supports(const takeoff_record& r) {
  std::string s;
  for (const std::string& v : r.supports) s += (s.empty() ? "" : " ") + v;
  return "(" + s + ")";
}

}  // namespace

// The steps of one record, one drawing each: the type, sort letter, length, drop-offs and supports
// that come out.
TEST_F(Takeoff, RecordSteps) {
  const double half_span[] = {0, 0, 6000, 0};
  const struct {
    const char* name;
    std::function<void(Takeoff&)> draw;
    int lunits;
    std::vector<std::string> expected;  // letter type length drop-off1 drop-off2 supports, per record
  } cases[] = {
      {"brace has no record", [](Takeoff& t) { t.truss(0, 0, 6000, 0, "BRACE"); }, 2, {}},
      {"type outside the letter table",
       [](Takeoff& t) { t.truss(0, 0, 6000, 0, "HALFRADIAL"); },
       2,
       {"Z HALFRADIAL 6000 0 0 ()"}},
      {"standard line ending mid-span is a half",
       [&](Takeoff& t) { t.truss(0, 0, 3000, 0, "STD", {}, half_span); },
       2,
       {"D HALF 3000 0 0 ()"}},
      {"right-hand half is turned round",
       [&](Takeoff& t) { t.truss(3000, 0, 6000, 0, "STD", {}, half_span); },
       2,
       {"D RHHALF 3000 0 0 ()"}},
      // 6000 - 277.63 = 5722.37 gives 5722, less 277.63 again 5444; the saddle's supports split
      // 5444 into ceil(5444 / 1200) = 5 bays.
      {"saddle loses its toe run at both ends",
       [](Takeoff& t) {
         t.truss(0, 0, 6000, 0, "SADDLE", {{"zt_toe", "115"}});
       },
       2,
       {"C SADDLE 5444 278 278 (0 1089 2178 3266 4355 5444)"}},
      {"saddle with a height is a truncated saddle",
       [](Takeoff& t) {
         t.truss(0, 0, 6000, 0, "SADDLE", {{"zt_toe", "115"}, {"zt_hi", "600"}});
       },
       2,
       {"C TRUNCSADDLE 5444 278 278 (0 1089 2178 3266 4355 5444)"}},
      // 23.6 x 25.4 + 0.49 = 599.93; the truss is 6000 mm (236.22 in).
      {"eave in inches",
       [](Takeoff& t) {
         t.truss(0, 0, 6000 / 25.4, 0, "STD");
         t.other(0, 0, -23.6, 0, {{"zt_eave", "1"}});
       },
       4,
       {"A STD 6000 600 0 ()"}},
      {"girders at both ends and a support",
       [](Takeoff& t) {
         t.truss(0, 0, 6000, 0, "STD");
         t.other(0, -1000, 0, 1000, {{"zt_girder", "1"}});
         t.other(6000, -1000, 6000, 1000, {{"zt_girder", "1"}});
         t.other(3000, -1000, 3000, 1000, {{"support_line", "1"}});
       },
       2,
       {"A STD 6000 0 0 (0 3000 6000)"}},
      {"supports in order along the truss",
       [](Takeoff& t) {
         t.truss(0, 0, 13000, 0, "STD");
         t.other(0, -1000, 0, 1000, {{"zt_girder", "1"}});
         t.other(13000, -1000, 13000, 1000, {{"zt_girder", "1"}});
         t.other(12000, -1000, 12000, 1000, {{"support_line", "1"}});
         t.other(3000, -1000, 3000, 1000, {{"support_line", "1"}});
       },
       2,
       {"A STD 13000 0 0 (0 3000 12000 13000)"}},
  };
  for (const auto& c : cases) {
    clear_drawing();
    set_.release();
    set_sysvar_integer("lunits", c.lunits);
    c.draw(*this);
    std::vector<std::string> got;
    for (const takeoff_record& r : take_off())
      got.push_back(r.sort_letter + " " + r.type + " " + r.length + " " + r.drop_off1 + " " + r.drop_off2 + " " +
                    supports(r));
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

// The half truss is written back to the drawing: its type and far span point.
TEST_F(Takeoff, HalfTrussIsCorrectedInTheDrawing) {
  const double span[] = {0, 0, 6000, 0};
  truss(0, 0, 3000, 0, "STD", {}, span);
  take_off();
  sds_name e;
  ASSERT_TRUE(set_.at(0, e));
  std::string type;
  get_xdata_text(e, type, 1000, "zt_ty");
  sds_point tend;
  ASSERT_TRUE(get_xdata_point(e, tend, 1011, "tend"));
  EXPECT_EQ(type, "HALF");
  EXPECT_DOUBLE_EQ(tend[0], 3000);
}

// A truss without a system, spacing or loading of its own is not given the previous truss's.
TEST_F(Takeoff, EveryTrussStartsFromTheDefaults) {
  truss(0, 0, 6000, 0, "STD", {{"zt_wl", "W35N-SHEET"}, {"zt_prop", "P"}, {"zt_toe", "140"}});
  sds_name bare;
  draw(0, 1200, 6000, 1200, {{"zt_ty", "STD"}}, bare);
  set_.add(bare);
  const std::vector<takeoff_record> r = take_off();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].system, "Generic");
  EXPECT_EQ(r[0].loading, "W35N-SHEET");
  EXPECT_EQ(r[0].toe_height, "140");
  EXPECT_EQ(r[1].system, "");
  EXPECT_EQ(r[1].loading, "");
  EXPECT_EQ(r[1].spacing, "");
  EXPECT_EQ(r[1].toe_height, "115");
}

// The loading set of a truss's loading goes with the take-off once, as kept on the drawing; a
// damaged copy is refused naming the layer, the record and the field, never passed on with a load
// read as its leading digits or as 0.
TEST_F(Takeoff, TheLoadingSetIsTakenWholeOrRefused) {
  const std::string intact = "\"AS/NZS 4600:2005-N\" SHEET 0.25 0 0.1 0 0.05 2000 20 20 0.9 1";
  const struct {
    std::vector<std::string> texts;
    std::string refused;  // "" when it reads
  } cases[] = {
      {{intact}, ""},
      {{"\"AS/NZS 4600:2005-N\" SHEET 0.25 0 0,1 0 0.05 2000 20 20 0.9 1"},
       "field 4 (roof dead load, \"0,1\") that is no number"},
      {{"\"AS/NZS 4600:2005-N\" SHEET 0.25 0 0.1 0 nan 2000 20 20 0.9 1"},
       "field 6 (ceiling dead load, \"nan\") that is no number"},
      {{"\"AS/NZS 4600:2005-N\" SHEET 0.25 0 0.1 0 0.05 2OOO 20 20 0.9 1"},
       "field 7 (bottom chord restraints, \"2OOO\") that is no number"},
      {{"\"AS/NZS 4600:2005-N\" SHEET 0.25 0 0.1 0 0.05"}, "is cut short"},
      {{"\"AS/NZS 4600:2005-N\" SHEET 0.25 0 0.05 0 0.05 2000 20 20 0.9 1", intact}, "is given twice"},
  };
  truss(0, 0, 6000, 0, "STD", {{"zt_wl", "W35N-SHEET"}});
  truss(0, 1200, 6000, 1200, "STD", {{"zt_wl", "W35N-SHEET"}});
  sds_name layer;
  ASSERT_EQ(sds_tblobjname("LAYER", "0", layer), RTNORM);
  for (const auto& c : cases) {
    set_xdata_texts(layer, "zt_load_SHEET", c.texts);
    zt_take_offs t;
    std::string said;
    try {
      t.run_silent(set_.name());
    } catch (const record_error& e) {
      said = e.what();
    }
    if (c.refused.empty()) {
      EXPECT_EQ(said, "");
      EXPECT_EQ(t.loadings, std::vector<std::string>{intact});
      continue;
    }
    EXPECT_EQ(said.rfind("the drawing's layer \"0\": the \"zt_load_SHEET\" record ", 0), 0u) << said;
    EXPECT_NE(said.find(c.refused), std::string::npos) << c.refused << "\n" << said;
  }
}

// The plan take-off reads a truss line's numbers whole: a spacing, pitch, height, toe, ceiling or
// decrease that is no number (once its leading digits, a spacing "12OO" written on as the truss's
// 12 mm), or a spacing under 1 mm, is refused naming the plan line and its record; the intact
// line's record is the same with every record given.
TEST_F(Takeoff, ADamagedTrussLineNumberIsRefusedNamingIt) {
  const struct {
    const char *app, *text, *refused;
  } cases[] = {
      {"", "", ""},
      {"zt_sp", "12OO", "\"zt_sp\" record has a field 0 (its value, \"12OO\") that is no number"},
      {"zt_sp", "0.5", "\"zt_sp\" record has a field 0 (its value, \"0.5\") that is less than 1"},
      {"zt_pi", "22,5", "\"zt_pi\" record has a field 0 (its value, \"22,5\") that is no number"},
      {"zt_hi", "nan", "\"zt_hi\" record has a field 0 (its value, \"nan\") that is no number"},
      {"zt_toe", "1OO", "\"zt_toe\" record has a field 0 (its value, \"1OO\") that is no number"},
      {"zt_ceiling", "0 0", "\"zt_ceiling\" record (\"0 0\") is no number"},
      {"zt_decrease", "3OO 0 0", "\"zt_decrease\" record has a field 0 (decrease, \"3OO\") that is no number"},
  };
  std::string intact;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.app);
    // Each case on a truss line of its own: the one before is erased.
    sds_name before;
    if (set_.at(0, before)) sds_entdel(before);
    set_.release();
    apps more = {{"zt_labeled", "T1"}, {"zt_toe", "100"}, {"zt_hi", "0"}, {"zt_ceiling", "0"}};
    for (auto& [app, text] : more)
      if (app == c.app) text = c.text;
    if (std::string(c.app) == "zt_decrease") more.push_back({c.app, c.text});
    truss(0, 0, 6000, 0, "STD", more);
    if (std::string(c.app) == "zt_sp" || std::string(c.app) == "zt_pi") {
      sds_name e;
      set_.at(0, e);
      set_xdata_text(e, c.app, c.text);
    }
    zt_take_offs t;
    std::string said;
    try {
      t.run_silent(set_.name());
    } catch (const record_error& e) {
      said = e.what();
    }
    if (!*c.refused) {
      EXPECT_EQ(said, "");
      ASSERT_EQ(t.records.size(), 1u);
      takeoff_record r;
      ASSERT_TRUE(takeoff_record::parse(t.records[0], r));
      EXPECT_EQ(r.spacing, "1200");
      EXPECT_EQ(r.pitch_code, "22500");
      continue;
    }
    EXPECT_EQ(said.rfind("the plan line (handle ", 0), 0u) << said;
    EXPECT_NE(said.find(c.refused), std::string::npos) << said;
  }
}

// A girder's label with the trusses bearing on its right (near) side, measured from 60 inside its
// start plus 50; the left side has none, so the far list stays empty. (The silent take-off names
// the girder by its handle.)
TEST_F(Takeoff, TrussesBearingOnAGirder) {
  truss(0, 0, 6000, 0, "GIRDER", {{"zt_girder", "1"}, {"zt_labeled", "G1"}});
  truss(1060, 0, 1060, -5000, "STD", {{"zt_std", "1"}, {"zt_labeled", "T4"}});
  truss(2260, 0, 2260, -5000, "STD", {{"zt_std", "1"}, {"zt_labeled", "T5"}});
  zt_take_offs t;
  t.run_silent(set_.name());
  ASSERT_EQ(t.near_supports.size(), 1u);
  const std::string& entry = t.near_supports[0];
  EXPECT_EQ(entry.substr(entry.find(' ')), " T4-1050 T5-2250 ");
  EXPECT_TRUE(t.far_supports.empty());
  // The bearing trusses rest on the girder at their start.
  takeoff_record r;
  ASSERT_TRUE(takeoff_record::parse(t.records[1], r));
  EXPECT_EQ(r.girder1, "1");
  EXPECT_EQ(supports(r), "(0)");
}

// Over-length trusses against field 35 of their property record; the bracing warning without any
// brace. The switches of the system's "IC_WARN" line are read in the host tests.
TEST_F(Takeoff, IntegrityCheck) {
  std::string record;
  for (int k = 0; k < 35; ++k) record += "0 ";
  const struct {
    const char* name;
    std::vector<double> lengths;
    bool brace;
    int over;
    std::string message;
  } cases[] = {
      {"three over, no brace",
       {6001, 7000, 9000},
       false,
       3,
       "\nNo Roof Bracing Found...Is It Required...\nFound a Total of 3Truss(s) Over Maximum Length..."},
      {"exactly the length", {6000}, true, 0, ""},
  };
  for (const auto& c : cases) {
    clear_drawing();
    double y = 0;
    for (double length : c.lengths) {
      y += 1000;
      other(0, y, length, y, {{"zt_prop", record + "6000"}});
    }
    if (c.brace) other(0, -500, 100, -500, {{"zt_brace", "1"}});
    zt_integrity check;
    check.run();
    EXPECT_EQ(check.over_length, c.over) << c.name;
    EXPECT_EQ(check.message, c.message) << c.name;
  }
}

namespace {

// The labels of the set's trusses, in drawing order, after c:tl with the script's answers and the
// prefix record's two flags.
std::vector<std::string> labels_after(Takeoff& t, const std::string& answers, const char* flags) {
  write_setting(
      "zelttruss", "truss prefix",
      std::string(zelttruss::kDefaultPrefixes).substr(0, std::string(zelttruss::kDefaultPrefixes).size() - 3) + flags);
  t.answers(answers);
  zt_truss_label().run();
  std::vector<std::string> out;
  sds_name e;
  for (long i = 0; t.set_.at(i, e); ++i) {
    std::string label;
    get_xdata_text(e, label, 1000, "zt_labeled");
    out.push_back(label);
  }
  return out;
}

}  // namespace

// Trusses are numbered from the top left; identical ones share a label unless "No Common
// Collection" (the second flag) is on; "Continuous Numbering" (the first) runs the numbers on into
// the next type. Drawn bottom row last, listed in drawing order.
TEST_F(Takeoff, Labels) {
  const struct {
    const char* name;
    std::function<void(Takeoff&)> draw;
    const char* answers;
    const char* flags;
    std::vector<std::string> labels;
  } cases[] = {
      {"identical trusses share a label",
       [](Takeoff& t) {
         for (double y : {0, 1200, 2400}) t.truss(0, y, 6000, y, "STD");
         t.truss(0, -1200, 7000, -1200, "STD");
       },
       "\n",
       "0 0",
       {"N1", "N1", "N1", "N2"}},
      {"no common collection",
       [](Takeoff& t) {
         for (double y : {0, 1200, 2400}) t.truss(0, y, 6000, y, "STD");
         t.truss(0, -1200, 7000, -1200, "STD");
       },
       "\n",
       "0 1",
       {"N3", "N2", "N1", "N4"}},
      {"girder after three standards starts again",
       [](Takeoff& t) {
         for (double y : {2400, 1200, 0}) t.truss(0, y, 6000 + y, y, "STD");
         t.truss(0, -1200, 6000, -1200, "GIRDER", {{"zt_girder", "1"}});
       },
       "\n",
       "0 0",
       {"N1", "N2", "N3", "GI1"}},
      {"continuous numbering",
       [](Takeoff& t) {
         for (double y : {2400, 1200, 0}) t.truss(0, y, 6000 + y, y, "STD");
         t.truss(0, -1200, 6000, -1200, "GIRDER", {{"zt_girder", "1"}});
       },
       "\n",
       "1 0",
       {"N1", "N2", "N3", "GI4"}},
      {"right-hand halves number with the halves",
       [](Takeoff& t) {
         t.truss(0, 1200, 3000, 1200, "HALF");
         t.truss(0, 0, 3100, 0, "RHHALF");
       },
       "\n",
       "0 0",
       {"HN1", "HN2"}},
      {"attached saddle",
       [](Takeoff& t) {
         t.truss(0, 1200, 3000, 1200, "SADDLE");
         t.truss(0, 0, 3100, 0, "SADDLE", {{"zt_attached_saddle", "1"}});
       },
       "\n",
       "0 0",
       {"S1", "S2AS"}},
      {"individual labels from 5",
       [](Takeoff& t) {
         t.truss(0, 1200, 6000, 1200, "STD");
         t.truss(0, 0, 6000, 0, "GIRDER", {{"zt_girder", "1"}});
       },
       "ALL\n\n5\n",
       "0 0",
       {"N5", "GI5"}},
  };
  for (const auto& c : cases) {
    clear_drawing();
    set_.release();
    c.draw(*this);
    EXPECT_EQ(labels_after(*this, c.answers, c.flags), c.labels) << c.name;
  }
}

// A second run deletes the old label texts and writes new ones: one text per truss, the same
// labels, since the key leaves the old label out.
TEST_F(Takeoff, RelabellingRenumbers) {
  for (double y : {0, 1200}) truss(0, y, 6000, y, "STD");
  truss(0, -1200, 7000, -1200, "STD");
  const std::vector<std::string> first = labels_after(*this, "\n", "0 0");
  EXPECT_EQ(labels_after(*this, "\n", "0 0"), first);
  EXPECT_EQ(entities_of_type<zt_label_text>("TEXT").size(), 3u);
}
