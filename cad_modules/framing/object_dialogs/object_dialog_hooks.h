// The dialogs the object list command opens that live in units of their own. Each opens its dialog
// on the whole pick (the member dialog with a mode: 0 the picked members, 1 every detailed member
// of the drawing).
#pragma once

#include "host/sds.h"

void open_wall_panel_dialog(const sds_name selection);
void open_beam_dialog(const sds_name selection);
void open_post_dialog(const sds_name selection);
void open_special_noggin_dialog(const sds_name selection);
void open_stud_dialog(const sds_name selection);
void open_member_dialog(const sds_name selection, int mode);
void open_ceiling_dialog(const sds_name selection);

// The applied loads over an object (the loads dialog), in kPa and kN/m as stored.
void show_applied_loads(double dead, double roof_live, double snow, double wind_up, double wind_down, double floor_live,
                        double wall_mass, double horizontal_wind);
