// Member orientation, end insets and tool lists of the floor writers.
#include "member_tools.h"

#include <utility>

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/output/position_helpers.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "floor_writer.h"

namespace floor_output {

using machine_output::write_corners;

void orient_trace(const sds_name member, bool left_to_right, bool a_low) {
  sds_point a, b, c, d;
  if (get_entity_corners(member, a, b, c, d) != RTNORM) return;
  // Swapping A with C and B with D turns the trace end for end and keeps each pair across its own
  // end.
  if (left_to_right ? c[0] < a[0] : c[0] > a[0]) write_corners(member, c, d, a, b);
  // The corners are read again because the write above may have changed them, and the side test
  // must see the new order.
  if (get_entity_corners(member, a, b, c, d) != RTNORM) return;
  // Swapping A with B and C with D changes sides without moving the ends, so the direction set
  // above holds.
  if (a_low ? b[1] < a[1] : b[1] > a[1]) write_corners(member, b, a, d, c);
}

void orient_member_corners(const sds_name member) { orient_trace(member, true, true); }

void orient_top_chord_corners(const sds_name member) { orient_trace(member, false, false); }

end_notch_lengths end_notches(const sds_name chord) {
  end_notch_lengths n;
  const std::string entity = member_entity(chord);
  n.start.length = read_kept_number(chord, "zf_lhnotch", entity, record_need::optional, kNotNegative, &n.start.present);
  n.end.length = read_kept_number(chord, "zf_rhnotch", entity, record_need::optional, kNotNegative, &n.end.present);
  sds_point a, b, c, d;
  // The records were read as left for start and right for end; a chord whose far end lies further
  // left needs them exchanged. With equal x, or unreadable corners, they stay as read.
  if (get_entity_corners(chord, a, b, c, d) == RTNORM && c[0] < a[0]) std::swap(n.start, n.end);
  return n;
}

int inset_member_ends(double d, sds_point a, sds_point b, sds_point c, sds_point dd) {
  return machine_output::offset_member_corners(d, a, b, c, dd);
}

void append_tool_positions(const std::vector<double>& positions, const std::string& tool, std::string& line) {
  for (double p : positions) line += "," + tool + "," + format_real_fixed(p, 1);
}

}  // namespace floor_output
