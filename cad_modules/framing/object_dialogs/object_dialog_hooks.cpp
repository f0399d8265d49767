// The object list command's entries into dialogs of their own units.
#include "object_dialog_hooks.h"

#include <string>

#include "zf_list_ceiling.h"
#include "zf_list_frame.h"
#include "zf_list_load.h"

namespace {

void not_built(const char* what) { sds_prompt(("\nThe " + std::string(what) + " is not built yet...\n").c_str()); }

}  // namespace

void open_wall_panel_dialog(const sds_name selection) { zf_list_frame::run(selection); }
void open_beam_dialog(const sds_name) { not_built("beam dialog"); }
void open_post_dialog(const sds_name) { not_built("post dialog"); }
void open_special_noggin_dialog(const sds_name) { not_built("special noggin dialog"); }
void open_stud_dialog(const sds_name) { not_built("stud dialog"); }
void open_member_dialog(const sds_name, int) { not_built("member dialog"); }
void open_ceiling_dialog(const sds_name selection) { zf_list_ceiling::run(selection); }
void show_applied_loads(double dead, double roof_live, double snow, double wind_up, double wind_down, double floor_live,
                        double wall_mass, double horizontal_wind) {
  zf_list_load::show_applied_loads(dead, roof_live, snow, wind_up, wind_down, floor_live, wall_mass, horizontal_wind);
}
