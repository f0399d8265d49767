// The Lonta machine file: the run over the frames, the frame values, the fixed-column records,
// the kind steps and their positions.
#include "zf_lonta.h"
#include "common/text/text_helpers.h"

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/records/job_data.h"
#include "common/text/text_functions.h"
#include "position_helpers.h"

using namespace machine_output;

std::string zf_lonta::machine_code(const std::string& section) {
  static const char* const kCodes[][2] = {{"P60", "1028"}, {"P80", "1024"}, {"P10", "1023"},
                                          {"S60", "1029"}, {"S80", "0853"}, {"S10", "0804"}};
  for (const auto& row : kCodes)
    if (section == row[0]) return row[1];
  return section;
}

std::string zf_lonta::job_code(const std::string& job_number) {
  const std::string code = "00NA" + trimmed(job_number, " \t");
  return code.substr(code.size() - 4);
}

std::string zf_lonta::codes_taken() const {
  return "this machine's file takes bottom and top plates, noggins, heads and sills of a production code beginning "
         "\"P\", and every member of one beginning \"S\" as a stud; the code is the section's four-character "
         "machine code, P60, P80, P10, S60, S80 and S10 standing for 1028, 1024, 1023, 1029, 0853 and 0804";
}

void zf_lonta::write_output() {
  sds_prompt("\nCNC in Progress...Please Wait...\n");
  account_for_sticks();
  sds_regapp("zf_cnc_mark");
  job = job_code(field_of(build_job_details(), 2));
  read_drawing_name();
  for_each_frame(
      "trace,line,text", "detail *", "zf_cnc_mark,vd_cp", [this] { return read_frame_values(); },
      [this] {
        member_number = 1;
        // Crossings measured where the frame has its top plates, under the line the studs end at.
        const frame_top_plates laid(*this);
        write_bottom_plates();
        write_top_plates();
        write_noggins();
        write_heads();
        write_sills();
        write_studs();
        refuse_unwritten_sticks();
      });
  std::vector<std::string> file = {count_field(record_count, "member records")};
  file.insert(file.end(), lines.begin(), lines.end());
  const bool written = write_lines(output_path(drawing_name, "-W.mas"), file);
  sds_prompt(written ? "\nProcessing of CNC Complete...\n" : "\nProcessing of CNC NOT Complete...\n");
  release_members();
  sds_redraw(nullptr, 1);
}

bool zf_lonta::read_frame_values() {
  wall_type = "EXT";
  if (!read_all_frame_texts(tdata)) return false;
  const bool beam = field_of(cdata, 0) == "Webbed Beam";
  frame_number = field_of(cdata, beam ? 7 : 6);
  frame_name = field_of(cdata, beam ? 14 : 5) + frame_number;
  // The one rule every writer reads a frame's wall kind by (the index of its build flags).
  frame_type = wall_kind_of(cdata, ldata);
  if (frame_type >= 3) wall_type = "INT";
  return true;
}

std::string zf_lonta::id_columns() {
  // Columns 35 to 56: a frame name or member number too wide would be cut into another
  // member's ID, so it refuses the run.
  const std::string number = format_integer(member_number, 2, 0);
  return job + " " + wall_type + "   " + pad_field(frame_number, 3) + " " + pad_field(number, 2) + " " +
         pad_field(number, 4);
}

void zf_lonta::write_member_record(const sds_name member, std::size_t operations) {
  lines.push_back("0001 " + pad_field(format_real(get_member_length(member), 2, 1), 7) + " " +
                  pad_field(std::to_string(operations), 5) + " 9999 " + machine_code(section) + " LONT " +
                  id_columns() + "00");
  ++record_count;
}

void zf_lonta::write_operation_records(std::vector<double>& positions, const char* code) {
  int i = 1;
  for (double p : positions)
    lines.push_back(std::string(code) + " " + pad_field(format_real(p, 2, 1), 7) + "       9999 " +
                    machine_code(section) + " LONT " + id_columns() + pad_field(std::to_string(i++), 2));
  positions.clear();
}

void zf_lonta::write_bottom_plates() { write_kind(kind::bottom_plate); }
void zf_lonta::write_top_plates() { write_kind(kind::top_plate); }
void zf_lonta::write_noggins() { write_kind(kind::noggin); }
void zf_lonta::write_heads() { write_kind(kind::head); }
void zf_lonta::write_sills() { write_kind(kind::sill); }
void zf_lonta::write_studs() { write_kind(kind::stud); }

void zf_lonta::write_kind(kind k) {
  sds_name member;
  std::string record;
  for (long i = 0; member_at(i, member); ++i) {
    if (!read_material(member, record)) continue;
    const std::string word = field_of(record, 0);
    bool takes = true;
    switch (k) {
      case kind::bottom_plate: takes = word == "B_PLATE"; break;
      case kind::top_plate: takes = word == "T_PLATE"; break;
      case kind::noggin: takes = word.size() > 2 && word.substr(2) == "NOGGIN"; break;
      case kind::head: takes = word == "HEAD"; break;
      case kind::sill: takes = word == "SILL"; break;
      case kind::stud: break;
    }
    section = field_of(record, 5);
    if (!takes || !starts_with(section, k == kind::stud ? "S" : "P")) continue;
    member_length = get_member_length(member);
    if (!(member_length > 25)) {
      left_out(member);
      continue;
    }
    // A section the machine has no code for would shift every column after it.
    if (machine_code(section).size() != 4 && refusal.empty())
      refusal = "Frame " + frame_name + ", member " + format_integer(member_number, 2, 0) + ": the section " + section +
                " has no four-character machine code";
    material = record;

    if (k == kind::stud)
      orient_member_up(member);
    else
      orient_member_right(member);
    struct coded {
      const char* code;
      std::vector<double> at;
    };
    std::vector<coded> lists;
    if (k == kind::stud) {
      coded plates{"0003", {}}, services{"0007", {}};
      plate_crossings(member, plates.at);
      if (word == "T_PLATE") top_plate_fixings(member_length, plates.at);
      service_height_crossings(*this, member, services.at);
      service_line_crossings(*this, member, services.at);
      lists = {plates, services};
    } else {
      plate_positions = {0, member_length};
      coded holds{"0121", {}}, inner{"0014", {}}, edges{k == kind::bottom_plate ? "0013" : "0011", {}},
          gaps{"0013", {}};
      if (k == kind::bottom_plate && hold_downs_wanted(*this))
        marker_crossings(*this, member, "detail hhole", 25, holds.at);
      inner_stud_positions(member, inner.at);
      edge_stud_crossings(*this, member, 16, edges.at);
      if (k == kind::bottom_plate) doorway_notches(*this, member, edges.at);
      if (k == kind::top_plate || k == kind::noggin) mid_gap_positions(gaps.at);
      if (k == kind::bottom_plate) lists.push_back(holds);
      lists.push_back(inner);
      lists.push_back(edges);
      if (k == kind::top_plate || k == kind::noggin) lists.push_back(gaps);
      if (k == kind::top_plate || k == kind::noggin) {
        coded services{"0007", {}};
        add_jamb_services_left_out(*this, member, services.at, true);
        lists.push_back(services);
      }
    }
    std::size_t total = 0;
    for (coded& c : lists) sort_drop_within_3(c.at), total += c.at.size();
    write_member_record(member, total);
    for (coded& c : lists) write_operation_records(c.at, c.code);
    wrote_member(member);

    if (k == kind::stud)
      mark_number_above(*this, member, word);
    else if (k == kind::head || k == kind::sill)
      mark_number_beside(*this, member);
    else
      mark_number_left(*this, member);
    ++member_number;
  }
}

void zf_lonta::inner_stud_positions(const sds_name member, std::vector<double>& out) {
  sds_point a, b;
  if (!inset_side(member, 29, a, b)) return;
  for_each_other_member(member, [&](const sds_name other, const std::string& record) {
    sds_point p, q, at;
    if (!starts_with(field_of(record, 5), "S") || get_member_end_points(other, p, q) != RTNORM ||
        !segments_cross(a, b, p, q, at))
      return;
    out.push_back(sds_distance(a, at));
    plate_positions.push_back(sds_distance(a, at));
  });
}

void zf_lonta::mid_gap_positions(std::vector<double>& out) {
  sort_unique_reals(plate_positions, 2.0);
  for (std::size_t i = 1; i < plate_positions.size(); ++i)
    if (plate_positions[i] - plate_positions[i - 1] > 300)
      out.push_back((plate_positions[i] + plate_positions[i - 1]) / 2);
}

void zf_lonta::plate_crossings(const sds_name member, std::vector<double>& out) const {
  sds_point s, e;
  if (get_trace_end_midpoints(member, s, e) != RTNORM) return;
  for_each_other_member(member, [&](const sds_name other, const std::string& record) {
    sds_point a, b, at;
    if (starts_with(field_of(record, 5), "P") && inset_side(other, 29, a, b) && segments_cross(s, e, a, b, at))
      out.push_back(sds_distance(s, at));
  });
}
