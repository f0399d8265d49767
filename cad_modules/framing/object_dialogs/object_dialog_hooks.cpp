// The object list command's entries into dialogs of their own units.
#include "object_dialog_hooks.h"

#include "zf_list_beam.h"
#include "zf_list_ceiling.h"
#include "zf_list_frame.h"
#include "zf_list_load.h"
#include "zf_list_member.h"
#include "zf_list_post.h"
#include "zf_list_snx.h"
#include "zf_list_stud.h"

void open_wall_panel_dialog(const sds_name selection) { zf_list_frame::run(selection); }
void open_beam_dialog(const sds_name selection) { zf_list_beam::run(selection); }
void open_post_dialog(const sds_name selection) { zf_list_post::run(selection); }
void open_special_noggin_dialog(const sds_name selection) { zf_list_snx::run(selection); }
void open_stud_dialog(const sds_name selection) { zf_list_stud::run(selection); }
void open_member_dialog(const sds_name selection, int mode) { zf_list_member::run(selection, mode); }
void open_ceiling_dialog(const sds_name selection) { zf_list_ceiling::run(selection); }
void show_applied_loads(double dead, double roof_live, double snow, double wind_up, double wind_down, double floor_live,
                        double wall_mass, double horizontal_wind) {
  zf_list_load::show_applied_loads(dead, roof_live, snow, wind_up, wind_down, floor_live, wall_mass, horizontal_wind);
}
