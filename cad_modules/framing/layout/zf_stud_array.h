// The stud array: C-section studs drawn in plan into wall panels, singly, boxed or back to back,
// on a grid from a setout point, evenly between two points, or one at a picked point, clear of
// the wall ends and of the sides of openings. The insertion settings are the "Panel Array"
// record of layer "0"; the stud section comes from the wall system's MATERIAL line.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/sds.h"
#include "placement_helpers.h"

class zf_stud_array {
 public:
  static constexpr const char* kArrayApp = "Panel Array";
  static constexpr const char* kStudLayer = "Panel_array";

  // "c:psa": one insertion, then a redraw.
  static void run_psa();

  zf_stud_array();
  // The whole insertion with its prompts; resets the stud positions flag of the job status.
  void insert_studs();

 private:
  using zone = std::pair<double, double>;

  bool read_settings();
  void run_insert_type();
  int insert_on_walls();
  int insert_between_points();
  int insert_single_stud();
  bool spacing_refused() const;

  bool find_stud_material(const sds_name wall);
  void walk_wall();
  void build_zones(const sds_point near_end, const sds_point far_end);
  bool clear_of_zones(const sds_point p, int direction) const;
  void insert_at(const sds_point p);
  void draw_c(const sds_point web, double flange_angle) const;
  void erase_old_studs() const;

  std::string field(int n) const;
  double spacing() const;
  double setting_number(int n) const;

  std::string record_, material_;
  double stud_width_ = 0, factor_ = 1, text_height_ = 0;
  int lunits_ = 2, luprec_ = 0;
  bool setup_done_ = false;
  sds_name wall_ = {0, 0};
  layout_selection walls_;
  sds_point a_ = {0, 0, 0}, b_ = {0, 0, 0}, setout_ = {0, 0, 0};
  double across_ = 0, wall_width_ = 0;
  std::vector<zone> zones_;
};
