// The Lonta fixed-column machine file "<dwg>-W.mas": the count of member records, then per
// machine member a 58-column member record followed by its 58-column operation records. A
// record's frame, member and operation fields have fixed widths: a value too wide for them
// refuses the run rather than be cut into another member's ID.
#pragma once

#include <string>
#include <vector>

#include "writer_frame.h"

class zf_lonta : public output_writer {
 public:
  zf_lonta() = default;
  void write_output();

  // The frame's records, name, type and wall type; false (nothing changed but the wall type)
  // when no member carries all four records.
  bool read_frame_values();
  // The four-digit machine code of a section; any other section as it is.
  static std::string machine_code(const std::string& section);
  // The last four characters of "00NA" and the trimmed job number.
  static std::string job_code(const std::string& job_number);

  void write_bottom_plates();
  void write_top_plates();
  void write_noggins();
  void write_heads();
  void write_sills();
  void write_studs();

  void write_member_record(const sds_name member, std::size_t operations);
  void write_operation_records(std::vector<double>& positions, const char* code);

  // Positions along a plate member (oriented already): studs crossing its line 29 inside (kept
  // in plate_positions too); one in the middle of every gap of more than 300 between the
  // plate's ends and those positions.
  void inner_stud_positions(const sds_name member, std::vector<double>& out);
  void mid_gap_positions(std::vector<double>& out);
  // Along a stud: where the plates' lines 29 inside cross its centre line.
  void plate_crossings(const sds_name member, std::vector<double>& out) const;

  std::string job, wall_type = "EXT", tdata, section;
  // The frame's number, the file's frame column (frame_name, its letter and number, names it in
  // messages as every writer does).
  std::string frame_number;
  std::vector<std::string> lines;
  std::vector<double> plate_positions;
  int record_count = 0;

  std::string codes_taken() const override;

 private:
  enum class kind { bottom_plate, top_plate, noggin, head, sill, stud };
  void write_kind(kind k);
  std::string id_columns();
};
