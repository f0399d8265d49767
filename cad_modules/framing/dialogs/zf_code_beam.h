// The code beam dialog: codes picked wall panels and beams as beams of the system's beam
// library, with their height, width, top level, colour and note; a webbed beam may take its
// width from a frame model. Its twin, the code frame dialog, is one tab away.
#pragma once

#include <string>
#include <vector>

#include "code_dialog.h"

class zf_code_beam : public code_dialog {
 public:
  static constexpr int kResource = 151;
  static constexpr int kSystem = 1050, kBeamType = 1051, kModel = 1052, kProfile = 1013, kHeight = 1008, kWidth = 1010,
                       kColour = 1009, kColourButton = 1011, kTopLevel = 1007, kNote = 1014, kAddBeam = 1001;

  zf_code_beam();

  static void code_picked(const sds_name selection);

  void prepare(const sds_name selection) { set_selection(selection); }
  bool OnInitDialog() override;
  // The record of the values shown, as "Code As" stores and writes it.
  std::string build_record() const;
  // After "Code As": stores the record as the default and codes the selection.
  void apply();

  std::string system, beam_type, model, profile, height, width, colour, top_level, note, library_value;
  std::string loaded, current;  // the record as loaded, and the one the values start from

 private:
  void declare_controls();
  void fill_from_loaded();
  void read_beam_list();
  void fill_lists();
  void apply_profile_rule();
  void choose_beam(const std::string& name);
  void choose_model();
  // The model's width, when its MODEL line is complete; else the beam's own height and width.
  void take_model_width();
  std::string model_code() const;
  std::string length(const std::string& millimetres) const;
  void add_beam();

  std::vector<std::string> beams_;  // the system's BEAM lines without "BEAM "
};
