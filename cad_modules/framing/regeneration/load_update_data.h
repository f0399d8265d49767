// What the imposed load update collects from the drawing and works on: parallel lists whose
// entries of one kind share their index (a wall's segment, levels, load text, code text and
// handle; an opening's segment, levels, handle and load record; ...). Coordinates are in
// millimetres, moved into each entity's reference view.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

struct load_segment {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct load_update_data {
  double unit_factor = 1.0;
  double max_wall_width = 75.0;
  std::string loading_set;  // the truss loading set record of the last collected truss

  std::vector<load_segment> reference_offsets;  // one per selected entity, in selection order

  std::vector<load_segment> walls;
  std::vector<std::pair<double, double>> wall_levels;  // base, top
  std::vector<std::string> panel_loads, panel_codes, panel_handles;
  // Per wall, the largest reaction of one truss piece bearing across it, for each of G, Q, Wu, Wd
  // and S (kN): the share of the truss that one support carries, not spread along the wall.
  std::vector<std::array<double, 5>> truss_reactions;
  // Per wall, what the girders standing on it bring of the trusses they carry (kN), to which the
  // girder's own share is added for the stud under its end where the girder kept no reaction.
  std::vector<std::array<double, 5>> girder_end_reactions;
  // Per wall, the part of that brought by carried trusses that kept no reactions (never analysed,
  // or too short to build): no girder's model holds them, so they join its kept reaction.
  std::vector<std::array<double, 5>> girder_end_unkept;

  std::vector<load_segment> openings;
  std::vector<std::pair<double, double>> opening_levels;
  std::vector<std::string> opening_handles, opening_records;
  std::vector<int> opening_walls;  // the wall holding each opening, -1 for none
  // Per opening, the trusses bearing across it as point loads: distance from the opening's start
  // along it (mm), then G, Q, Wu, Wd and S (kN), and what bears there (a girder's label; empty for
  // a truss). Its head carries each where it stands.
  struct point_load {
    std::array<double, 6> loads{};
    std::string source;
  };
  std::vector<std::vector<point_load>> opening_points;
  // Per wall, every truss piece bearing across it, as the opening's points are (from the wall's
  // start): the top plate carries each between the studs where no stud stands under it.
  std::vector<std::vector<point_load>> wall_points;
  // Per wall, the points of the other walls that stand over its frame where they meet it at an
  // angle (a gable truss's support at the corner an end wall runs through), from its own start
  // along it: its tie-downs hold them down there too.
  std::vector<std::vector<point_load>> corner_points;

  std::vector<load_segment> trusses;
  std::vector<std::string> truss_records;
  std::vector<std::string> truss_labels;  // as collected ("zt_labeled"); each piece keeps its truss's
  // Per truss (and each piece it is cut into), the reactions its analysis found at its supports
  // (the truss module's "zt_reactions"), each at its plan point (mm); empty for a truss not
  // analysed. A wall it bears on takes the one at the crossing in place of its share, for every
  // load the truss kept (`kinds_kept`).
  struct analysed_reaction {
    double x = 0, y = 0;
    std::array<double, 5> loads{};  // G, Q, Wu, Wd, S (kN)
  };
  std::vector<std::vector<analysed_reaction>> truss_analysed;

  // The girders, as collected: each carries the trusses that stand on it to the walls at its ends.
  struct girder {
    load_segment line;
    double level = 0;
    std::string label;
  };
  std::vector<girder> girders;

  std::vector<load_segment> beams;
  std::vector<double> beam_levels;

  std::vector<load_segment> eaves;

  // The truss module's support lines ("support_line"): where the drawing has any, the trusses were
  // designed on them, and a load-bearing wall with none along it is no support of theirs.
  std::vector<load_segment> support_lines;
  std::vector<bool> truss_support;  // per wall: the trusses may bear on it

  std::vector<load_segment> floor_members;
  std::vector<std::string> floor_records;
  std::vector<double> floor_levels;  // sorted and thinned after collection
};

// A wall's kind ("panel load" field 1: "L" load bearing, "N" not, "S" structural) and its load
// group ("panel load" field 4) in the update's copy of its records.
std::string wall_kind(const load_update_data& data, std::size_t wall);
std::string wall_group(const load_update_data& data, std::size_t wall);
void set_wall_group(load_update_data& data, std::size_t wall, const std::string& group);
// A load-bearing wall ("L") that the trusses may bear on: every one, unless the drawing's support
// lines say otherwise.
bool bears_trusses(const load_update_data& data, std::size_t wall);
// How far from a wall's crossing a truss's analysed support may stand and still be that wall's
// (a support is marked on the wall's face or its middle): the widest wall, and at least 300 mm.
double analysed_support_reach(const load_update_data& data);
// The loads (G, Q, Wu, Wd, S) a truss's analysis kept any reaction of at its supports: for the
// others its model carried none, and the walls take the truss's share of them.
std::array<bool, 5> kinds_kept(const std::vector<load_update_data::analysed_reaction>& reactions);
// Field n of a record the update made itself or read whole as it collected it (a truss's and a
// floor member's load records, a wall's load group, the loading set, the floor settings, a head
// candidate), as a number by the suite's rule. A field that is there and holds no number is
// refused (record_error naming the record and the field), never read as its leading digits or 0.
// Where the record ends before the field: `trailing` reads it as none (0), for a field an older
// record lacks (a loading set written before its ceiling load); `required` refuses it as cut short.
enum class held_field { required, trailing };
double held_value(const std::string& record, int n, held_field need = held_field::required);
// The design code of a loading set (its field 0); empty where the roof type names no set.
std::string loading_set_code(const std::string& loading_set);
// Field n of such a record as it stands: refused in the same words where the record ends before it;
// `trailing` reads a field an older record lacks as empty.
std::string held_text(const std::string& record, int n, held_field need = held_field::required);
