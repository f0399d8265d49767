// Racking resistance of braces: for every brace of a set, the limit its fixings and section give
// and the limit the hold-down of its wall panel gives against overturning, written in newtons
// into the brace's "panel bdata" record (field 1 the smaller, field 3 the brace limit, field 4
// the hold-down limit). Three rule families by the brace kind of the "panel brace" record: strap
// braces (STRAP), rigid braces (SOLID, XBRACE) and sheet braces (ABRACE, BBRACE).
#pragma once

#include <string>
#include <vector>

#include "framing/engineering/wall_uplift.h"
#include "framing/engineering/zf_joint_capacity.h"
#include "host/sds.h"

class zf_brace_rack {
 public:
  enum class family { rigid, strap, sheet };

  // Every brace of the set whose panel is found among the panels; the caller keeps both sets.
  // A brace with no panel that gives it a height and a length is named on the command line and
  // keeps its record.
  void run(const sds_name panels, const sds_name braces);
  // The braces the last run refused, each said as it was told: a brace across a frame joint
  // (its rating set to nothing), for the caller to fail with.
  const std::vector<std::string>& refused() const { return refused_; }

  // The arithmetic of one brace, in N and mm.
  struct limits {
    double brace = 0, hold_down = 0;
    double resistance() const { return brace < hold_down ? brace : hold_down; }
  };
  // The hold-down value Vn of the brace record for the panel code's lining letter.
  // Read by the one rule: a value that is no number is refused naming `brace`, the record and field.
  static double lining_value(const std::string& brace_record, const std::string& code,
                             const std::string& brace = "the brace");
  // How far from a brace's end a hold-down counts as its own, for a panel of that wall system
  // ("panel trace" field 0) and wind class ("panel load" field 2): the HDOWN line's brace distance
  // and 1 mm, 150 mm without a line.
  static double hold_down_reach(const std::string& system, const std::string& wind);
  // Tension capacity of a strap's flat plate "LP" material text (0 for another shape), N: the
  // section calculator's, through the net section the strap's screw hole leaves.
  static double strap_capacity(const std::string& material, const std::string& design_code);
  // Whether the panel's "panel hdown" positions (mm from its start) hold a hold-down within
  // `reach` of both brace ends a and b. A brace counts only with a hold-down at each of its ends,
  // where the frame places them: one that the hold-downs' minimum spacing kept out, whose nearest
  // neighbour stands further off, leaves the brace nothing to hold it (one device may serve two
  // ends that meet).
  static bool held_down(const std::string& hold_downs, double a, double b, double reach);
  // The largest gap between noggin rows (field 9 of the panel load) from 0 up to h, mm.
  // Each row's height a number by the one rule ("NONE" or an empty field: no rows), refused naming `wall`.
  static double largest_noggin_gap(const std::string& load, double h, const std::string& wall = "the wall");
  static limits strap_limits(double joint, double strap, double hold, double h, double l);
  static limits rigid_limits(double joint, double gap, double spacing, double hold, double h, double l);
  static limits sheet_limits(double sheet_value, double hold, double h, double l);
  // What holds the brace's end down against its overturning, N: the hold-down there and the net
  // load on the braced bay where it holds the wall down, n N/mm over length l, half of it at each
  // end, less the uplift `lifted` (N) the end's hold-down carries for the wall as one of its
  // tie-downs (`end_uplift`; the bay's own share, -n l / 2, where the bay has no hold-downs).
  static double holding_force(double net_load, double hold_down, double l, double lifted) {
    return hold_down + (net_load >= 0 ? net_load * l / 2 : 0) - lifted;
  }
  // The larger uplift (N) the tie-downs nearest to the brace ends a and b carry, as the tie-down
  // check works it (`frame_tie_down_forces`, along the frame from `frame_start`, `frame_length`
  // long, under the net load n N/mm): the wall's net uplift from halfway to their neighbours or the
  // trusses pulling on the frame at their places, whichever is larger. None without tie-downs.
  static double end_uplift(const std::vector<double>& hold_downs, double a, double b, double frame_start,
                           double frame_length, double net_load, const std::vector<truss_uplift>& trusses);
  static bool belongs_to(const std::string& kind, family f);

 private:
  struct panel_values {
    std::string code, load, trace, materials, hold_downs;
    std::string wall;  // as refusals name it
    std::vector<double> hold_down_places;
    // The trusses pulling the wall up where they stand, as the tie-down check takes them.
    std::vector<truss_uplift> trusses;
    double h = 0;
    // How far from a brace's end its hold-down stands: the HDOWN line's brace distance (field 8,
    // and 1 mm for the whole millimetres "panel hdown" is written in); 150 without a line.
    double hold_down_reach = 0;
    // The HDOWN line's tie-down capacity (field 2), when the system has the line: the brace's
    // hold-down is the same device, rated at the lesser of it and the brace's value.
    bool has_hold_down_line = false;
    double tie_down_capacity = 0;
    sds_point start = {0, 0, 0}, side_end = {0, 0, 0};  // the side line the hold-downs are measured on
    // The frame's start along that line and how far its end stops short of the line's end, mm
    // ("panel build" fields 0 and 1).
    double frame_start = 0, frame_end_clearance = 0;
  };
  std::vector<std::string> refused_;
  bool refuse_across_joint(const sds_name brace, const panel_values& panel, double lo, double hi);
  // Why the last brace's panel did not qualify (empty: no panel under it).
  std::string refusal_;
  void family_pass(family f);
  void rack_brace(const sds_name brace, const std::string& brace_record, family f);
  bool find_panel(const sds_name brace, const std::string& brace_record, family f, panel_values& panel);
  bool panel_qualifies(const sds_name panel, const std::string& brace_record, family f, panel_values& values);
  void load_materials(const std::string& system);
  void look_up(const std::string& key, const std::string& name, std::string& text) const;
  double joint_capacity_for(const std::string& brace_record, const std::string& kind);

  const long* panels_ = nullptr;
  const long* braces_ = nullptr;
  long panel_count_ = 0, brace_count_ = 0;
  std::vector<std::string> material_lines_;
  zf_joint_capacity joint_;
  double unit_factor_ = 1, joint_capacity_ = 0, strap_capacity_ = 0;
  std::string loaded_system_, design_code_, brace_kind_;
  std::string bottom_plate_, top_plate_, noggin_, brace_material_;
};
