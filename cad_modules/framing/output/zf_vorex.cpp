// The Vorex stud take-off: the whole drawing's plates and studs by their marker records, the
// spacing of the studs along each plate, and the numbered files.
#include "zf_vorex.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "design_gate.h"
#include "position_helpers.h"

using namespace machine_output;

namespace {

int select_all(const char* apps, sds_name out) {
  sds_resbuf* filter = sds_buildlist(RTDXF0, "TRACE", -3, 1001, apps, 0);
  const int status = sds_ssget("X", nullptr, nullptr, filter, out);
  sds_relrb(filter);
  if (status != RTNORM) out[0] = out[1] = 0;
  return status;
}

void free_set(sds_name ss) {
  if (ss[0] || ss[1]) sds_ssfree(ss);
  ss[0] = ss[1] = 0;
}

}  // namespace

zf_vorex::~zf_vorex() {
  free_set(studs);
  free_set(plates);
}

void zf_vorex::write_output() {
  sds_prompt("\nCNC Takeoff in Progress...Please Wait...\n");
  if (select_plates_and_studs() == RTNORM) build_lines();
  // The stud set is selected first: without studs the plates are not looked for.
  const bool no_studs = !studs[0] && !studs[1];
  refuse_when_empty(no_studs, "The drawing holds no stud trace to write (a TRACE carrying a \"*stud*\" record)");
  refuse_when_empty(lines.empty(),
                    "The drawing holds no plate to write (a TRACE carrying \"VD_TPLATE\", \"VD_BPLATE\", "
                    "\"VD_HEAD\" or \"VD_SILL\")");
  write_files();
  const bool written = !refused();
  free_set(studs);
  free_set(plates);
  sds_redraw(nullptr, 1);
  sds_prompt(written ? "\nProcessing of CNC Complete...\n" : "\nProcessing of CNC NOT Complete...\n");
}

int zf_vorex::select_plates_and_studs() {
  const int status = select_all("*stud*", studs);
  if (status != RTNORM) return status;
  return select_all("VD_TPLATE,VD_BPLATE,VD_HEAD,VD_SILL", plates);
}

void zf_vorex::build_lines() {
  long count = 0;
  sds_sslength(plates, &count);
  for (long i = 0; i < count; ++i) {
    sds_name plate;
    // A plate of a frame the design gate held back is not written.
    if (sds_ssname(plates, i, plate) != RTNORM || wall_output::on_held_view(plate)) continue;
    const double length = get_member_length(plate);
    const std::string label = plate_label(plate);
    lines.push_back(label + "," + format_spacing(collect_stud_positions(plate, length), length));
  }
}

std::string zf_vorex::plate_label(const sds_name plate) {
  const std::string number =
      read_kept_record(plate, "vd_nu", describe_entity(plate, "the plate"), record_need::optional).text;
  frame_name = number;
  std::string suffix;
  if (has_xdata(plate, "vd_tplate")) suffix = "-TP";
  if (has_xdata(plate, "vd_bplate")) suffix = "-BP";
  if (has_xdata(plate, "vd_head")) suffix = "-TH";
  if (has_xdata(plate, "vd_sill")) suffix = "-BH";
  return pad_field(number, 3) + suffix;
}

std::vector<double> zf_vorex::collect_stud_positions(const sds_name plate, double length) const {
  std::vector<double> out;
  sds_point c1, c2, c3, c4, far;
  if (get_entity_corners(plate, c1, c2, c3, c4) != RTNORM) return out;
  // The side runs 10 beyond the plate's far end: a stud just past it still counts.
  sds_polar(c4, sds_angle(c2, c4), 10, far);
  long count = 0;
  sds_sslength(studs, &count);
  for (long i = 0; i < count; ++i) {
    sds_name stud;
    sds_point s1, s2, s3, s4, at;
    if (sds_ssname(studs, i, stud) != RTNORM || get_entity_corners(stud, s1, s2, s3, s4) != RTNORM) continue;
    const bool swap = s1[0] > s2[0];
    if (!segments_cross(c2, far, swap ? s2 : s1, swap ? s4 : s3, at)) continue;
    const double d = sds_distance(c2, at);
    if (d > 40) out.push_back(std::min(d, length - 40));
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::string zf_vorex::format_spacing(const std::vector<double>& positions, double length) {
  std::vector<double> kept;
  double previous = 0;
  for (double p : positions) {
    if (p < previous + 40) p = previous + 40;
    previous = p;
    kept.push_back(std::min(p, length - 40));
  }
  int count = static_cast<int>(kept.size());
  std::string text;
  double previous_kept = 0;
  for (double k : kept) {
    const std::string gap = format_real(k - previous_kept, 2, 0);
    previous_kept = k;
    if (gap == "0")
      --count;
    else
      text += "," + gap;
  }
  return count != 0 ? format_integer(count, 2, 0) + text : text;
}

// 90 lines in the first file, 89 in each further one; a full file opens the next at once, so 90
// lines leave an empty second file. A refused run writes none of them.
void zf_vorex::write_files() {
  read_drawing_name();
  if (refused()) {
    write_lines(output_path(drawing_name, "-1P.csv"), {});
    return;
  }
  std::size_t at = 0;
  for (int n = 1;; ++n) {
    const std::size_t take = std::min<std::size_t>(n == 1 ? 90 : 89, lines.size() - at);
    const std::vector<std::string> part(lines.begin() + static_cast<long>(at),
                                        lines.begin() + static_cast<long>(at + take));
    write_lines(output_path(drawing_name, "-" + format_integer(n, 2, 0) + "P.csv"), part);
    at += take;
    if (take < (n == 1 ? 90u : 89u)) break;
  }
}
