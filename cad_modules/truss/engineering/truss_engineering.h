// The engineering of a generated truss: its members cut into elements where they meet each other
// and the supports, the element ends merged into analysis nodes, the section properties of every
// element's section (VdProp of the section calculator), the load cases of the design code with
// their factors and names, the plane-frame analysis with the member and joint checks, and the
// engineering status the greatest utilisation gives.
//
// The engineer record of a truss keeps its status as a code letter and the percentage ("P 57"):
// "P" passed, "F" failed, "W" suspect (a utilisation below 2 %), "E" a calculation error (a frame
// that cannot be solved, results that are not finite), and the letters set before any analysis,
// "N" non-structural and "S" support failure, whose trusses are not analysed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/records/truss_reactions.h"
#include "truss/analysis/plan_reactions.h"
#include "truss/engineering/truss_pframe.h"
#include "truss/model/truss_globals.h"

class truss_engineering {
 public:
  // Prepares and analyses truss `index` of the record's lists as the generators left it in the
  // record. A load record of fewer than 16 fields, a member text of fewer than 18, a section
  // property answer of fewer than 7 or an index outside the lists throw record_error.
  void prepare_analysis(truss_globals& t, int index);
  // What the recheck runs on a truss read back from the drawing: the same; answers 1.
  int analyse_truss(truss_globals& t, int index);

  // The status word of a greatest utilisation (%), and the engineer record of a status word.
  static std::string status_word(double utilisation);
  // The status of an analysed frame: its strength ratio, or the deflection or joint ratio that
  // fails it, or "Calculation Error".
  static std::string status_of(const truss_pframe& frame);
  static std::string engineer_record_of(const std::string& status);
  // What sets an analysed truss's status percentage, as the reports print it: "Member 23 (Top
  // Chord), Load Case 8 (1.2G + 1.5P): Bending and Compression 35%", or the member and case of a
  // deflection, or the node of a joint, that fails the truss beyond it; empty without results.
  static std::string governing_check(const truss_globals& t);
  // The cases' names and factors of the design code's combination set (by its first two letters).
  struct combination_set {
    const char *gravity, *snow, *wind_down, *wind_up, *point;
    double g_gravity, q_gravity, g_snow, q_snow, s_snow, g_down, w_down, g_up, w_up, g_point, p_point;
    bool has_wind_down(const std::string& design_code) const;
    int down_rule;  // 0: when the code ends in "N", 1: never, 2: always
  };
  static const combination_set& combinations_for(const std::string& design_code);
  // After prepare_analysis, each support's unfactored reactions (kN; G, Q, Wd and S down, Wu the
  // uplift) at its place from the truss's leftmost node (mm), in the order of its nodes; none
  // when the truss was not analysed or its frame could not be solved. G is the dead case's (the
  // members' weight in it), Q the live case's, Wu the normal wind's over its factor, Wd and S
  // their cases' less the factored G (and Q) over their factors; a case the code has not is 0.
  // With `roof`, the truss on two supports as if its chords carried the roof and ceiling of those
  // widths in place of `widths`: the change in its spread loads taken to its supports by statics.
  std::vector<truss_support_reaction> support_reactions(const truss_globals& t,
                                                        const roof_widths* roof = nullptr) const;

  // The loads placed on the truss (its point_loads) that the last prepare_analysis found on none
  // of its chords, each as "<dead live wind snow> at x,y" in truss coordinates: they were not
  // analysed, and the truss cannot be taken to carry them.
  std::vector<std::string> unplaced_point_loads;

  // What stands on the truss, asked by each prepare_analysis with the places of the truss's
  // supports from its leftmost node (mm): the reactions the trusses resting on it keep, at their
  // places on the same measure. Each loads the top of the truss there (the bottom chord of a
  // girder, which the trusses it carries hang from) in every case by its G, Q, Wu, Wd and S; a
  // girder's chord then takes no strip of the roof it carries, and a horizontal chord that
  // trusses stand on none of the roof (they carry it), so that nothing is counted twice.
  std::function<std::vector<standing_load>(const std::vector<double>&)> standing_loads_of;
  // The label of the truss the last prepare_analysis built (its take-off record's), which the two
  // questions are about.
  std::string building_label;
  // The widths of roof and ceiling its own chords carry along it, asked as the standing loads are
  // (`roof_widths_of` of analysis/plan_reactions): each chord element takes its roof's loads
  // over the width there, not its spacing, so that the trusses of a plan carry its roof once.
  // Without it, or where the plan gives none, the spacing.
  std::function<roof_widths(const std::vector<double>&)> roof_widths_of;
  // A label is one design for every plan line it is used on: asked, as the two above are, for the
  // lines whose loads differ (`design_lines_of` of analysis/plan_reactions), the truss is analysed
  // on each in turn, `design_line` telling the two above which to answer for, and keeps the
  // analysis of the line it fares worst on (a load it cannot place, then a frame not solved, then
  // the greatest ratio; the first line of those as bad), so that it passes only where it passes
  // on all of them. Without it the two are asked once, `design_line` -1.
  std::function<std::vector<int>(const std::vector<double>&)> design_lines_of;
  int design_line = -1;
  roof_widths widths;
  // What the last prepare_analysis carried of it, and the places of its supports it asked with.
  std::vector<standing_load> standing_loads;
  std::vector<double> support_places;

  truss_pframe pframe;
  // The section of the last section-property request and its answer, kept across trusses.
  std::string props_key, props;
  int base_case_count = 0, point_load_case_count = 0;
  bool solved = false;  // the last prepare_analysis solved its frame

 private:
  void analyse_on_line(truss_globals& t, int index);
  // How badly the last analysis fared, worst greatest: a load it could not place, a frame it
  // could not solve, then its greatest ratio.
  double severity() const;
  void split_members(truss_globals& t) const;
  void split_at_supports(truss_globals& t) const;
  void split_at_point_loads(truss_globals& t);
  void split_at_standing_loads(truss_globals& t);
  double chord_width(const truss_globals& t, const roof_widths& w, int element, int group, double spacing) const;
  // Each chord element's spread load (N/mm, global x and y) in each case, `each(case, element, wx,
  // wy)`, with the roof and ceiling of widths `w`.
  void spread_loads(const truss_globals& t, const roof_widths& w,
                    const std::function<void(int, int, double, double)>& each) const;
  // What the supports carry more (kN, down positive, by case and node) with the roof of widths `w`
  // than with `widths`, for a truss on the two supports `ends`; empty when the widths are the same.
  std::vector<std::vector<double>> roof_change(const truss_globals& t, const roof_widths& w,
                                               const std::vector<int>& ends) const;
  std::vector<std::vector<double>> statics_carried(const truss_globals& t, std::vector<int>& ends) const;
  double element_middle(const truss_globals& t, int element) const;
  void tidy_splits(truss_globals& t) const;
  void make_nodes(truss_globals& t);
  void size_tables(truss_globals& t);
  void fill_node_table(truss_globals& t) const;
  void fill_element_table(truss_globals& t);
  void apply_loads(truss_globals& t);
  void add_made_weight(truss_globals& t);
  void set_status(truss_globals& t, int index);

  // For each group and member, the node (1-based, final order) each split value landed in.
  std::vector<std::vector<std::vector<int>>> split_nodes_;
  // The placed loads on the chords' lines: where each acts and its dead, live, wind and snow (N).
  struct placed_load {
    truss_point at;
    double dead = 0, live = 0, wind = 0, snow = 0;
  };
  std::vector<placed_load> placed_loads_;
  // The standing loads where they act (parallel to standing_loads), and which chords carry them.
  std::vector<truss_point> standing_at_;
  bool non_structural_ = false;  // the last truss needs no design ("N"), and was not analysed
  bool not_designed_ = false;    // nor was one its code leaves undesigned (a support failure, too short)
  double left_ = 0;              // the truss's leftmost node, which the plan's places are measured from
  bool horizontal_carries_ = false, girder_carries_ = false;
};
