/*
 * Draws annotation marks from points the user picks, with sizes that are multiples of the
 * dimension text height h. A numbered mark reads the last number from the layer "0" record, offers
 * the next, stores the accepted one and then draws. Leaders are normalised first into a minimum
 * length and a shoulder direction, and the drawing helpers work from that. Each entity is handed
 * to a drawn_set directly after it is made, so the mark ends up as one group.
 */
#include "marks.h"

#include "common/data_records.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "drafting_helpers.h"

namespace marks {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kColour = 70;
constexpr const char* kLayer = "dim";

double text_height() {
  // 2.5 is the fallback height, kept if the variable can't be read.
  double h = 2.5;
  get_sysvar_real("dimtxt", h);
  return h;
}

void copy(const sds_point from, sds_point to) { to[0] = from[0], to[1] = from[1], to[2] = from[2]; }

// The drawing's layer "0" entity serves as the carrier; if the lookup fails nothing is stored.
void store_number(const std::string& app, const std::string& number) {
  sds_name layer;
  if (sds_tblobjname("LAYER", "0", layer) == RTNORM) set_xdata_text(layer, app, number);
}

// The mark's number: the offered one, or the integer typed; false on a cancel.
bool ask_number(const std::string& prompt, std::string& number) {
  int typed = 0;
  const int status = sds_getint((prompt + number + " >...").c_str(), &typed);
  // Enter alone gives RTNONE, which leaves the offered number as it is and still counts as
  // accepted.
  if (status == RTNORM) number = format_integer(typed, 2, 0);
  return status == RTNORM || status == RTNONE;
}

// The second point with the snap angle at 45 degrees, which is 0 afterwards.
int ask_next_point(const char* prompt, const sds_point p1, sds_point p2) {
  set_sysvar_real("snapang", degrees_to_radians(45));
  const int status = sds_getpoint(p1, prompt, p2);
  // Reset before the status is looked at, so a cancelled point doesn't leave the snap angle
  // turned.
  set_sysvar_real("snapang", 0);
  return status;
}

// The arrowed leader p1, A, p2, p3: widening from 0 at p1 to 0.75 h over 1.5 h, then width 0.
void draw_leader(const leader& l, const sds_point p3, double h, drafting::drawn_set& set) {
  sds_point a;
  sds_polar(l.p1, sds_angle(l.p1, l.p2), 1.5 * h, a);
  sds_command(RTSTR, "pline", RTPOINT, l.p1, RTSTR, "w", RTREAL, 0.0, RTREAL, 0.75 * h, RTPOINT, a, RTSTR, "w", RTREAL,
              0.0, RTREAL, 0.0, RTPOINT, l.p2, RTPOINT, p3, RTSTR, "", 0);
  set.take_last();
}

void draw_numbered_circle(const sds_point c, double h, const std::string& number, drafting::drawn_set& set) {
  sds_command(RTSTR, "circle", RTPOINT, c, RTREAL, 1.25 * h, 0);
  set.take_last();
  drafting::text("M", c, h, number);
  set.take_last();
}

}  // namespace

std::string next_number(const std::string& app) {
  // The last number is read whole: a damaged one ("1O") is refused naming the record, never taken
  // as 1 to give a mark a second time.
  const kept_record last = read_layer_zero_record(app);
  if (!last.present) return "1";
  if (last.field_count() != 1) last.refuse("(\"" + last.text + "\") is no number");
  // A stored "7" offers "8". The record must hold exactly one field, within 0 to 1e9.
  return format_real(last.number(0, "last number", {0, 1e9}) + 1, 2, 0);
}

leader leader_towards(const sds_point p1, const sds_point p2, double h) {
  leader l;
  copy(p1, l.p1);
  copy(p2, l.p2);
  // With h 2.5 the minimum is 10: a p2 only 3 away is pushed out to 10 along the same direction.
  // That leaves room for the arrowhead, which takes 1.5 h. A p2 straight above or below p1 counts
  // as right.
  if (sds_distance(p1, p2) < 4 * h) sds_polar(p1, sds_angle(p1, p2), 4 * h, l.p2);
  l.shoulder_angle = l.p2[0] < p1[0] ? kPi : 0;
  return l;
}

void run_ibm() {
  const double h = text_height();
  std::string number = next_number("bubble_mark");
  if (!ask_number("\nEnter Text for Bubble Mark...< ", number)) return;
  sds_point p1, p2;
  if (sds_getpoint(nullptr, "\nSelect a Location of Bubble Mark...", p1) != RTNORM) return;
  const int status = ask_next_point("\nSelect Next Point for Bubble Mark...", p1, p2);
  // Stored before the status is tested, so a number accepted at the prompt is used up even if the
  // second point is cancelled.
  store_number("bubble_mark", number);
  if (status == RTNORM) {
    const leader l = leader_towards(p1, p2, h);
    sds_point p3, c;
    // The shoulder is the leader's length less 1.5 h, at least 2.5 h given the 4 h minimum. For h
    // 2.5 and a leader of 10 it is 6.25, and the centre lies 3.125 further, exactly the circle's
    // radius, so the line ends on the circle.
    sds_polar(l.p2, l.shoulder_angle, sds_distance(l.p1, l.p2) - 1.5 * h, p3);
    sds_polar(p3, l.shoulder_angle, 1.25 * h, c);
    drafting::drawn_set set(kLayer, kColour);
    draw_leader(l, p3, h, set);
    draw_numbered_circle(c, h, number, set);
  }
  sds_redraw(nullptr, 1);
}

void run_iim() {
  const double h = text_height();
  std::string number = next_number("item_mark");
  if (!ask_number("\nEnter Text for Item Mark...< ", number)) return;
  sds_point c;
  const int status = sds_getpoint(nullptr, "\nSelect a Location of Item Mark...", c);
  store_number("item_mark", number);
  if (status == RTNORM) {
    drafting::drawn_set set(kLayer, kColour);
    draw_numbered_circle(c, h, number, set);
  }
  sds_redraw(nullptr, 1);
}

void run_ilt() {
  const double h = text_height();
  sds_point p1, p2;
  if (sds_getpoint(nullptr, "\nSelect a Location of Leader...", p1) != RTNORM) return;
  if (ask_next_point("\nSelect Next Point for Leader...", p1, p2) != RTNORM) return;
  const leader l = leader_towards(p1, p2, h);
  sds_point p3, at;
  sds_polar(l.p2, l.shoulder_angle, 5 * h, p3);
  sds_polar(p3, l.shoulder_angle, h, at);
  // The text is anchored on the side facing the shoulder and so runs away from the leader.
  const char* justification = l.p2[0] < p1[0] ? "mr" : "ml";
  drafting::drawn_set set(kLayer, kColour);
  // Drawn before the text is asked for, so the user types with the leader in view; if the text is
  // cancelled the leader stays.
  draw_leader(l, p3, h, set);
  char text[512] = "";
  // The 1 lets the text contain spaces; with 0 a space would end the input.
  if (sds_getstring(1, "\nEnter Text for Leader...", text) == RTNORM) {
    drafting::text(justification, at, h, text);
    set.take_last();
  }
  // Grouped explicitly here because the set lives until the function returns, after the redraw.
  set.group();
  sds_redraw(nullptr, 1);
}

}  // namespace marks
