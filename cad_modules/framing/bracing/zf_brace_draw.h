// Brace drawing (c:ib and c:pib): the user picks a point on a wall panel; the brace of the chosen
// type is fitted between stud faces in the free stretch of wall between openings, within the
// limits of the wall system's BRACE_MATERIAL line, the studs at both ends are turned to face it
// or boxed, and the brace is drawn as a TRACE on the layer "brace" carrying its material line
// ("panel brace") and its resistance record ("panel bdata"), whose racking resistance is then
// worked out at once. Picks repeat until the user cancels.
#pragma once

#include <string>
#include <vector>

#include "host/sds.h"

class zf_brace_draw {
 public:
  static constexpr const char* kBraceLayer = "brace";
  static constexpr const char* kStudLayer = "panel_stud";
  static constexpr const char* kBraceApp = "panel brace";
  static constexpr const char* kDataApp = "panel bdata";
  static constexpr const char* kOptions = "Brace Options";
  static constexpr const char* kDefaultOptions = "\"Single Strap\" 1 1 EOL";

  // The handler of "c:ib" and "c:pib": the picks, then a redraw of the whole drawing.
  static void run_pib();
  // The brace kind of a brace type name: "STRAP" for the straps and any name not listed.
  static std::string kind_of(const std::string& type_name);

  // The command sequence; the bracing calculation runs it from its dialog too.
  void run();
  // Set by the module: the bracing calculation, run instead when the drawing has no studs.
  static inline void (*run_calculation)() = nullptr;
  // Set by the module: the racking update of the new brace (the panel in the first set, the
  // brace in the second).
  static inline void (*update_racking)(const sds_name panels, const sds_name braces) = nullptr;

  ~zf_brace_draw();

 private:
  struct stud {
    sds_name name = {0, 0};
    sds_point v[6] = {};
  };
  bool select_studs();
  void load_options();
  void thaw_layers() const;
  bool pick();
  bool find_panel();
  bool read_panel();
  void collect_obstacles();
  bool read_brace_material();
  void set_limits();
  void choose_free_segment();
  // False (with nothing changed in the drawing) when no stud face bounds the brace.
  bool fit_to_studs();
  bool place();
  // The end stud at q facing r; false when there is none. May move q (boxed studs).
  bool prepare_end_stud(double* q, const double* r);
  bool find_stud_at(const sds_point t, stud& found) const;
  void turn_stud(stud& s);
  void box_stud(const stud& s, double* q, const double* r);
  void make_stud_outline(const sds_point v[6], int colour, const std::string& text) const;
  bool brace_near(const sds_point at, sds_name found) const;
  void offset_from(const sds_name brace);
  void draw_brace();
  std::vector<stud> studs_in_panel() const;
  double along(const sds_point p) const;  // signed distance from S toward E of p's foot on S-E
  void faces(const stud& s, double& near_face, double& far_face) const;

  int pick_count_ = 0;
  sds_point p_ = {0, 0, 0}, s_ = {0, 0, 0}, e_ = {0, 0, 0};
  sds_point c1_ = {0, 0, 0}, c2_ = {0, 0, 0}, c3_ = {0, 0, 0}, c4_ = {0, 0, 0};
  sds_name panel_ = {0, 0};
  sds_name studs_ = {0, 0};
  bool have_studs_ = false;
  bool placed_any_ = false;  // a brace was drawn in this run
  std::vector<double> positions_;
  double height_ = 0, minimum_ = 0, maximum_ = 0, u_ = 1, width_ = 0;
  std::string options_, wall_type_, material_, kind_, trace_, load_, code_, type_name_;
};
