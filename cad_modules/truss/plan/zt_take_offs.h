// The plan take-off: every selected labelled truss line of the layout turned into one take-off
// record (takeoff_record.h) and the exchange files of the temporary folder that the detailing,
// on-page list, title block and roll-former steps read:
//   "zelttruss_points.txt"   one line per truss: label, then the four corners A, B, C, D of its
//                            outline (x, y and the datum level each), in selection order
//   "zelttruss_client.tmp"   company, client, job and the drawing's name
//   "zelttruss_near_loc.tmp", "zelttruss_far_loc.tmp"
//                            per girder the trusses bearing on its right (near) or left (far)
//                            side: "(G1 T4-1050 T5-2250 )"
//   "zelttruss_data.txt"     each distinct record once, without its sort field, with its count
//   "zelttruss_loads.tmp"    the distinct loading-set records of the trusses
//   "zelttruss_toa.tmp"      the "toa data" of the on-page list texts
// Lines end in LF; each file is written whole through a temporary file or left as it was.
// Lengths are whole millimetres.
//
// Mode 0 asks for the trusses (Return takes all), mode 1 takes every labelled truss, mode 2 (the
// labels) takes the caller's set, writes no file and gives each record the entity handle as its
// label. Half trusses and the far point of half, jack and hip trusses are corrected in the
// drawing in every mode.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/drawing/owned_selection.h"
#include "host/sds.h"
#include "truss/plan/takeoff_record.h"

class zt_take_offs {
 public:
  // Modes 0 and 1; false when no truss was found or a file could not be written (said on the
  // command line; "Takeoff Complete" only after every file was written).
  bool run(int mode);
  // Mode 2 on the caller's set, which stays the caller's.
  void run_silent(const sds_name trusses);
  // c:tto.
  static void run_tto();

  std::vector<std::string> records;  // one per truss, in selection order
  std::vector<std::string> near_supports, far_supports, loadings;

  // The file names and the full and half types, in matching order.
  static const char* const kFiles[7];
  static const std::array<std::array<const char*, 3>, 12> kHalfTypes;

  // One truss of the set at its place: its record (also when it gets none) and its points line.
  takeoff_record read_truss(const sds_name ent, long index, std::string& points_line);

 private:
  using entity = std::array<long, 2>;
  bool select_trusses();
  // Any truss line of a layout in the drawing (labelled or not).
  static bool any_plan_truss();
  void prepare(const sds_name trusses);
  void build_sets();
  void take_off_all(std::string& points);
  bool write_files(const std::string& points);

  void convert_half(const sds_name ent);
  void drop_off_at(const sds_point end, double direction, std::string& drop, std::string& record) const;
  std::string girder_end(const sds_name ent, const sds_point end, const sds_point other) const;
  double carried_span(const sds_name ent, const sds_point e1, const sds_point e2) const;
  void bearing_trusses(const sds_name ent, const std::string& label, const sds_point e1, const sds_point e2);
  std::vector<std::string> supports_of(const sds_name ent, const takeoff_record& r, const sds_point e1,
                                       const sds_point e2) const;
  std::string saddle_point_of(const sds_name ent) const;
  std::string gable_frame_height(const sds_name ent, const std::string& height) const;
  std::string points_line(const sds_name ent, long index, const takeoff_record& r, const sds_point e1,
                          const sds_point e2) const;

  int mode_ = 0, lunits_ = 2, luprec_ = 0;
  double u_ = 1;
  owned_selection own_;
  sds_name trusses_ = {0, 0};
  std::vector<entity> truss_list_, eaves_, supports_, girders_, breaks_;
  std::vector<std::array<double, 2>> view_offsets_;
};
