// The first half of the bracing calculation: the bracing entities of the drawing, the current
// view, the wall engineering brought up to date, the elevation areas the wind acts on in each
// plan direction (walls above the mid-height of the current storey, and the roof), the
// earthquake force at the level of the view's walls and the building height check.
//
// Storeys are drawn side by side, each in its own saved view; reference marks carry the walls
// of the other views onto the current one so that the storeys stack. Levels and lengths are in
// millimetres, areas in square metres, weights and forces in kN.
#pragma once

#include <string>
#include <vector>

#include "common/views/reference_views.h"
#include "host/sds.h"

// A horizontal span of wall tops or mid-heights: from a to b (a <= b) along the wall's
// direction, at a level.
struct brace_span {
  double a = 0, b = 0, level = 0;
  double length() const { return b - a; }
  double middle() const { return (a + b) / 2; }
};
using brace_span_list = std::vector<brace_span>;

// The worked fields 7 to 10 of the earthquake record.
struct quake_result {
  double period = 0, weight = 0, base_shear = 0, force = 0;
};

// One wall's share in the force distribution over the height.
struct quake_wall {
  std::string load_group;  // field 4 of the panel load
  double length_m = 0, base = 0, mean_height = 0;
};

class zf_brace_area {
 public:
  zf_brace_area() = default;
  ~zf_brace_area();
  zf_brace_area(const zf_brace_area&) = delete;
  zf_brace_area& operator=(const zf_brace_area&) = delete;

  void run();

  // Hands the selection to the caller, who frees it; false when there is none.
  bool take_selection(sds_name out);

  // Results (read by the calculation dialog).
  double wall_area_x = 0, wall_area_y = 0, roof_area_x = 0, roof_area_y = 0;
  // The extent of the walls in plan along X and along Y (mm; 0 without walls): the wind's depth
  // and breadth.
  double plan_length_x = 0, plan_length_y = 0;
  double unit_factor = 1, roof_pitch = 20, roof_rise = 500;
  double z_min = 100000, z_max = -100000, z_view = 99;
  double weight_g = 0, weight_q = 0, weight_s = 0;
  int units_mode = 2, units_precision = 4;
  sds_point view_lower_left = {0, 0, 0}, view_upper_right = {0, 0, 0};
  std::string wind_class, view_name, earthquake_record, build_settings, reference_mark = "1", system_name;
  double maximum_height = 11000;
  long selection_length = 0;
  bool height_warning_shown = false;

  // Span arithmetic.
  static bool runs_in_x(const sds_point p1, const sds_point p2);  // |cos| >= 0.707
  static void merge_span(brace_span_list& list, const brace_span& span);
  // The roof seen square to one plan direction's walls, over their extent L: the rectangle of L
  // by the rise less the triangle of each hipped end seen from the side (rise^2 / (2 tan pitch)
  // each; two for a hipped roof's side and for a roof's end, none for a gable roof's side).
  static double roof_elevation_area(const brace_span_list& tops, double rise, double pitch_degrees,
                                    int hipped_ends = 2);
  // One truss line of the roof plan: its type text ("zt_ty") and its run in plan.
  struct roof_truss {
    std::string type;
    double dx = 0, dy = 0;
  };
  // The hipped ends each direction's walls see, from the trusses as they are laid: the walls
  // parallel to the ridge (square to the common trusses, the most of their length) see one for
  // each pair of hip rafters, none where the roof has neither hips nor jacks, truncated or Dutch
  // trusses (gable ends), both where the ends are not told by hip rafters; the walls across the
  // ridge, and every wall without trusses, two.
  static void hipped_ends(const std::vector<roof_truss>& trusses, int& ends_x, int& ends_y);
  static double plan_extent(const brace_span_list& tops);
  static void split_spans(brace_span_list& tops, brace_span_list& bases);
  static void prune_base_spans(brace_span_list& bases);
  static double wall_area(const brace_span_list& bases, const brace_span_list& tops);

  // Earthquake methods on a record whose fields 0 to 6 are the settings. Each answers false when
  // no wall gives the distribution a weight (the force at the view's level is then unknown).
  static double as_site_factor(const std::string& letter);
  static void en_spectrum_parameters(const std::string& ground, double& s, double& tb, double& tc);
  static double en_spectrum(const std::string& ground, double t, double q);
  static double nz_spectral_shape(double t, const std::string& site);
  static void ib_site_coefficients(const std::string& site, double ss, double s1, double& fa, double& fv);
  static double period(const std::string& record, double height_m);
  // o1 and o2 of the distribution: weight at and above the view's base, and in all.
  static void distribute(const std::vector<quake_wall>& walls, double z_min, double z_view, double k, double cg,
                         double cq, double cs, double& o1, double& o2);
  static double top_share(const std::vector<quake_wall>& walls);  // o3
  static bool as_forces(const std::string& record, double t, double g, double q, double s,
                        const std::vector<quake_wall>& walls, double z_min, double z_view, quake_result& r);
  static bool en_forces(const std::string& record, double t, double g, double q, double s,
                        const std::vector<quake_wall>& walls, double z_min, double z_view, quake_result& r);
  static bool nz_forces(const std::string& record, double t, double g, double q, double s,
                        const std::vector<quake_wall>& walls, double z_min, double z_view, quake_result& r);
  static bool ib_forces(const std::string& record, double t, double g, double s, const std::vector<quake_wall>& walls,
                        double z_min, double z_view, quake_result& r);
  static void write_result(std::string& record, const quake_result& r);

  static std::string read_earthquake_settings();

 private:
  bool select_entities();
  // The view window when no saved view holds the view centre: the whole drawing.
  void whole_drawing_view();
  void find_reference_mark();
  void collect_spans();
  bool qualify_wall(const sds_name ent, std::string& code, std::string& load, std::string& trace);
  void compute_forces();
  void building_heights();
  void weights(std::vector<quake_wall>& walls);
  void floor_weights();
  void check_building_height();
  bool in_window(const sds_point p) const;
  bool on_reference(const std::string& code) const;

  sds_name selection_ = {0, 0};
  bool have_selection_ = false;
  reference_point_list reference_map_;
  brace_span_list tops_x_, tops_y_, bases_x_, bases_y_;
  std::vector<roof_truss> trusses_;
};
