// The object list command's entries into dialogs of their own units.
#include "object_dialog_hooks.h"

#include <string>

#include "zf_list_beam.h"
#include "zf_list_member.h"
#include "zf_list_post.h"
#include "zf_list_snx.h"
#include "zf_list_stud.h"

namespace {

void not_built(const char* what) { sds_prompt(("\nThe " + std::string(what) + " is not built yet...\n").c_str()); }

}  // namespace

void open_wall_panel_dialog(const sds_name) { not_built("wall panel dialog"); }
void open_beam_dialog(const sds_name selection) { zf_list_beam::run(selection); }
void open_post_dialog(const sds_name selection) { zf_list_post::run(selection); }
void open_special_noggin_dialog(const sds_name selection) { zf_list_snx::run(selection); }
void open_stud_dialog(const sds_name selection) { zf_list_stud::run(selection); }
void open_member_dialog(const sds_name selection, int mode) { zf_list_member::run(selection, mode); }
void open_ceiling_dialog(const sds_name) { not_built("ceiling panel dialog"); }
void show_applied_loads(double, double, double, double, double, double, double, double) {
  not_built("applied loads dialog");
}
