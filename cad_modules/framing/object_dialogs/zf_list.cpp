// The object list command: the pick, the recognition of the first entity and the dialog of its
// kind.
#include "zf_list.h"

#include <string>

#include "common/data_records.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "framing/dialogs/zf_code_frame.h"
#include "object_dialog_hooks.h"
#include "zf_edit_ref.h"
#include "zf_list_bath.h"
#include "zf_list_brace.h"
#include "zf_list_opening.h"

namespace {

constexpr const char* kPickFilter =
    "panel trace,panel beam,panel opening,panel bath,"
    "detail material,panel post,panel brace,"
    "vd_ref_a,vd_ref_b,panel 3d,panel stud,panel array"
    ",panel snx,panel ceiling";

// One selection by the filter -3 / 1001 <apps>.
int select_by_apps(const char* mode, const char* apps, sds_name out) {
  sds_resbuf* filter = sds_buildlist(-3, 1001, apps, 0);
  const int result = sds_ssget(mode, nullptr, nullptr, filter, out);
  sds_relrb(filter);
  return result;
}

}  // namespace

const char* zf_list::pick_filter() { return kPickFilter; }

void zf_list::run_cf() {
  zf_list command;
  command.list_objects();
}

void zf_list::list_objects() {
  int sortents = 0;
  const bool had_sortents = get_sysvar_integer("Sortents", sortents) == RTNORM;
  if (had_sortents) set_sysvar_integer("Sortents", 0);
  const int picked = pick_objects();
  if (picked == RTNORM) {
    open_object_dialog();
  } else if (picked != RTCAN && select_all_members() == RTNORM) {
    open_member_dialog(selection_, 1);
  }
  release();
  if (had_sortents) set_sysvar_integer("Sortents", sortents);
}

int zf_list::pick_objects() {
  sds_prompt("\nReturn for Options or Select a Framing Entity to List...\n");
  return cancel_fails(select_by_apps(nullptr, kPickFilter, selection_));
}

int zf_list::select_all_members() { return select_by_apps("X", "detail material", selection_); }

void zf_list::release() {
  if (selection_[0] || selection_[1]) sds_ssfree(selection_);
  selection_[0] = selection_[1] = 0;
}

zf_list::object_kind zf_list::kind_of(const sds_name ent) {
  auto has = [ent](const char* app) { return has_xdata(ent, app); };
  if (has("vd_ref*")) return object_kind::reference;
  if (has("panel trace") && !has("panel code")) return object_kind::code_frame;
  if (has("panel snx")) return object_kind::special_noggin;
  if (has("panel code")) return object_kind::wall_panel;
  if (has("panel stud") || has("panel array")) return object_kind::stud;
  if (has("panel beam")) return object_kind::beam;
  if (has("panel brace")) return object_kind::brace;
  if (has("panel post")) return object_kind::post;
  if (has("panel opening")) return object_kind::opening;
  if (has("panel bath")) return object_kind::bath;
  if (has("detail material")) return object_kind::member;
  if (has("panel ceiling")) return object_kind::ceiling;
  if (has("panel 3d")) return object_kind::panel_3d;
  return object_kind::none;
}

void zf_list::open_object_dialog() {
  sds_name first;
  if (sds_ssname(selection_, 0, first) != RTNORM) return;
  switch (kind_of(first)) {
    case object_kind::reference: return zf_edit_ref::run(selection_);
    case object_kind::code_frame: return zf_code_frame::code_picked(selection_);
    case object_kind::special_noggin: return open_special_noggin_dialog(selection_);
    case object_kind::wall_panel: return open_wall_panel_dialog(selection_);
    case object_kind::stud: return open_stud_dialog(selection_);
    case object_kind::beam: return open_beam_dialog(selection_);
    case object_kind::brace: return zf_list_brace::run(selection_);
    case object_kind::post: return open_post_dialog(selection_);
    case object_kind::opening: return zf_list_opening::run(selection_);
    case object_kind::bath: return zf_list_bath::run(selection_);
    case object_kind::member: return open_member_dialog(selection_, 0);
    case object_kind::ceiling: return open_ceiling_dialog(selection_);
    case object_kind::panel_3d: return follow_3d_panel(first);
    case object_kind::none: return;
  }
}

void zf_list::follow_3d_panel(const sds_name panel) {
  if (depth_ > 0) return;
  std::string handle;
  kept_text(panel, "panel 3d", "the 3D panel", handle);
  sds_name plan;
  if (handle.empty() || sds_handent(handle.c_str(), plan) != RTNORM) return;
  sds_name single = {0, 0};
  if (sds_ssadd(plan, nullptr, single) != RTNORM) return;
  release();
  selection_[0] = single[0];
  selection_[1] = single[1];
  ++depth_;
  open_object_dialog();
  --depth_;
}
