// The truss module's command table: 109 rows whose index is the function code the host hands
// back. Names without "c:" are LISP functions other modules, menus and LISP code call.
#include "common/module_frame.h"
#include "truss/accessories/zt_bracing.h"
#include "truss/accessories/zt_con_brace.h"
#include "truss/accessories/zt_uplift.h"
#include "truss/accessories/zt_wind.h"
#include "truss/battens/zt_batten_holddown.h"
#include "truss/battens/zt_roof_batten_check.h"
#include "truss/commands/editing_commands.h"
#include "truss/commands/layout_commands.h"
#include "truss/commands/model_choice.h"
#include "truss/commands/plan_commands.h"
#include "truss/commands/truss_list_command.h"
#include "truss/commands/version_stamp.h"
#include "truss/detailing/zt_add_web.h"
#include "truss/detailing/zt_box_member.h"
#include "truss/detailing/zt_holes.h"
#include "truss/detailing/zt_joints.h"
#include "truss/detailing/zt_read_data.h"
#include "truss/detailing/zt_sheets.h"
#include "truss/detailing/zt_web_detailer.h"
#include "truss/dialogs/code_as_truss.h"
#include "truss/dialogs/truss_main.h"
#include "truss/dialogs/truss_set.h"
#include "truss/dialogs/zt_alias.h"
#include "truss/dialogs/zt_battens.h"
#include "truss/dialogs/zt_build_truss.h"
#include "truss/dialogs/zt_find_truss.h"
#include "truss/dialogs/zt_insert.h"
#include "truss/dialogs/zt_joint_detail.h"
#include "truss/dialogs/zt_lcset.h"
#include "truss/dialogs/zt_loads.h"
#include "truss/dialogs/zt_packer.h"
#include "truss/dialogs/zt_panel_settings.h"
#include "truss/dialogs/zt_printall.h"
#include "truss/dialogs/zt_restore.h"
#include "truss/dialogs/zt_split.h"
#include "truss/dialogs/zt_split_truss.h"
#include "truss/dialogs/zt_truss_rl.h"
#include "truss/dialogs/zt_truss_set.h"
#include "truss/editing/truss_erase.h"
#include "truss/editing/truss_failure.h"
#include "truss/editing/truss_restraint.h"
#include "truss/library/zt_add_batten.h"
#include "truss/library/zt_add_brace.h"
#include "truss/library/zt_add_dwg.h"
#include "truss/library/zt_add_packer.h"
#include "truss/library/zt_add_part.h"
#include "truss/library/zt_add_properties.h"
#include "truss/library/zt_add_screw.h"
#include "truss/library/zt_add_valley.h"
#include "truss/output/truss_cnc.h"
#include "truss/plan/zt_integrity.h"
#include "truss/plan/zt_take_offs.h"
#include "truss/plan/zt_truss_label.h"
#include "truss/reports/onpage_summaries.h"
#include "truss/reports/zt_layout_report.h"
#include "truss/reports/zt_onpage_access.h"
#include "truss/reports/zt_onpage_design.h"
#include "truss/reports/zt_optomize.h"
#include "truss/reports/zt_summary.h"
#include "truss/reports/zt_tur.h"
#include "truss/reports/zt_xlout.h"
#include "truss/shell/first_use.h"

namespace {

const command_entry kRows[] = {
    {"c:trussaddpacker", zt_add_packer::run},              // 0
    {"c:trussaddmaterial", zt_add_properties::run},        // 1
    {"c:trussaddbatten", zt_add_batten::run},              // 2
    {"c:trussaddscrew", zt_add_screw::run},                // 3
    {"c:trussaddpart", zt_add_part::run},                  // 4
    {"c:trussaddbrace", zt_add_brace::run},                // 5
    {"c:trusseditvalley", zt_add_valley::run},             // 6
    {"c:trussrestore", zt_restore::run_restore},           // 7
    {"ztreaddata", zt_read_data::run_ztreaddata},          // 8
    {"ztreadmaterial", zt_read_data::run_ztreadmaterial},  // 9
    {"c:lch", zt_lcset::run},                              // 10
    {"ztaddtoa", zt_add_toa::run_ztaddtoa},                // 11
    {"c:xset", truss_set::run_xset},                       // 12
    {"ztjoint", zt_joints::run_ztjoint},                   // 13
    {"c:dset", zt_panel_settings::run_sheet_settings},     // 14
    {"c:tpa", zt_printall::run_tpa},                       // 15
    {"c:tpoptions", zt_panel_options::run_panel_options},  // 16
    {"c:ttd", truss_main::run_ttd},                        // 17
    {"c:t3d", zelttruss::run_t3d},                         // 18
    {"c:trl", zt_truss_rl::run_trl},                       // 19
    {"c:tmh", zt_main_hole::run_tmh},                      // 20
    {"c:twh", zelttruss::run_twh},                         // 21
    {"c:ton", zt_hip_notch::run_ton},                      // 22
    {"c:tid", zt_insert::run},                             // 23
    {"c:tad", zt_add_dwg::run},                            // 24
    {"c:tup", zt_uplift::run_tup},                         // 25
    {"c:tbh", zt_batten_holddown::run_tbh},                // 26
    {"c:dth", zelttruss::run_dth},                         // 27
    {"c:dtv", zelttruss::run_dtv},                         // 28
    {"c:tap", zt_packer::run_tap},                         // 29
    {"c:tvs", zt_split::run_tvs},                          // 30
    {"c:tbr", zelttruss::run_tbr},                         // 31
    {"c:tor", zt_optomize::run},                           // 32
    {"c:tcnc", truss_cnc::run_tcnc},                       // 33
    {"c:tov", zt_tov_summary::run_tov},                    // 34
    {"c:tsa", zt_alias::run_tsa},                          // 35
    {"c:tbe", zt_roof_batten_check::run_tbe},              // 36
    {"c:vr", zt_view::run_vr},                             // 37
    {"c:vv", zt_view::run_vv},                             // 38
    {"c:tntd", zt_truss_detail::run_tntd},                 // 39
    {"c:tlr", zt_layout_report::run_tlr},                  // 40
    {"c:tbb", zt_bracing::run_tbb},                        // 41
    {"c:tcb", zt_con_brace::run_tcb},                      // 42
    {"c:twr", truss_restraint::run_twr},                   // 43
    {"c:clear", zt_build_truss::run_clear},                // 44
    {"c:tmo", zelttruss::run_tmo},                         // 45
    {"c:tco", zelttruss::run_tco},                         // 46
    {"c:tur", zt_tur::run},                                // 47
    {"c:crl", zelttruss::run_crl},                         // 48
    {"c:tcw", zt_wind::run_tcw},                           // 49
    {"c:tvc", zelttruss::run_tvc},                         // 50
    {"c:tof", zelttruss::run_tof},                         // 51
    {"c:tic", zt_integrity::run_tic},                      // 52
    {"c:toa", zt_onpage_access::run_toa},                  // 53
    {"c:tod", zt_onpage_design::run_tod},                  // 54
    {"c:tdd", zt_joint_detail::run_tdd},                   // 55
    {"c:tjd", zt_joint_detail::run_tjd},                   // 56
    {"c:tos", zt_truss_onpage::run_tos},                   // 57
    {"c:trb", zt_bracing::run_trb},                        // 58
    {"c:taw", zelttruss::run_taw},                         // 59
    {"c:tpl", zelttruss::run_tpl},                         // 60
    {"c:tmi", zelttruss::run_tmi},                         // 61
    {"c:tmw", mirror_web::run_tmw},                        // 62
    {"c:tew", truss_erase::run_tew},                       // 63
    {"c:tbp", zelttruss::run_tbp},                         // 64
    {"c:tbm", zelttruss::run_tbm},                         // 65
    {"c:txl", zt_xlout::run},                              // 66
    {"c:tsc", zelttruss::run_tsc},                         // 67
    {"c:tsf", truss_failure::run_tsf},                     // 68
    {"c:tas", zelttruss::run_tas},                         // 69
    {"c:tus", zelttruss::run_tus},                         // 70
    {"c:tua", zelttruss::run_tua},                         // 71
    {"c:tal", zelttruss::run_tal},                         // 72
    {"c:tan", zelttruss::run_tan},                         // 73
    {"c:tar", zelttruss::run_tar},                         // 74
    {"c:tanb", zelttruss::run_tanb},                       // 75
    {"c:tto", zt_take_offs::run_tto},                      // 76
    {"c:tlset", zt_loads::run_load_settings},              // 77
    {"c:wlset", zt_loads::run_load_settings},              // 78
    {"c:flset", zt_loads::run_load_settings},              // 79
    {"c:tvr", zelttruss::run_tvr},                         // 80
    {"c:dvr", zelttruss::run_tvr},                         // 81
    {"c:tht", zelttruss::run_tht},                         // 82
    {"c:dht", zelttruss::run_tht},                         // 83
    {"c:tdt", zelttruss::run_tdt},                         // 84
    {"c:dt", zelttruss::run_tdt},                          // 85
    {"c:stl", zt_split_truss::run_stl},                    // 86
    {"c:ts", zelttruss::run_ts},                           // 87
    {"c:th", zelttruss::run_th},                           // 88
    {"c:etg", zelttruss::run_etg},                         // 89
    {"c:ttc", zelttruss::run_ttc},                         // 90
    {"c:ttm", zelttruss::run_ttm},                         // 91
    {"c:rbset", zt_battens::run_batten_settings},          // 92
    {"c:stc", zelttruss::run_stc},                         // 93
    {"c:tce", zelttruss::run_tce},                         // 94
    {"c:ct", code_as_truss::run_ct},                       // 95
    {"c:tct", code_as_truss::run_ct},                      // 96
    {"c:tl", zt_truss_label::run_tl},                      // 97
    {"c:tla", zt_truss_label::run_tl},                     // 98
    {"c:tset", zt_truss_set::run_tset_command},            // 99
    {"c:tli", zelttruss::run_tli},                         // 100
    {"c:tft", zt_find_truss::run},                         // 101
    {"c:tes", zt_summary::run},                            // 102
    {"c:chordbox", zt_box_member::run_chordbox},           // 103
    {"ztbor7", zt_update_bor7::run_ztbor7},                // 104
    {"ztwebs", zt_web_detailer::run_ztwebs},               // 105
    {"ztsversion", zelttruss::stamp_module_versions},      // 106
    {"get_tsa", zt_alias::publish_selection},              // 107
    {"btx", zelttruss::run_btx},                           // 108
};

static_assert(sizeof kRows / sizeof kRows[0] == 109, "the host knows the truss commands by these 109 codes");

}  // namespace

const module_definition& this_module() {
  static const module_definition d{kRows, sizeof kRows / sizeof kRows[0], " Truss Module Loaded...\n",
                                   frame_variant::truss, start_truss_folders};
  return d;
}
