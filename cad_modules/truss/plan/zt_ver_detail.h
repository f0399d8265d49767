// c:tvr and c:dvr: the rafters of a verandah, a single-slope roof between an inner line P2-P3
// (where the rafters start) and an outer line P1-P4 (where they end, with an overhang when the
// verandah settings ask for it). Each end (P1-P2, P3-P4) is finished as a gable, hip, valley or
// plain rafter end; between the ends common rafters are spaced evenly at no more than the
// settings' spacing. Every rafter is a LINE on "Truss_verandah" with the data of a plan truss line
// of type "VER"; offsets, overhangs and member sections come from the system data file's
// "SYS_VER_" and "VER_SYSTEM" lines. Gable-end rafters get outriggers when the job settings ask.
#pragma once

#include <functional>
#include <string>

#include "common/drawing/owned_selection.h"
#include "host/sds.h"

class zt_ver_detail {
 public:
  enum class kind { other, hip, valley, gable_end };

  // The job truss settings dialog, opened by Return at the first point.
  std::function<void()> open_truss_settings;

  void run();
  void make_rafter(kind k);

  // One end's corners and working points: the outer and inner corner, the directions along the
  // outer and inner lines, the working points and the orientation of its rafters.
  struct end_frame {
    double *outer, *inner, *work_outer, *work_inner;
    double along_outer, along_inner, orientation;
  };
  end_frame near_end(), far_end();
  void gable_end(const end_frame& e);
  void rafter_end(const end_frame& e);
  void hip_end(const end_frame& e);
  void valley_end(const end_frame& e);
  void common_rafters();

  sds_point p[4] = {}, w[4] = {}, r1 = {0, 0, 0}, r2 = {0, 0, 0};  // P1..P4, A..D
  std::string settings, geometry, verandah_system, toe = "115";
  double pitch = 0, s0 = 0, spacing = 0, orientation = 0, u = 1;
  int lunits = 2, luprec = 0, colour = 256;
  owned_selection gable_rafters;

  bool pick_outline();
  bool read_settings();
  bool ask_end_types(std::string& first, std::string& second);
  void add_outriggers();

 private:
  double geometry_mm(int field) const;
  double overhang(int field) const;
  void jacks(const sds_point from, double along, const double* cross_a, const double* cross_b, const sds_point h1,
             const sds_point h2, double length, bool from_inner);
};
