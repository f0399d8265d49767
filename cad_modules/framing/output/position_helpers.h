// The crossings and holes of the wall module's machine-output writers, read from the detailed
// frame of one view (the writer's members and frame records). The thinning, orientation and
// segment crossings they are built on are the shared ones of cad_modules/common/output.
#pragma once

#include <string>
#include <vector>

#include "common/output/position_helpers.h"
#include "host/sds.h"

class output_writer;

namespace machine_output {

// For every other "JSTUD" of the writer's members whose centre line crosses the member's edge
// c2-c4 at d from c2 with 225 < d < edge length - 225: the crossing moved 200 along the jamb
// stud's c3 -> c4 gives the plate line "   " + four-digit distance from c2 + " 3".
void collect_jamb_holes(output_writer& writer, const sds_name member);

// The crossings that place a member's tool operations, on a member oriented already. Each scans
// the writer's other members (never the member itself) in selection order and appends to `out`.
//
// Dimples: every other member whose "detail material" field 5 begins with `tool` ("CNC", or
// "CNCP" for the plates only), its first long side moved the writer's plate_offset toward its
// second (to its centre line where the system sets no offset, 0), where the member's centre line
// crosses it; distance from the member's start mid-point.
void centre_line_dimples(const output_writer& w, const sds_name member, std::vector<double>& out,
                         const char* tool = "CNC");
// The stretch of a member's long side (0: c1-c3, 1: c2-c4) that another member covers: the
// other member's centre line must cross that side, and the lines of both its long sides must
// meet the side's line; the two meeting points as signed positions from the side's start.
// Studs are the members whose field 5 begins with "CNCS"; braces the "KBRACE"s whose field 5
// begins with "CNC".
struct covered_span {
  double a, b;
};
void side_spans(const output_writer& w, const sds_name member, int side, bool braces, std::vector<covered_span>& out);
// The stretch a plate (field 5 beginning with "CNCP") covers on a member whose centre line it
// crosses: the lowest and highest of the four meetings of the plate's long side lines with the
// member's, each measured along the member's own side.
void plate_spans(const output_writer& w, const sds_name member, std::vector<covered_span>& out);
// The frame's service heights (cdata field 11, read word by word up to the first that is not
// above 0): the line through the bottom plate's start and end moved h up, where it crosses the
// member's first long side; distance from c1.
void service_height_crossings(const output_writer& w, const sds_name member, std::vector<double>& out);
// Jambs (a "detail material" beginning with "J", field 5 beginning with "CNC"): their first long
// side moved 150 toward the second, where the member's centre line crosses it, when the distance
// d from the start mid-point has 50 < d < member_length - 50.
void jamb_crossings(const output_writer& w, const sds_name member, std::vector<double>& out);
// Hole marks ("detail hhole", a text whose alignment point is the hole), only when the frame's
// bdata field 22 holds "1" at the frame type's place: the vertical 10 across the point crosses
// the member's first long side at d from c1 with 15 < d < side length - 15.
void hole_marker_crossings(const output_writer& w, const sds_name member, std::vector<double>& out);

// Whether the system machines the frame's bolt (hold-down) holes: bdata field 22 holds "1" at
// the frame type's place (a frame type past its end wants none). Every writer asks this before
// it puts a bolt-hole mark on a member, so the machine files and the XML import file carry the
// same holes.
bool hold_downs_wanted(const output_writer& w);
// Marks carrying `app` (the member itself included; a text whose alignment point is the mark):
// the vertical 10 across the point crosses the member's first long side at d from c1, kept when
// margin < d < side length - margin.
void marker_crossings(const output_writer& w, const sds_name member, const char* app, double margin,
                      std::vector<double>& out);
// Other members whose "detail material" field 5 begins with "S": where their centre line
// crosses the member's first long side, the distance from c1 held `margin` from either end.
void edge_stud_crossings(const output_writer& w, const sds_name member, double margin, std::vector<double>& out);
// Other entities carrying "detail service": where their centre line crosses the member's first
// long side, the distance from c1.
void service_line_crossings(const output_writer& w, const sds_name member, std::vector<double>& out);

// How far the frame lays a top plate below where its sheet draws it. The sheet draws a top plate
// above the line its studs end at (its first side, taken left to right, the lower one); in the
// frame it stands under that line and takes the studs' ends, as the bottom plate stands on the
// base, so that the frame keeps to its height. (0, 0) for every other member.
void top_plate_drop(const sds_name member, const std::string& record, double drop[2]);

// The view's top plates laid where the frame has them (`top_plate_drop`) for as long as the
// object lives, so that a writer measuring crossings in the drawing measures the frame's; the
// sheet gets its plates back when the object goes.
class frame_top_plates {
 public:
  explicit frame_top_plates(const output_writer& w);
  // One member moved down by `drop` (`top_plate_drop`'s answer for it).
  frame_top_plates(const sds_name member, const double drop[2]);
  ~frame_top_plates();
  frame_top_plates(const frame_top_plates&) = delete;
  frame_top_plates& operator=(const frame_top_plates&) = delete;

 private:
  struct laid {
    sds_name plate;
    double drop[2];
  };
  std::vector<laid> laid_;
};

// Whether a member's kind word names a stud: the stud kinds ("STUD", "JSTUD", "ESTUD", ...) and
// the junction stud that stands across the wall where another butts in.
bool is_stud_word(const std::string& word);

// Whether either end mid-point of `other` (its centre line's ends) lies in the member's outline:
// the member takes that end, as a plate facing its studs takes theirs, and is not cut for it.
bool takes_end_of(const sds_name member, const sds_name other);

// Where a bottom plate is notched for the framer to cut a doorway out: inside each side of every
// doorway, `inset` from the side, as distances along the plate from its start mid-point, in
// order. A doorway's jamb is a "JSTUD" standing on the plate that crosses no sill; its opening
// lies on the side its head is; the doorway's other side is the next stud standing on the plate
// that way (the other jamb, or the end stud of a door at the frame's end).
void doorway_notch_places(const output_writer& w, const sds_name plate, double inset, std::vector<double>& out);
// The doorway notches the system asks for (bdata field 18 "1"): `doorway_notch_places` 24 inside
// each side, as the CSV and the XML import file place them.
void doorway_notches(const output_writer& w, const sds_name plate, std::vector<double>& out);
// The service holes beside the jambs of a top plate or a noggin that the roll-former's frame has
// (`jamb_service_points`, as the CSV and the XML import file place them) and that the writer's own
// rule gave none, added to the writer's `services`: a hole already there within kJambServiceReach
// of one stands for it (each machine sets the hole beside a jamb at its own distance from it).
// When `services` holds only the writer's holes beside jambs (`jambs_only`), one of them with no
// such hole near, which would stand where the frame's rule moved its hole clear of a stud or
// found no room for one, goes, and so does one that would run into a stud crossing the member or
// the notch cut for it (as `jamb_service_points` keeps the frame's clear), the frame's hole
// going in its place. Distances along the member from its start mid-point.
void add_jamb_services_left_out(const output_writer& w, const sds_name member, std::vector<double>& services,
                                bool jambs_only);
constexpr double kJambServiceReach = 60;
// The service holes beside the jambs in a top plate or a noggin: where a "JSTUD"'s second long
// side crosses the member's second long side (both run 10 past their ends), more than 35 from
// the side's ends, on the member's first long side 125 along the jamb's first-to-second
// direction (lengths in millimetres times `scale`, the drawing units of one), or on its upper
// long side when `web_side` (a top plate, whose web is on top);
// the points in the drawing that lie along the member. A hole (kServiceHoleReach either side of
// its place) that would run into a stud crossing the member, into the notch the roll-former
// cuts the member for that stud (kStudNotchReach either side of the stud's centre line, from the
// member's end where the stud stands at it, punched kToolClearance wider each side) or into a
// hole placed beside another jamb before it, its edge measured to theirs, moves the least way
// clear of them, no further than it stood from the jamb; one that cannot is left out.
//
// The roll-former's tool clearance (its "Tool_Clearance", 2 mm as the machine ships): it punches
// every cut that much wider at each side, and a hole keeps as much steel to the next operation.
constexpr double kToolClearance = 2;
// What a service hole takes of its member: its 32 tool and the 1.5 its two punches stand apart
// either side, 17.5 from the place.
constexpr double kServiceHoleBody = 17.5;
// How far from its place a service hole keeps the next operation: its body and the clearance.
constexpr double kServiceHoleReach = kServiceHoleBody + kToolClearance;
// The notch a member crossing a stud is cut with: half the roll-former's 45 notch tool.
constexpr double kStudNotchReach = 22.5;
struct placed_point {
  sds_point at;
};
void jamb_service_points(const output_writer& w, const sds_name member, double scale, bool web_side,
                         std::vector<placed_point>& out);
}  // namespace machine_output
