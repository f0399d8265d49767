// The object list command's entries into dialogs of their own units.
#include "object_dialog_hooks.h"

#include <string>

namespace {

void not_built(const char* what) { sds_prompt(("\nThe " + std::string(what) + " is not built yet...\n").c_str()); }

}  // namespace

void open_wall_panel_dialog(const sds_name) { not_built("wall panel dialog"); }
void open_beam_dialog(const sds_name) { not_built("beam dialog"); }
void open_post_dialog(const sds_name) { not_built("post dialog"); }
void open_special_noggin_dialog(const sds_name) { not_built("special noggin dialog"); }
void open_stud_dialog(const sds_name) { not_built("stud dialog"); }
void open_member_dialog(const sds_name, int) { not_built("member dialog"); }
void open_ceiling_dialog(const sds_name) { not_built("ceiling panel dialog"); }
void show_applied_loads(double, double, double, double, double, double, double, double) {
  not_built("applied loads dialog");
}
