// What the two automatic roof layouts share: the state of one layout run that every roof-end
// handler and generator reads and writes (the full roof of c:tdt in zt_full_detail, the one-sided
// roof in zt_half_detail), the plan truss line each generator places with its marker and eave line,
// the readers of the job settings and the system layout record, and the geometry routines that need
// nothing but this state.
//
// Lengths in the drawing are drawing units; lengths in records and extended data are millimetres,
// and units_per_mm (1 in a decimal drawing, 1/25.4 otherwise) converts between them. Pitches are
// degrees, directions radians.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>

#include "common/drawing/owned_selection.h"
#include "common/records/kept_records.h"
#include "host/sds.h"

// The truss kinds a generator hands to the placement; each chooses the values it adds, its layer,
// linetype and colour.
namespace truss_kind {
constexpr int gable = 1, truncated = 2, standard = 3, hip = 4, jack = 5, second_jack = 6, saddle = 10, trimmer = 11,
              truncated_saddle = 12, girder = 13, truncated_girder = 14, dutch = 15, ceiling = 16, radial_girder = 17,
              outrigger = 19, half = 20, vertical_support = 21;
}

class zt_layout_state {
 public:
  zt_layout_state() = default;
  zt_layout_state(const zt_layout_state&) = delete;
  zt_layout_state& operator=(const zt_layout_state&) = delete;
  virtual ~zt_layout_state() = default;

  double units_per_mm = 1;
  int linear_units = 2, linear_decimals = 0;
  sds_name last_truss = {0, 0};
  // Every plan truss of the run; its gable and dutch trusses (the outriggers' ends).
  owned_selection placed_trusses, gable_trusses;
  double marker_size = 0;
  double dutch_setback = 0, dutch_rise = 0;
  double overhang = 0, roof_length = 0;
  double datum_level = 0;  // as held in the job settings: no unit conversion
  double saddle_offset = 0, system_offset_2 = 0, system_offset_30 = 0;
  double truss_spacing = 0, truss_height = 0;
  double end_pitch = 0, hip_pitch = 0;
  double run_angle = 0;
  std::string job_settings, system_layout_record, toe_text;
  sds_point truss_start = {0, 0, 0}, truss_end = {0, 0, 0};
  // The block: a-b the left (first) end, c-d the right (second) end, b-c and d-a the long sides.
  sds_point roof_corner_a = {0, 0, 0}, roof_corner_b = {0, 0, 0}, roof_corner_c = {0, 0, 0}, roof_corner_d = {0, 0, 0};
  // The working corners: the ends of the last truss laid from each end (a, b from the left end on
  // d-a and b-c; c, d from the right end on b-c and d-a); the commons fill the gap between them.
  sds_point corner_copy_a = {0, 0, 0}, corner_copy_b = {0, 0, 0}, corner_copy_c = {0, 0, 0}, corner_copy_d = {0, 0, 0};
  int layout_colour = 256;
  bool left_end_supported = false, right_end_supported = false;
  bool roof_block_recorded = false;

  // The job truss settings dialog, opened by Return at the first point (set by the command's
  // handler: the form lies above this area).
  std::function<void()> open_truss_settings;

  // ---- the block and the prompts both layouts ask
  // The three points of the block, the snap of the second and third given; false for anything but
  // a point.
  bool pick_roof_block(int later_osmode = 33);
  bool square_roof_block();  // false for a block with no width
  // The widening of one end: the corners moved out (+1), in (-1) or not (0) along the roof, and
  // apart along the end line.
  void widen_end(sds_point p, sds_point q, const sds_point p_far, const sds_point q_far, int along_roof);
  // Both ends widened by the job's overhang, each out (+1), in (-1), only apart (0) or not at all
  // (no value).
  void widen_ends(std::optional<int> first_end, std::optional<int> second_end);
  void copy_corners();  // the working corners onto the block's corners
  void ask_dutch_setback(const sds_point p, const sds_point q);
  // The two points of a boomerang end's corner line crossed with b-c (kb) and a-d (ka); false when
  // the designer gives no line or one parallel to the sides.
  bool ask_boomerang_corner(sds_point kb, sds_point ka);

  // The boomerang fan along side b-c (fan_on_bc) or a-d and the corner truss of both layouts. A
  // truss of plan length L gets the pitch atan(tan(p0) x width / (share x L)): the full roof rises
  // over its half span at mid-length (share 1/2), the half roof over its width at its far end
  // (share 1). `place` lays and marks one truss from truss_start to truss_end at end_pitch; end_pitch
  // is the job pitch again afterwards.
  void lay_boomerang_fan(bool fan_on_bc, const sds_point kb, const sds_point ka, double width, double share,
                         const std::function<void()>& place);
  void lay_boomerang_corner(const sds_point kb, const sds_point ka, double width, double share, const char* app,
                            const std::function<void()>& place);
  // The ceiling joists along the roof from the end a-b to `e` (both layouts), and the flat ceiling
  // lines across the hip region of an end; `place` lays one.
  void lay_joists(const sds_point e, const std::function<void()>& place);
  void lay_hip_ceiling_lines(bool first_end, const std::function<void()>& place);
  double ceiling_joist_max_length = 0;

  // A row of saddles between two valleys: n probe lines square to the run of the block (along
  // a-b), the first at p0 and each next truss_spacing along from -> to; on each, truss_start is its
  // crossing with the line s1-s2 and truss_end with e1-e2, and `each` places the saddle (none where
  // the two crossings meet).
  void saddle_row(const sds_point p0, const double* from, const double* to, int n, const sds_point s1,
                  const sds_point s2, const sds_point e1, const sds_point e2, const std::function<void()>& each);

  // The end of a run: the eaves of the trusses laid rebuilt, outriggers at the gable and dutch
  // trusses when the job asks for them, the run's sets let go.
  void finish_layout();

  // The pitch of the roof end being worked: the full layout's entered pitch, the half layout's end
  // pitch (it asks none per end).
  virtual double face_pitch() const { return end_pitch; }

  // Fields counted from 0; a bracketed group of the system record read again item by item.
  std::string job_field(int n) const;
  double job_number(int n) const;
  // Character i of job field 8 (0 the common-truss mode, 1 the truncated, 2 the jack spacing); 0
  // when the field is shorter.
  char spacing_flag(std::size_t i) const;
  std::string system_field(int n) const;
  double system_number(int n) const;
  std::string system_item(int field, int item) const;
  double system_item_number(int field, int item) const;
  void set_toe_text(double pitch, int method);
  double toe_height() const;

  // True when a spacing (drawing units) is above 0. Otherwise the run that needs it lays nothing:
  // a spacing of 0 never advances. The setting is named on the command line once a command run.
  bool spacing_set(double spacing, int field, const char* caption);

  // The plan truss line from truss_start to truss_end of the kind, with its extended data; the
  // half roof writes its standard trusses as half trusses. Afterwards last_truss names it. A line
  // the host would not make leaves last_truss and every other entity as they were.
  // True when the line was made.
  bool place_truss_line(int kind, std::string type, double pitch, bool half_roof);
  // The record every plan truss carries, in its order: "zt_truss" to "tend" (the pitch and the
  // orientation already as texts).
  void write_truss_record(const sds_name ent, const std::string& type, const std::string& pitch,
                          const std::string& orientation, const sds_point start, const sds_point end);
  // The arrowhead whose tip lies on the point, pointing square to the truss line, turned for "RH".
  void place_marker(const sds_point tip, const std::string& layer, const std::string& side);
  // One eave truss line of the layout (it carries "zt_heave" besides "zt_eave").
  void make_eave_truss(const sds_point from, const sds_point to);

  // truss_end and truss_start the distance along from -> to from the two points given; the working
  // corners of an end put onto the truss's ends.
  void set_truss_from(const double* end_from, const double* start_from, const double* from, const double* to,
                      double distance);
  void keep_truss_ends(double* at_end, double* at_start) const;

  // The geometry routines of both layouts.
  void erase_eave_at(const sds_point p);
  void erase_vertical_support_at(const sds_point p);
  int select_hip_or_half_at(const sds_point p, const sds_point q, owned_selection& found) const;
  int crown_crossing(const sds_point p, const sds_point q, owned_selection& found) const;
  void set_truss_datum(const sds_point p, double level);
  double saddle_full_height(const sds_point p, const sds_point q) const;
  void cut_jacks_at_truss();
  void set_dutch_rise();
  void check_end_support(int end);
  void find_roof_line_crossing(sds_point p, const sds_point q) const;
  void set_saddle_truss_height(const sds_point p, const sds_point q);
  double saddle_start_offset() const;
  kept_record read_loading_record() const;
  void mark_first_station(int counter);
  void set_saddle_offset();

 protected:
  sds_point other_end_point_ = {0, 0, 0};  // the third point picked, squared onto a-b

 private:
  std::set<int> zero_spacings_said_;
};

namespace zelttruss {
void copy_point(const sds_point from, sds_point to);

// The counts and stops of the stepped runs. An evened run's last step lands on its limit give or
// take the rounding of the steps (and of an inch drawing's unit factor): a quotient within 1e-9 of a
// whole number counts as that number, and a position within 1e-6 of its limit as on it.
int bays_in(double length, double step);  // ceil(length / step)
bool short_of(double d, double limit);    // d < limit

// Trigonometry of pitches in degrees, and an end code among codes (compared exactly).
double tan_deg(double degrees);
double cos_deg(double degrees);
double atan_deg(double x);  // degrees
bool one_of(const std::string& code, std::initializer_list<const char*> codes);
}  // namespace zelttruss
