// The uplift plan of c:tup: the roof truss layout of one sheet border copied into a second
// border (roof and support lines as they are, every truss at its full length with its eave
// overhangs), with the uplift reaction in kN written at each support of the standard and girder
// trusses. The loads come from each truss line's extended data ("zt_ty" type, "zt_wl" wind load,
// "zt_sp" spacing, "zt_pi" pitch, "zt_rhsup" supported at both ends) and the loading set of its
// wind load; lengths are millimetres. Nothing of the source layout changes.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

class zt_uplift {
 public:
  struct point {
    double x = 0, y = 0;
  };
  struct line {
    sds_name name = {0, 0};
    point start, end;
  };

  zt_uplift();
  static void run_tup();  // c:tup
  void run();

  // 5100 when both borders were picked, else -5002.
  int pick_borders();
  // RTNORM when the source window holds a labelled truss line.
  int select_layout();
  void fill_type_classes();
  void copy_lines(const std::vector<line>& lines);
  // The overhang of the first eave line meeting the truss end E (other end O); the eave serves no
  // other truss end after.
  double eave_overhang(const point& e, const point& o);
  // The truss at full length in the plan; its drawn ends.
  void draw_truss(const point& f1, const point& f2, point& d1, point& d2);
  void draw_hips_and_jacks();
  void draw_saddles_and_gables();
  void process_standard();
  void process_girders();
  void support_positions(const line& truss);
  bool girder_at_end(const line& truss, const point& e, const point& o) const;
  double crossing_half_span(const line& girder) const;
  // The net downward line load of the truss (kN/m, negative is uplift) spread over its spacing,
  // or over half of it and the extra width when that is more than half the spacing.
  void net_line_load(const line& truss, double extra_width);
  void reactions(const point& d1, const point& d2);
  void label_reactions(const point& d1, const point& d2);

  point source_corner, location_corner, source_far, location_far;
  double start_overhang = 0, end_overhang = 0, load = 0, text_height = 0;
  std::vector<line> trusses, eaves, support_lines, roof_lines, girders;
  std::vector<std::string> saddles_and_gables, hips_and_jacks, standards, girder_types;
  std::vector<double> positions, reaction_loads;

 private:
  point moved(const point& p) const;
  std::vector<const line*> of_class(const std::vector<std::string>& types) const;
  void overhangs(const line& truss);
};
