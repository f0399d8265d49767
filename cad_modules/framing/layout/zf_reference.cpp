#include "zf_reference.h"

#include <algorithm>
#include <cmath>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/job_status.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"

zf_reference::zf_reference() { get_sysvar_real("dimtxt", size_); }

zf_reference::~zf_reference() {
  if (have_marks_) sds_ssfree(marks_);
  if (have_mark_) sds_ssfree(mark_);
}

void zf_reference::run_ref() {
  int osmode = 0;
  get_sysvar_integer("osmode", osmode);
  {
    zf_reference reference;
    reference.place_mark();
  }
  sds_redraw(nullptr, 1);
  set_osmode(osmode);
}

void zf_reference::place_mark() {
  select_marks();
  scan_marks();
  if (pick_point() == RTNORM) draw_mark();
  clear_job_status_flags("0 1 2 3");
}

void zf_reference::select_marks() {
  sds_resbuf* filter = sds_buildlist(RTDXF0, "circle,lwpolyline", -3, 1001, "vd_ref_a,vd_ref_b", 0);
  have_marks_ = sds_ssget("X", nullptr, nullptr, filter, marks_) == RTNORM;
  sds_relrb(filter);
}

void zf_reference::scan_marks() {
  long count = 0;
  if (have_marks_) sds_sslength(marks_, &count);
  // With marks in the drawing the next one is the secondary of the highest primary number.
  for (long i = 0; i < count; ++i) {
    sds_name mark;
    if (sds_ssname(marks_, i, mark) != RTNORM) continue;
    bool present = false;
    const double value = read_kept_number(mark, "vd_ref_a", describe_entity(mark, "the reference mark"),
                                          record_need::optional, kNotNegative, &present);
    if (present) number_ = std::max(number_, value);
    kind_ = "b";
  }
}

int zf_reference::pick_point() {
  set_osmode(33);
  sds_initget(0, "S P");
  int r = cancel_fails(sds_getpoint(nullptr,
                                    kind_ == "a" ? "\n'S' for Secondary or Select Primary Reference Point..."
                                                 : "\n'P' for Primary or Select Secondary Reference Point...",
                                    point_));
  if (r == RTKWORD) {
    char word[64] = "";
    sds_getinput(word);
    if (word[0] == 'P') {
      kind_ = "a";
      number_ += 1;
    } else if (word[0] == 'S') {
      kind_ = "b";
    }
    sds_initget(0, "S P");
    r = cancel_fails(sds_getpoint(
        nullptr, kind_ == "a" ? "\nSelect Primary Reference Point..." : "\nSelect Secondary Reference Point...",
        point_));
  }
  set_osmode(0);
  return r;
}

void zf_reference::tag_last() {
  sds_name last;
  if (sds_entlast(last) != RTNORM) return;
  sds_ssadd(last, mark_, mark_);
  set_entity_properties(last, "defpoints", "Continuous", kind_ == "a" ? 70 : 75);
  set_xdata_text(last, "zf_frame", "1");
}

void zf_reference::draw_mark() {
  if (sds_ssadd(nullptr, nullptr, mark_) != RTNORM) return;
  have_mark_ = true;
  const double s = size_;
  sds_point a1, a2, centre;
  sds_polar(point_, M_PI, 2.4 * s, a1);
  sds_polar(a1, M_PI, 5 * s, a2);
  sds_polar(a2, M_PI, 1.7 * s, centre);
  const std::string number = format_real(number_, 2, 0);
  sds_command(RTSTR, "text", RTSTR, "m", RTPOINT, centre, RTREAL, s, RTSTR, "0", RTSTR, number.c_str(), 0);
  tag_last();
  sds_command(RTSTR, "polyline", RTPOINT, point_, RTSTR, "w", RTREAL, 0.0, RTREAL, s, RTPOINT, a1, RTSTR, "w", RTREAL,
              0.0, RTREAL, 0.0, RTPOINT, a2, RTSTR, "", 0);
  tag_last();
  set_xdata_on_last_entity("vd_ref_" + kind_, number);
  set_xdata_on_last_entity("vd_ref_" + number, number);
  sds_command(RTSTR, "circle", RTPOINT, centre, RTREAL, 1.7 * s, 0);
  tag_last();
  // The three entities of the mark move and erase as one: an unnamed group.
  sds_command(RTSTR, "-group", RTSTR, "c", RTSTR, "*", RTSTR, "Zeltseries", RTPICKS, mark_, RTSTR, "", 0);
}
