// c:crl: the roof lines of one rectangular roof on the plan (ridge, hips, valleys, saddle, barge and
// Dutch gable lines) as LINEs on layer "roof_line". The designer picks the first end wall and the
// roof's length, chooses an end type for each end and answers the distance and pitch prompts; each
// end is constructed from the pitches (zt_roof_ends.cpp, in a fixed order), then the ridge. New
// lines join the hips and saddles of earlier roofs they meet.
//
// A roof line carries "roof_line" "1", "zt_truss" "1" and its kind ("HIP", "VALLEY", "SADDLE",
// "RIDGE", "BARGE" or "DUTCH") "1"; its colour and linetype are fields 8 and 9 of the sheet options.
// The distances kept between runs (registry "Dropped_Saddle", "Zt_dutch", "Zt_dgable") are
// millimetres; the object holds them as texts in drawing units.
#pragma once

#include <functional>
#include <string>

#include "host/sds.h"

class zt_rooflines {
 public:
  // What the command opens of the forms above this area: the job truss settings (Return at the
  // first point) and the dropped saddle dialog, which shows and edits the lower saddle distance
  // and shows the main pitch (both texts, copied back whichever way it closes).
  std::function<void()> open_truss_settings;
  std::function<void(std::string& lower_saddle, std::string& main_pitch)> show_dropped_saddle;

  void run();

  // The steps of a run, in order.
  int pick_outline();
  void square_outline();
  bool pick_end_types();
  void load_settings();
  void load_roof_linetype();
  void orient_hip_roof();
  void construct_ends();  // the end constructions and the ridge, zt_roof_ends.cpp

  // Writes one roof line of the kind when its ends are apart.
  void make_roof_line(const sds_point start, const sds_point end, const std::string& kind);

  // The joins with lines of earlier roofs, each by the search square round a point (a diamond of
  // half-diagonal 5 mm).
  void join_hip_at_corner(const sds_point corner, sds_point out, const sds_point apex);
  void take_saddle_at_corner(const sds_point corner, sds_point out);
  void snap_hip_start(const sds_point x);
  bool hip_or_valley_near(const sds_point x);
  void valley_or_split_hip(const sds_point a, const sds_point b);

  // The prompts of the end constructions.
  void ask_main_and_addon_pitch();
  void ask_end_pitch(const sds_point a, const sds_point b);
  void ask_overhang(const sds_point marker);
  void ask_dutch_setback(sds_point ridge_point, int end);
  void ask_gable_half_width(const sds_point apex, const sds_point a, const sds_point b, const sds_point side);
  void ask_half_gable_width(const sds_point a, const sds_point b, const sds_point side);
  void dropped_saddle_dialog();

  sds_point p1 = {0, 0, 0}, p2 = {0, 0, 0}, p3 = {0, 0, 0}, p4 = {0, 0, 0};
  sds_point r1 = {0, 0, 0}, r2 = {0, 0, 0};
  int lunits = 2, luprec = 0;
  double factor = 1;
  std::string sheet_options, dutch_distance, overhang, first_type, second_type, main_pitch, end_pitch, dual_pitch,
      lower_saddle;

  // The end constructions, for the end 1 (a = P1, b = P2, R1) or 2 (a = P4, b = P3, R2).
  void hip_end(int end);
  void saddle_end(int end);
  void half_hip(int end);
  void half_saddle(int end);
  void dutch_end(int end);
  void half_dutch(int end);
  void gambrel(int end);
  void half_gambrel(int end);
  void odd_angle_hip();
  void mitred_corner();
  void add_on_gable();
  void boomerang(bool half);
  void unequal_radial(bool half);
  void equal_radial();
  void half_radial();
  void dropped_saddle();
  void ridge();

 private:
  int choose_end(bool first);
  // A distance text in drawing units (0 when it is none); the pitches' plan ratio tan(main) / tan(end).
  double distance_of(const std::string& text) const;
  // A roof pitch as the roof lines hold it (formatted from the settings, or typed), read whole:
  // one that is no number of 0 to 90 degrees is refused (record_error).
  static double pitch_of(const std::string& pitch);
  double plan_ratio() const;
  double inward_angle(int end) const;
  double width() const;
  bool pitch_prompt(const std::string& prompt, std::string& pitch);
  bool distance_prompt(const sds_point base, const std::string& prompt, std::string& value);
  void ask_gable_width(const sds_point base);  // the prompt of both gable widths
  void ask_pitch_of_end(int end);              // marking the end's own corners
};
