// The Brackmoore coded-line machine file "<dwg>-W.mas": the count of member lines, then per
// machine member a member line "0001 <length 7> <count 5> <profile> <drawing 15><frame>-<code><n>"
// followed by its operation lines "<code 4> <position 7>". Plate-like members are numbered in one
// sequence per frame, stud-profile members in a second.
#pragma once

#include <string>
#include <vector>

#include "writer_frame.h"

class zf_bmoore : public output_writer {
 public:
  zf_bmoore() = default;
  void write_output();

  // The frame's records, name, type and wind letter; false (with nothing changed) when no
  // member carries all four records.
  bool read_frame_values();
  // The drawing name blank-filled or cut to 15 characters.
  static std::string name_field(const std::string& drawing_name);

  void write_bottom_plates();
  void write_top_plates();
  void write_noggins();
  void write_heads();
  void write_sills();
  void write_studs();

  void write_member_record(const sds_name member, std::size_t operations);
  void write_operation_records(std::vector<double>& positions, const char* code);

  // Positions along a plate-like member (oriented already).
  void inner_stud_positions(const sds_name member, std::vector<double>& out) const;  // line 34 inside
  void brace_positions(const sds_name member, std::vector<double>& out) const;       // line 17 inside
  void jamb_positions(const sds_name member, std::vector<double>& out) const;
  // Positions along a stud-profile member.
  void plate_crossings(const sds_name member, double d, std::vector<double>& out) const;
  void brace_plate_crossings(const sds_name member, std::vector<double>& out) const;

  std::string tdata, wind_letter = "L", record_text;
  std::vector<std::string> lines;
  int record_count = 0;

  std::string codes_taken() const override;

 private:
  enum class kind { bottom_plate, top_plate, noggin, head, sill, stud };
  void write_kind(kind k);
};
