// The beam dialog: the first picked beam's record in the drawing's units, the beam names of the
// wall system's library, the webbing materials of a webbed beam and the tools menu. "Change"
// writes the values the designer changed (or took from the library) into every confirmed beam and
// brings the drawing in line: label text, colour, drawn width and lap markers.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "zf_object_dialog.h"

class zf_list_beam : public zf_object_dialog {
 public:
  static constexpr int kResource = 330, kMenu = 225;
  static constexpr int kSystem = 1050, kName = 1051, kProfile = 1013, kTopRl = 1007, kClearance = 1017, kNote = 1014,
                       kColourButton = 1011, kColour = 1009, kLabel = 1015, kSuffix = 1012, kHeight = 1008,
                       kWidth = 1010, kWeight = 1034, kWeightLabel = 1047, kLhLap = 1018, kRhLap = 1019,
                       kRawLength = 1037, kFinished = 1035, kTopPlate = 1052, kBottomPlate = 1053, kSupportStud = 1054,
                       kWebbing = 1055, kLap = 1031, kTools = 1003, kReverse = 1002, kAddBeamCommand = 1001;
  // The commands of the "Tools" menu.
  static constexpr int kShowRedline = 32782, kLapBeam = 32791, kCodeFrame = 32783, kLabelPanels = 32784,
                       kReverseFrame = 32785, kAddBeam = 32786, kIntegrity = 32788, kLockJob = 32790;
  static constexpr const char* kApp = "panel beam";

  // The commands the tools run that live above this area; the module sets them.
  static inline void (*lap_beams)() = nullptr;
  static inline void (*label_panels)() = nullptr;
  static inline void (*reverse_panels)(const sds_name selection) = nullptr;
  static inline void (*run_checks)() = nullptr;
  static inline void (*toggle_job_lock)() = nullptr;

  zf_list_beam();
  static void run(const sds_name selection);
  bool OnInitDialog() override;
  void apply() override;

  // The record a confirmed beam gets: its own record with the fields the designer changed.
  std::string amended_record(const std::string& own) const;
  // The library entry of a beam name; empty when the library has none of that name.
  std::string find_library_entry(const std::string& beam_name) const;
  // The material names of the material lines for a member keyword, each whole name once.
  std::vector<std::string> material_names(const std::string& keyword) const;

  std::string first_record, first_materials, part_number, library_entry;
  std::vector<std::string> beam_names, material_lines;
  std::string system, name, profile, top_rl, clearance, note, colour, label, suffix, height, width, weight, lh_lap,
      rh_lap, raw_length, finished_length;
  std::string top_plate, bottom_plate, support_stud, webbing;

 private:
  void declare_tools();
  void read_first_beam();
  void flag_differing_beams();
  void load_system_file();
  void choose_name();
  void recompute_finished_length();
  void choose_colour();
  void enable_webbing();
  void fill_material_lists();
  void read_webbing_materials();
  void copy_down(int from, int to);
  // Ends the dialog, writing nothing; the command runs once it has closed.
  void show_tools_menu();
  static void show_redline();

  void update_label_text(const std::string& own, const std::string& record) const;
  void adjust_width(const sds_name ent, const std::string& record) const;
  void update_laps(const sds_name ent, const std::string& own, const std::string& record) const;
  void remove_lap_marker(const sds_point at) const;
  void add_lap_marker(const sds_name ent, const sds_point at) const;
  void add_default_materials(const sds_name ent) const;
  void write_webbing_materials(const sds_name ent) const;

  bool name_chosen_ = false, colour_chosen_ = false;
  gui::TControl* tools_menu_ = nullptr;
};
