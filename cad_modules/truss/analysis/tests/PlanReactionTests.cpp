// An analysed truss's reactions placed on its plan line by the lines that carry it: the supports
// found by their distances apart whatever else the line crosses, a girder carrying it, a support
// standing on nothing named.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/data_records.h"
#include "common/record_error.h"
#include "common/records/truss_reactions.h"
#include "common/tests/CommonTestSupport.h"
#include "common/tests/output_records.h"
#include "truss/analysis/plan_reactions.h"

namespace {

truss_support_reaction support(double at, double g) {
  truss_support_reaction r;
  r.at = at;
  r.loads = {g, g / 2, 0, 0, 0};
  return r;
}

std::vector<double> places(const plan_placement& p) {
  std::vector<double> out;
  for (const truss_support_reaction& r : p.reactions) out.push_back(r.at);
  return out;
}

}  // namespace

// A 6 m truss with 450 eaves (supports at 450 and 6450 of its model, 2.1 and 1.9 kN) and a common
// over a wing's opening (supports at 0, 2500 and 6000, the middle one a girder).
TEST(PlanReactionPlacement, SupportsStandOnTheirLinesWhateverElseTheLineCrosses) {
  const std::vector<truss_support_reaction> two = {support(450, 2.1), support(6450, 1.9)};
  const std::vector<truss_support_reaction> three = {support(0, 1.0), support(2500, 4.0), support(6000, 1.5)};
  const struct {
    const char* what;
    const std::vector<truss_support_reaction>& reactions;
    std::vector<double> crossings;
    std::vector<double> placed;  // in the truss's order
    std::vector<std::size_t> off_lines;
  } cases[] = {
      {"one line a wall", two, {0, 6000}, {0, 6000}, {}},
      {"face and centre coded", two, {0, 37.5, 5962.5, 6000}, {0, 6000}, {}},
      {"a roof line between", two, {0, 2900, 6000}, {0, 6000}, {}},
      {"on a girder", three, {0, 2500, 6000}, {0, 2500, 6000}, {}},
      {"on a girder, drawn turned", three, {0, 3500, 6000}, {6000, 3500, 0}, {}},
      {"the girder not crossed", three, {0, 6000}, {0, 2500, 6000}, {1}},
      {"a wall off by 40", two, {40, 6000}, {40, 6040}, {}},
      {"one wall only", two, {0}, {}, {}},
      {"no lines", two, {}, {}, {}},
  };
  for (const auto& c : cases) {
    const plan_placement p = place_reactions_on_crossings(c.reactions, c.crossings, 6000);
    EXPECT_EQ(places(p), c.placed) << c.what;
    EXPECT_EQ(p.off_lines, c.off_lines) << c.what;
    for (std::size_t k = 0; k < p.reactions.size(); ++k)
      EXPECT_EQ(p.reactions[k].loads, c.reactions[k].loads) << c.what << k;
  }
}

namespace {

void add_line(double x1, double y1, double x2, double y2,
              const std::vector<std::pair<const char*, const char*>>& apps) {
  sds_point a = {x1, y1, 0}, b = {x2, y2, 0};
  sds_resbuf* list = sds_buildlist(RTDXF0, "LINE", 10, a, 11, b, 0);
  ASSERT_EQ(sds_entmake(list), RTNORM);
  sds_relrb(list);
  for (const auto& [app, text] : apps) set_xdata_on_last_entity(app, text);
}

std::string kept_on(const char* label) {
  sds_resbuf* filter = sds_buildlist(RTDXF0, "LINE", -3, 1001, "zt_labeled", 0);
  sds_name ss;
  std::string text = "(none)";
  if (sds_ssget("X", nullptr, nullptr, filter, ss) == RTNORM) {
    long n = 0;
    sds_sslength(ss, &n);
    for (long i = 0; i < n; ++i) {
      sds_name e;
      std::string own;
      if (sds_ssname(ss, i, e) == RTNORM && get_xdata_text(e, own, 1000, "zt_labeled") && own == label)
        get_xdata_text(e, text, 1000, kTrussReactionsApp);
    }
    sds_ssfree(ss);
  }
  sds_relrb(filter);
  return text;
}

}  // namespace

using PlanReactions = HostSession;

// The hip house's walls coded on their outline and centre line (37.5 apart), a roof line across,
// a common standing on a girder line (which is no support line) and a jack on a truncated truss:
// every truss keeps its reactions at its own supports; the girder keeps its own on the walls
// under its ends.
TEST_F(PlanReactions, EveryTrussKeepsItsReactionsOnTheLinesThatCarryIt) {
  for (const double x : {0.0, 37.5, 5962.5, 6000.0}) add_line(x, -1000, x, 9000, {{"support_line", "1"}});
  // The wing's walls under the girder's ends.
  for (const double y : {7000.0, 9000.0}) add_line(-1000, y, 7000, y, {{"support_line", "1"}});
  add_line(3000, -1000, 3000, 9000, {{"roof_line", "1"}});
  add_line(0, 2000, 6000, 2000, {{"zt_ty", "STD"}, {"zt_labeled", "T3"}});
  add_line(0, 4000, 6000, 4000, {{"zt_ty", "STD"}, {"zt_labeled", "T3"}});
  add_line(2500, 7000, 2500, 9000, {{"zt_ty", "GIRDER"}, {"zt_girder", "1"}, {"zt_labeled", "GI1"}});
  add_line(2500, 8000, 6000, 8000, {{"zt_ty", "STD"}, {"zt_labeled", "C1"}});
  add_line(0, 8000, 2500, 8000, {{"zt_ty", "STD"}, {"zt_labeled", "C2"}});
  EXPECT_EQ(keep_reactions_on_plan_lines("T3", {support(450, 2.1), support(6450, 1.9)}), 2);
  EXPECT_EQ(kept_on("T3"), format_truss_reactions({support(0, 2.1), support(6000, 1.9)}));
  EXPECT_EQ(keep_reactions_on_plan_lines("C1", {support(300, 1.2), support(3800, 1.4)}), 1);
  EXPECT_EQ(kept_on("C1"), format_truss_reactions({support(0, 1.2), support(3500, 1.4)}));
  EXPECT_EQ(keep_reactions_on_plan_lines("GI1", {support(0, 8.74), support(2000, 8.74)}), 1);
  EXPECT_EQ(kept_on("GI1"), format_truss_reactions({support(0, 8.74), support(2000, 8.74)}));
  // A jack from the end wall to the truncated truss that carries it.
  add_line(-1000, 12000, 7000, 12000, {{"support_line", "1"}});
  add_line(0, 10000, 6000, 10000, {{"zt_ty", "TRUNC"}, {"zt_trunc", "1"}, {"zt_labeled", "T1"}});
  add_line(1000, 12000, 1000, 10000, {{"zt_ty", "JACK"}, {"zt_labeled", "J1"}});
  EXPECT_EQ(keep_reactions_on_plan_lines("J1", {support(100, 0.4), support(2100, 0.6)}), 1);
  EXPECT_EQ(kept_on("J1"), format_truss_reactions({support(0, 0.4), support(2000, 0.6)}));
  // A truss whose supports do not stand on its lines keeps none, one that no longer solves none
  // either, and an earlier run's record goes (an empty one left by an older build too): the walls'
  // reader takes the line as keeping none, so that the walls take its share of the roof, where it
  // refuses an empty record and the wall job is lost.
  sds_name c2 = {0, 0};
  {
    sds_resbuf* filter = sds_buildlist(RTDXF0, "LINE", -3, 1001, "zt_labeled", 0);
    sds_name ss;
    ASSERT_EQ(sds_ssget("X", nullptr, nullptr, filter, ss), RTNORM);
    sds_relrb(filter);
    long n = 0;
    sds_sslength(ss, &n);
    for (long i = 0; i < n; ++i) {
      sds_name e;
      std::string own;
      if (sds_ssname(ss, i, e) == RTNORM && get_xdata_text(e, own, 1000, "zt_labeled") && own == "C2")
        c2[0] = e[0], c2[1] = e[1];
    }
    sds_ssfree(ss);
  }
  const auto walls_read = [&c2] {
    const kept_record r = read_kept_record(c2, kTrussReactionsApp, "the truss line C2", record_need::optional);
    return r.present ? std::to_string(read_truss_reactions(r).size()) + " supports" : std::string("none");
  };
  for (const bool moved : {true, false}) {
    SCOPED_TRACE(moved ? "its supports off the walls" : "not solved");
    EXPECT_EQ(keep_reactions_on_plan_lines("C2", {support(0, 1.0), support(2500, 1.0)}), 1);
    EXPECT_EQ(kept_on("C2"), format_truss_reactions({support(0, 1.0), support(2500, 1.0)}));
    EXPECT_EQ(walls_read(), "2 supports");
    const std::vector<truss_support_reaction> now =
        moved ? std::vector<truss_support_reaction>{support(0, 1.0), support(1500, 1.0)}
              : std::vector<truss_support_reaction>{};
    EXPECT_EQ(keep_reactions_on_plan_lines("C2", now), 0);
    EXPECT_FALSE(has_xdata(c2, kTrussReactionsApp));
    EXPECT_EQ(walls_read(), "none");
  }
  set_xdata_text(c2, kTrussReactionsApp, "");
  EXPECT_THROW(walls_read(), record_error);
  EXPECT_EQ(keep_reactions_on_plan_lines("C2", {}), 0);
  EXPECT_EQ(walls_read(), "none");
}

namespace {

std::string standing_text(const loads_on_truss& on) {
  std::string text;
  for (const standing_load& s : on.loads)
    text += s.from + " " + std::to_string(static_cast<int>(std::lround(s.at))) + " " +
            std::to_string(static_cast<int>(std::lround(s.loads[0] * 1000))) + " " +
            std::to_string(static_cast<int>(std::lround(s.loads[1] * 1000))) + "; ";
  return text;
}

}  // namespace

// What stands on a truss, from the reactions the trusses resting on it keep on their plan lines:
// a jack on a truncated truss (its heel on the end wall is the wall's), at its place on the
// truncated truss's model (its supports at 450 and 6450, on the walls at 0 and 6000); a saddle's
// support between two trusses, on no line, shared between them by the lever rule; a jack crossing
// the truncated truss that keeps no reactions named, its load not known.
TEST_F(PlanReactions, TheTrussesStandingOnATrussAreItsLoadsAtTheirPlaces) {
  for (const double x : {0.0, 6000.0}) add_line(x, -1000, x, 13000, {{"support_line", "1"}});
  add_line(-1000, 12000, 7000, 12000, {{"support_line", "1"}});
  add_line(0, 10000, 6000, 10000, {{"zt_ty", "TRUNC"}, {"zt_trunc", "1"}, {"zt_labeled", "T1"}});
  add_line(1000, 12000, 1000, 10000,
           {{"zt_ty", "JACK"}, {"zt_labeled", "J1"}, {kTrussReactionsApp, "2 0 0.4 0.2 0 0 0 2000 0.6 0.3 0 0 0"}});
  add_line(2000, 12000, 2000, 9000, {{"zt_ty", "JACK"}, {"zt_labeled", "J2"}});
  const std::vector<double> supports = {450, 6450};
  const loads_on_truss t1 = loads_standing_on("T1", supports);
  EXPECT_EQ(standing_text(t1), "J1 1450 600 300; ");
  EXPECT_EQ(t1.unknown, std::vector<std::string>{"J2"});
  // The saddle over two commons at 3200 and 4400, its supports at 200 and 1400 on them and one at
  // 700 between them: 500 from the first, 700 from the second.
  add_line(0, 3200, 6000, 3200, {{"zt_ty", "STD"}, {"zt_labeled", "CA"}});
  add_line(0, 4400, 6000, 4400, {{"zt_ty", "STD"}, {"zt_labeled", "CB"}});
  add_line(2000, 3000, 2000, 5000,
           {{"zt_ty", "SADDLE"},
            {"zt_labeled", "S1"},
            {kTrussReactionsApp, "3 200 0.3 0 0 0 0 700 1.2 0.6 0 0 0 1400 0.3 0 0 0 0"}});
  EXPECT_EQ(standing_text(loads_standing_on("CA", {0, 6000})), "S1 2000 300 0; S1 2000 700 350; ");
  EXPECT_EQ(standing_text(loads_standing_on("CB", {0, 6000})), "S1 2000 500 250; S1 2000 300 0; ");
  // Nothing stands on a truss no line rests on.
  EXPECT_EQ(standing_text(loads_standing_on("J1", {0, 2000})), "");
  // The trusses whose designs take a truss's reactions, to be engineered again when they change.
  EXPECT_EQ(trusses_carrying("J1"), std::vector<std::string>{"T1"});
  EXPECT_EQ(trusses_carrying("S1"), (std::vector<std::string>{"CA", "CB"}));
  EXPECT_TRUE(trusses_carrying("T1").empty());
  // A jack laid along an internal wall's support line, over the commons' middle supports: those
  // stand on the wall, not on the jack (which would stand on them in turn, a cycle).
  add_line(3000, -1000, 3000, 6000, {{"support_line", "1"}});
  add_line(3000, 2000, 3000, 5000,
           {{"zt_ty", "JACK"}, {"zt_labeled", "J9"}, {kTrussReactionsApp, "2 1200 0.2 0.1 0 0 0 2400 0.2 0.1 0 0 0"}});
  add_line(0, 3200, 6000, 3200,
           {{"zt_ty", "STD"},
            {"zt_labeled", "CC"},
            {kTrussReactionsApp, "3 0 1 0.5 0 0 0 3000 2 1 0 0 0 6000 1 0.5 0 0 0"}});
  EXPECT_EQ(standing_text(loads_standing_on("J9", {0, 3000})), "");
}

// A record a plan line keeps twice is read as neither copy: reactions given twice are told as
// unreadable like a damaged record, and a truss line's label given twice is refused naming it.
TEST_F(PlanReactions, ARecordGivenTwiceIsNeitherCopy) {
  for (const double x : {0.0, 6000.0}) add_line(x, -1000, x, 13000, {{"support_line", "1"}});
  add_line(-1000, 12000, 7000, 12000, {{"support_line", "1"}});
  add_line(0, 10000, 6000, 10000, {{"zt_ty", "TRUNC"}, {"zt_labeled", "T1"}});
  add_line(1000, 12000, 1000, 10000, {{"zt_ty", "JACK"}, {"zt_labeled", "J1"}});
  sds_name jack;
  ASSERT_EQ(sds_entlast(jack), RTNORM);
  const std::string kept = "2 0 0.4 0.2 0 0 0 2000 0.6 0.3 0 0 0";
  set_xdata_texts(jack, kTrussReactionsApp, {kept});
  EXPECT_EQ(standing_text(loads_standing_on("T1", {450, 6450})), "J1 1450 600 300; ");
  set_xdata_texts(jack, kTrussReactionsApp, {"2 0 0.1 0.1 0 0 0 2000 0.1 0.1 0 0 0", kept});
  const loads_on_truss twice = loads_standing_on("T1", {450, 6450});
  EXPECT_EQ(standing_text(twice), "");
  EXPECT_EQ(twice.unreadable, std::vector<std::string>{"J1"});
  set_xdata_texts(jack, kTrussReactionsApp, {kept});
  set_xdata_texts(jack, "zt_labeled", {"J1", "J2"});
  try {
    loads_standing_on("T1", {450, 6450});
    ADD_FAILURE() << "a label given twice was read";
  } catch (const record_error& e) {
    EXPECT_NE(std::string(e.what()).find("the truss line (handle"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("the \"zt_labeled\" record is given twice"), std::string::npos) << e.what();
  }
}

// The builder's order: a truss on a girder before the girder, a jack crossing a truncated truss's
// flat top before that truss, and two jacks laid across each other (each standing on the other)
// after the rest, in the list's order. A truss merely crossing another's line (the common under
// the truncated truss) waits for nothing.
TEST_F(PlanReactions, EachTrussIsBuiltAfterTheTrussesStandingOnIt) {
  for (const double x : {0.0, 6000.0}) add_line(x, -1000, x, 13000, {{"support_line", "1"}});
  add_line(-1000, 12000, 7000, 12000, {{"support_line", "1"}});
  add_line(0, 6000, 6000, 6000, {{"zt_ty", "GIRDER"}, {"zt_girder", "1"}, {"zt_labeled", "GI1"}});
  add_line(0, 10000, 6000, 10000, {{"zt_ty", "TRUNC"}, {"zt_labeled", "T1"}});
  add_line(3000, 6000, 3000, 12000, {{"zt_ty", "STD"}, {"zt_labeled", "C1"}});
  add_line(1000, 12000, 1000, 9000, {{"zt_ty", "JACK"}, {"zt_labeled", "J1"}});
  add_line(500, 2000, 3000, 2000, {{"zt_ty", "JACK"}, {"zt_labeled", "JB"}});
  add_line(1000, 1000, 1000, 4000, {{"zt_ty", "JACK"}, {"zt_labeled", "JA"}});
  EXPECT_EQ(standing_order({"GI1", "T1", "C1", "J1", "JB", "JA"}), (std::vector<std::size_t>{2, 3, 0, 1, 4, 5}));
  // A label the plan does not hold stands on nothing.
  EXPECT_EQ(standing_order({"T1", "X9", "J1"}), (std::vector<std::size_t>{1, 2, 0}));
}

// The builder's check of what a truss was built with, from one reading of the plan: the loads
// standing on the label's line carrying the most, the first placed line's widths and every line's
// kept inputs, as the three texts give them apart, for a truncated truss with two lines (one not
// taken off), a jack on it and a saddle between two commons; and it moves when a truss standing on
// it keeps other reactions.
TEST_F(PlanReactions, TheSettleCheckIsTheThreeTextsOfTheTruss) {
  for (const double x : {0.0, 6000.0}) add_line(x, -1000, x, 13000, {{"support_line", "1"}});
  add_line(-1000, 12000, 7000, 12000, {{"support_line", "1"}});
  add_line(0, 10000, 6000, 10000, {{"zt_ty", "TRUNC"}, {"zt_labeled", "T1"}});
  add_line(0, 11000, 6000, 11000, {{"zt_labeled", "T1"}});
  add_line(1000, 12000, 1000, 10000,
           {{"zt_ty", "JACK"}, {"zt_labeled", "J1"}, {kTrussReactionsApp, "2 0 0.4 0.2 0 0 0 2000 0.6 0.3 0 0 0"}});
  add_line(3000, 12000, 3000, 9000,
           {{"zt_ty", "JACK"}, {"zt_labeled", "J2"}, {kTrussReactionsApp, "2 0 0.4 0.2 0 0 0 1000 0.9 0.4 0 0 0"}});
  add_line(0, 3200, 6000, 3200, {{"zt_ty", "STD"}, {"zt_labeled", "CA"}});
  add_line(0, 4400, 6000, 4400, {{"zt_ty", "STD"}, {"zt_labeled", "CA"}});
  add_line(2000, 3000, 2000, 5000,
           {{"zt_ty", "SADDLE"},
            {"zt_labeled", "S1"},
            {kTrussReactionsApp, "3 200 0.3 0 0 0 0 700 1.2 0.6 0 0 0 1400 0.3 0 0 0 0"}});
  const struct {
    const char* label;
    std::vector<double> supports;
  } cases[] = {{"T1", {450, 6450}},      {"CA", {0, 6000}}, {"J1", {0, 2000}},
               {"S1", {200, 700, 1400}}, {"X9", {0, 1}},    {"T1", {}}};
  // With a design line, that line's loads and roof; without one, the most loaded line's loads and
  // the first line's roof.
  const auto apart = [](const std::string& label, const std::vector<double>& supports, int line) {
    return standing_loads_text(loads_standing_on(label, supports, line).loads) +
           roof_widths_text(roof_widths_of(label, supports, line)) + kept_inputs_text(label, supports);
  };
  for (const auto& c : cases)
    for (const int line : {-1, 0, 1, 2}) {
      EXPECT_EQ(settle_inputs_text(c.label, c.supports, line), apart(c.label, c.supports, line))
          << c.label << " " << line;
      const truss_plan_session once;
      EXPECT_EQ(settle_inputs_text(c.label, c.supports, line), apart(c.label, c.supports, line))
          << c.label << " " << line;
    }
  // T1's line carrying the most (J2's end on the line not taken off) gives its loads; its kept
  // inputs are of the line taken off alone.
  const std::string t1 = settle_inputs_text("T1", {450, 6450}), ca = settle_inputs_text("CA", {0, 6000});
  EXPECT_EQ(t1.rfind("J2 ", 0), 0u) << t1;
  EXPECT_NE(t1.find("|J1 "), std::string::npos) << t1;
  sds_name saddle;
  ASSERT_EQ(sds_entlast(saddle), RTNORM);
  set_xdata_texts(saddle, kTrussReactionsApp, {"3 200 0.3 0 0 0 0 700 1.3 0.6 0 0 0 1400 0.3 0 0 0 0"});
  const truss_plan_session once;
  EXPECT_EQ(settle_inputs_text("T1", {450, 6450}), t1);
  EXPECT_NE(settle_inputs_text("CA", {0, 6000}), ca);
  EXPECT_EQ(settle_inputs_text("CA", {0, 6000}), apart("CA", {0, 6000}, -1));
}

// A builder session reads the plan's lines and labels once and the reactions kept on them each
// time: a line drawn during one is not seen until it ends, a truss keeping new reactions is.
TEST_F(PlanReactions, ABuilderSessionReadsThePlanLinesOnce) {
  for (const double x : {0.0, 6000.0}) add_line(x, -1000, x, 13000, {{"support_line", "1"}});
  add_line(-1000, 12000, 7000, 12000, {{"support_line", "1"}});
  add_line(0, 10000, 6000, 10000, {{"zt_ty", "TRUNC"}, {"zt_labeled", "T1"}});
  add_line(1000, 12000, 1000, 10000,
           {{"zt_ty", "JACK"}, {"zt_labeled", "J1"}, {kTrussReactionsApp, "2 0 0.4 0.2 0 0 0 2000 0.6 0.3 0 0 0"}});
  sds_name jack;
  ASSERT_EQ(sds_entlast(jack), RTNORM);
  const std::vector<double> supports = {450, 6450};
  {
    const truss_plan_session session;
    EXPECT_EQ(standing_text(loads_standing_on("T1", supports)), "J1 1450 600 300; ");
    set_xdata_texts(jack, kTrussReactionsApp, {"2 0 0.4 0.2 0 0 0 2000 0.8 0.4 0 0 0"});
    EXPECT_EQ(standing_text(loads_standing_on("T1", supports)), "J1 1450 800 400; ");
    add_line(2000, 12000, 2000, 10000,
             {{"zt_ty", "JACK"}, {"zt_labeled", "J2"}, {kTrussReactionsApp, "2 0 0.4 0.2 0 0 0 2000 0.5 0.2 0 0 0"}});
    {
      const truss_plan_session inner;
      EXPECT_EQ(standing_text(loads_standing_on("T1", supports)), "J1 1450 800 400; ");
    }
    EXPECT_EQ(standing_text(loads_standing_on("T1", supports)), "J1 1450 800 400; ");
  }
  EXPECT_EQ(standing_text(loads_standing_on("T1", supports)), "J1 1450 800 400; J2 2450 500 200; ");
}
