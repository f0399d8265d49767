// The XML import file of the detailing application: one FRAME per detailed frame with its
// envelope standing on the plan line from corner_b to corner_d, a STICK per machine-made member
// and the frame's TOOL_ACTIONs, and a mark text on every member written. Every length is written
// in millimetres (Units "Metric"), also from a drawing in inches, and every text taken from the
// drawing is escaped for XML (`escape_xml_text`).
#pragma once

#include <string>
#include <vector>

#include "writer_frame.h"

class zf_morvanta : public output_writer {
 public:
  void write_import_file(const std::string& name);

  // A kind of member, the name code of its sticks and their STICK type.
  struct stick_kind {
    const char* kind;
    const char* code;
    const char* type;
  };

 private:
  bool find_panel_text();
  bool find_origin();
  void write_frame();
  // The section of the frame's sticks, web and flange in millimetres ("75,41"), from the section
  // field of their material records. The machine rolls one section per frame: sticks of two
  // sections, or one without a section, refuse the run.
  std::string frame_section();
  // Whether the plate's web lies on the right of its direction (START to END): a plate faces the
  // studs whose ends sit in it, its lips toward them. False in `known` when no stud ends in it.
  bool web_on_right(const sds_name plate, bool& known);
  void write_sticks(const stick_kind& k);
  // A point of the elevation as plan x, height, plan y in millimetres, with the decimals.
  std::string model(const sds_point p, int decimals) const;
  void add_point_action(const sds_point p, double direction, const char* name);
  void write_tool_action(const sds_name member, const char* app, const char* tool);
  void add_stud_services(const sds_name member);
  void add_jamb_services(const sds_name member);
  void add_door_notches(const sds_name member);
  void draw_stick_mark(const sds_name member, const std::string& pass_kind, const std::string& text);

  std::string system_name_;
  double f_ = 1.0;  // drawing units per millimetre
  sds_point corner_b_ = {0, 0, 0}, corner_d_ = {0, 0, 0};
  double base_ = 0, height_ = 0;
  sds_point origin_ = {0, 0, 0};
  // Taken off every point of the member being written (drawing units).
  double member_shift_[2] = {0, 0};
  double plates_right_ = 0;
  std::string door_notch_flag_;
  std::vector<std::string> lines_, pending_actions_;
};
