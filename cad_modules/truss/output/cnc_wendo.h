// The Wendo machine file "<last eight of the drawing name>-T.out" and the start of the customer's
// converter program on it. Per truss sheet and copy a block from "+++<label>" to "---<label>" of
// member lines "<profile><material>_<gauge>_<number>,<operation>,...,", then "[END]" and the wind
// value of the system. The operations of a member (holes, fixings, screws, crossings and overlaps
// of other members, detail marks and the length) come from rule tables by member kind and code.
#pragma once

#include <string>
#include <vector>

#include "common/records/kept_records.h"
#include "detailed_sheets.h"

class cnc_wendo : public truss_output::truss_output_writer {
 public:
  void run();

  // "CNCC" and "CNCW" swapped by the section's two dimensions, read whole from the member's
  // material record (refused, record_error, when either is no number).
  static std::string switch_code(const std::string& code, const kept_record& material);
  // The profile of a member's line; empty for a chord type not in the table.
  static std::string profile_prefix(truss_output::member_kind kind, const std::string& type, const std::string& code,
                                    const std::string& load, bool boxed);
  // The wind value the converter reads: field 2 times field 3 of the system file's first (or,
  // when `last`, last) "[WIND SPEEDS]" line, 3 decimals; "0" without one. A file that gives the
  // line (or any record) twice throws record_error naming both lines.
  static std::string wind_value(const std::string& system, bool last = false);
  // Writes the lines to `path` and starts "Wendo_Utility.exe" of the program folder on it, with
  // the path as its one argument; the completion prompt only when both succeeded. A file that
  // could not be written is not handed on; one the converter could not take stays.
  static void write_and_convert(truss_output::truss_output_writer& writer, const std::string& path);

  // The operation tail of the member (oriented, read into the fields below) by the rules of its
  // kind and code: "SH-00500,X-01200,L-05400,". False when a value does not fit its field.
  bool build_operations(std::string& tail);

  // The current member.
  sds_name member = {0, 0};
  truss_output::member_kind kind = truss_output::member_kind::none;
  std::string code;
  sds_point c1{}, c2{}, c3{}, c4{}, sm{}, em{}, middle{};
  double length = 0;

  owned_selection circles;
  std::string system_name;

 private:
  void write_pass(truss_output::member_kind k, std::vector<std::string>& block);
  bool read_member(const sds_name ent);

  // The operation entries: "<position><text><position>", sorted as texts.
  void add_entry(double position, const std::string& text);
  std::string five(double value);
  void add_side_holes(const double* a, const double* b, const char* tag);
  void add_fixings();
  void add_screws(const char* tag);
  void add_box_screws(const char* tag);
  void add_hole_positions(const char* tag);
  void add_crossings(bool second_side, const char* tag, const char* app, const char* exclusion, double trim,
                     const char* other_code);
  void add_overlaps(const char* tag, const char* app, const char* other_code, const char* exclusion);
  void add_marks(const char* kind_name, const char* tag);
  // Circles of the sheet with their centre and radius.
  template <class F>
  void for_each_circle(F&& visit) const;
  bool inside_outline(const sds_point p) const;

  std::vector<std::string> entries;
  bool overflow = false;
};
