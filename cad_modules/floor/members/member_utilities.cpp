// The member utilities.
#include "member_utilities.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "floor/members/floor_member.h"

namespace {

void for_each_member(sds_name ss, void (*work)(const sds_name, void*), void* data) {
  long n = 0;
  sds_sslength(ss, &n);
  // A member whose record is refused ends the work; the selection is freed all the same.
  try {
    for (long i = 0; i < n; ++i) {
      sds_name e;
      if (sds_ssname(ss, i, e) == RTNORM) work(e, data);
    }
  } catch (...) {
    sds_ssfree(ss);
    throw;
  }
  sds_ssfree(ss);
}

struct units {
  double factor = 1;
  int lunits = 2, luprec = 0;
  units() { get_drawing_units(factor, lunits, luprec); }
};

void redraw() { sds_redraw(nullptr, 1); }

// A size of the member's record, read whole and refused naming the member when it is no number; 0
// for a member without a record.
double member_size(const sds_name e, const std::string& record, int field, const char* name) {
  if (record.empty()) return 0;
  return kept_record_of(record, "zf_member", describe_entity(e, "the floor member")).number(field, name);
}

}  // namespace

void zf_expand::run_jex() {
  const units u;
  sds_name ss;
  if (!select_members("\nSelect Members to Shrink\\Expand or Return for Global Selection...\n", ss)) return;
  for_each_member(
      ss,
      [](const sds_name e, void* data) {
        const units& u = *static_cast<const units*>(data);
        const std::string record = member_record_of(e);
        if (record.empty()) return;  // no section to flip between
        const kept_record r = kept_record_of(record, "zf_member", describe_entity(e, "the floor member"));
        const std::string drawn = r.field(member_field::drafting_width, "drafting width");
        const std::string section = r.field(member_field::actual_width, "actual width");
        if (drawn == section) return;
        sds_point c10, c11, c12, c13;
        if (get_entity_corners(e, c10, c11, c12, c13) != RTNORM) return;
        const double now = std::hypot(c11[0] - c10[0], c11[1] - c10[1]);
        const bool to_section = format_real(now / u.factor, 2, 0) != section;
        const double to = member_size(e, record, to_section ? member_field::actual_width : member_field::drafting_width,
                                      to_section ? "actual width" : "drafting width") *
                          u.factor;
        // Across the member from its 10-12 edge; a member drawn as a line widens to the right
        // of its run.
        double ax = c11[0] - c10[0], ay = c11[1] - c10[1];
        if (now <= 0) {
          const double run = std::hypot(c12[0] - c10[0], c12[1] - c10[1]);
          if (run <= 0) return;
          ax = (c12[1] - c10[1]) / run;
          ay = -(c12[0] - c10[0]) / run;
        } else {
          ax /= now;
          ay /= now;
        }
        sds_point n11 = {c10[0] + ax * to, c10[1] + ay * to, c11[2]};
        sds_point n13 = {c12[0] + ax * to, c12[1] + ay * to, c13[2]};
        set_entity_point(e, n11, 11);
        set_entity_point(e, n13, 13);
      },
      const_cast<units*>(&u));
  redraw();
}

void zf_find::run_jfj() {
  redraw();
  char text[512] = {0};
  if (cancel_fails(sds_getstring(0, "\nEnter Joint Number to Find...", text)) != RTNORM) return;
  std::string wanted = upper(text);
  sds_name ss;
  sds_resbuf* f = sds_buildlist(RTDXF0, "TRACE", 0);
  f->rbnext = sds_buildlist(-3, 1001, "zf_label", 0);
  const int rc = sds_ssget("X", nullptr, nullptr, f, ss);
  sds_relrb(f);
  if (rc != RTNORM) return;
  for_each_member(
      ss,
      [](const sds_name e, void* data) {
        const std::string label =
            read_kept_record(e, "zf_label", describe_entity(e, "the floor member"), record_need::optional).text;
        if (upper(label) == *static_cast<std::string*>(data)) mark_entity(e, 2);
      },
      &wanted);
}

void zj_integrity::run_jic() {
  redraw();
  struct state {
    units u;
    int count = 0;
  } s;
  sds_name ss;
  if (!select_members("\nSelect Floor Members for Integrity or Return for Global Selection...\n", ss)) return;
  for_each_member(
      ss,
      [](const sds_name e, void* data) {
        state& s = *static_cast<state*>(data);
        std::string record = member_record_of(e);
        std::erase_if(record, [](char c) { return c == '(' || c == ')'; });
        const double most = member_size(e, record, member_field::max_length, "maximum length") * s.u.factor;
        if (get_member_length(e) > most) {
          mark_entity(e, 1);
          ++s.count;
        }
      },
      &s);
  if (s.count > 0) sds_alert(("Found " + format_integer(s.count, 2, 0) + " Members Over Maximum Length...").c_str());
}

void zj_service::run_jis() {
  set_osmode(33);
  sds_point p1, p2;
  if (cancel_fails(sds_getpoint(nullptr, "\nSelect Starting Point for Service Hole...", p1)) != RTNORM) return;
  if (cancel_fails(sds_getpoint(p1, "\nSelect Ending Point for Service Hole...", p2)) != RTNORM) return;
  set_osmode(0);
  sds_resbuf* list = sds_buildlist(RTDXF0, "LINE", 8, "Service_hole", 62, 32, 10, p1, 11, p2, 0);
  const int rc = sds_entmake(list);
  sds_relrb(list);
  if (rc == RTNORM) {
    set_xdata_on_last_entity("zf_service", "1");
    set_xdata_on_last_entity("zeltfloor", "1");
  }
  redraw();
}

void zj_show::run_jss() {
  redraw();
  sds_name ss;
  if (!all_members(ss))
    return fail_selection(RTERROR, "\nNo floor members in the drawing: no member ends to show...\n");
  for_each_member(
      ss,
      [](const sds_name e, void*) {
        sds_point c10, c11, c12, c13;
        if (get_entity_corners(e, c10, c11, c12, c13) != RTNORM) return;
        mark_point(c10, 2);
        mark_point(c12, 1);
        sds_grdraw(c10, c12, 1, 0);
        sds_printf("\nYellow Represents Starting End..\n.");
        sds_printf("\nRed Represents Finishing End...\n");
      },
      nullptr);
}
