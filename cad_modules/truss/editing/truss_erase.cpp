#include "truss_erase.h"

#include "common/module_frame.h"
#include "truss/editing/edit_helpers.h"
#include "truss/editing/truss_status_marks.h"
#include "truss/editing/zt_onpage_list.h"

void truss_erase::run_tew() {
  truss_erase command;
  command.erase_webs();
  sds_redraw(nullptr, 1);
}

void truss_erase::erase_webs() {
  sds_prompt("\nSelect Webs to Erase...");
  if (cancel_fails(webs.select(nullptr, "trace,lwpolyline", "web,truss wchord")) != RTNORM) return;
  for (long i = 0; i < webs.count(); ++i) {
    sds_name web;
    if (!webs.at(i, web)) continue;
    const std::string handle = truss_edit::handle_of(web);
    erase_circles_inside(web);
    erase_linked(handle);
    sds_entdel(web);
  }
  webs.release();
  mark_engineering_failed();
  zt_onpage_list::run_tus();
}

// A hatch is linked the same way as texts and blocks (the hatch of a box or a splice plate), so
// that it does not stay behind when its outline goes.
void truss_erase::erase_linked(const std::string& handle) {
  if (handle.empty()) return;
  owned_selection linked;
  if (linked.select("X", "text,insert,hatch", handle) != RTNORM) return;
  for (long i = 0; i < linked.count(); ++i) {
    sds_name ent;
    if (linked.at(i, ent)) sds_entdel(ent);
  }
}

void truss_erase::erase_entity(const sds_name ent) {
  erase_linked(truss_edit::handle_of(ent));
  sds_entdel(ent);
}

void truss_erase::erase_circles_inside(const sds_name outline) {
  sds_point o[4];
  if (truss_edit::outline_of(outline, o)) truss_edit::erase_circles_inside(o);
}
