// The roofing module's command table: the commands it registers with the host and the handler of
// each. Nothing else lives here. The row index is the function code the host passes back, so the
// order of the rows is fixed.
#include "common/module_frame.h"
#include "roof/commands/drafting_commands.h"
#include "roof/components/auto_detail.h"
#include "roof/components/flashings.h"
#include "roof/components/roof_area.h"
#include "roof/components/roof_edges.h"
#include "roof/components/roof_layout.h"
#include "roof/components/roof_sheets.h"
#include "roof/dialogs/detail_dialog.h"
#include "roof/dialogs/sheet_dialogs.h"
#include "roof/dialogs/standard_text_dialog.h"
#include "roof/drafting/dimensions.h"
#include "roof/drafting/new_drawings.h"
#include "roof/drafting/roof_shell.h"
#include "roof/drafting/title_blocks.h"
#include "roof/drafting/update_check.h"
#include "roof/geometry/roof_lines.h"
#include "roof/geometry/roof_planes.h"
#include "roof/geometry/roof_shapes.h"
#include "roof/geometry/wall_display.h"
#include "roof/model/component_colours.h"
#include "roof/model/roof_settings.h"
#include "roof/model/tolerances.h"
#include "roof/output/item_properties.h"
#include "roof/output/material_report.h"
#include "roof/output/order_files.h"
#include "roof/output/roof_xml.h"
#include "roof/output/takeoff.h"

namespace {

using namespace zeltroof;

const command_entry kRows[] = {
    {"c:pvert", run_pvert},                     // 0
    {"c:ep", run_ep},                           // 1
    {"c:re", run_re},                           // 2
    {"update_bor7", refresh_all_title_blocks},  // 3
    {"c:zabout", run_about},                    // 4
    {"c:about", run_about},                     // 5
    {"c:show_release", show_release},           // 6
    {"c:brandflip", run_brandflip},             // 7
    {"c:vd_new", run_vd_new},                   // 8
    {"c:vd_new6", run_vd_new6},                 // 9
    {"c:vd_new9", run_vd_new9},                 // 10
    {"c:vd_new12", run_vd_new12},               // 11
    {"c:vd_new15", run_vd_new15},               // 12
    {"c:vd_new18", run_vd_new18},               // 13
    {"c:vd_new20", run_vd_new20},               // 14
    {"c:vd_new25", run_vd_new25},               // 15
    {"c:vd_new3", run_vd_new3},                 // 16
    {"c:rtemp", zr_addcat::edit_categories},    // 17
    {"c:rxmlout", zr_xml::run_rxmlout},         // 18
    {"c:rxmlin", zr_rxmlin::run_rxmlin},        // 19
    {"c:rout", zr_3out::run_rout},              // 20
    {"c:r3d", zr_r3d::run_r3d},                 // 21
    {"c:rev", run_revision},                    // 22
    {"c:rcnc", cnc_zeltroof::run_rcnc},         // 23
    {"c:ris", zr_sheeting::run_ris},            // 24
    {"c:sn", zr_snapang::run_sn},               // 25
    {"c:swa", zr_show_wall::run_swa},           // 26
    {"c:sw", zr_show_wall::run_sw},             // 27
    {"c:sth", zr_to_hex::run_sth},              // 28
    {"c:rid", run_rid},                         // 29
    {"c:rra", zr_area::run_rra},                // 30
    {"c:rel", zr_soffit::run_rel},              // 31
    {"c:rbl", zr_soffit::run_rbl},              // 32
    {"c:rvl", zr_soffit::run_rvl},              // 33
    {"c:tr", zr_code_as::run_tr},               // 34
    {"c:rao", zr_flashing::run_rao},            // 35
    {"c:rbb", zr_flashing::run_rbb},            // 36
    {"c:rbh", zr_flashing::run_rbh},            // 37
    {"c:rbo", zr_flashing::run_rbo},            // 38
    {"c:rbs", zr_flashing::run_rbs},            // 39
    {"c:rbv", zr_flashing::run_rbv},            // 40
    {"c:rcb", zr_detail_sheet::run_rcb},        // 41
    {"c:rco", zr_colours::run_rco},             // 42
    {"c:rdo", zr_flashing::run_rdo},            // 43
    {"c:rfb", zr_flashing::run_rfb},            // 44
    {"c:rfg", zr_flashing::run_rfg},            // 45
    {"c:rfo", zr_flashing::run_rfo},            // 46
    {"c:rgo", zr_flashing::run_rgo},            // 47
    {"c:rhd", zr_downpipes::run_rhd},           // 48
    {"c:rho", zr_flashing::run_rho},            // 49
    {"c:rld", zr_downpipes::run_rld},           // 50
    {"c:rli", zr_listing::run_rli},             // 51
    {"c:rot", zr_reports::run_rot},             // 52
    {"c:rur", zr_report::run_rur},              // 53
    {"c:ros", zr_reports::run_ros},             // 54
    {"c:rro", zr_flashing::run_rro},            // 55
    {"c:rsa", zr_detail_sheet::run_rsa},        // 56
    {"c:rsb", zr_detail_sheet::run_rsb},        // 57
    {"c:rsc", zr_detail_sheet::run_rsc},        // 58
    {"c:rsd", zr_detail_sheet::run_rsd},        // 59
    {"c:rse", zr_detail_sheet::run_rse},        // 60
    {"c:rset", zr_roof_settings::run_rset},     // 61
    {"c:rsf", zr_detail_sheet::run_rsf},        // 62
    {"c:rsg", zr_detail_sheet::run_rsg},        // 63
    {"c:rsh", zr_detail_sheet::run_rsh},        // 64
    {"c:rso", zr_flashing::run_rso},            // 65
    {"c:rsp", zr_downpipes::run_rsp},           // 66
    {"c:rtol", zr_tolerance::run_rtol},         // 67
    {"c:rvb", zr_flashing::run_rvb},            // 68
    {"c:rvh", zr_flashing::run_rvh},            // 69
    {"c:rvo", zr_flashing::run_rvo},            // 70
    {"c:rvv", zr_flashing::run_rvv},            // 71
    {"c:rae", zr_eaves::run_rae},               // 72
    {"c:rcl", zr_rooflines::run_rcl},           // 73
    {"c:rcr", zr_copy_roof::run_rcr},           // 74
    {"c:bset", run_border_setup},               // 75
    {"c:dh", run_dh},                           // 76
    {"c:dv", run_dv},                           // 77
    {"c:da", run_da},                           // 78
    {"c:dl", run_dl},                           // 79
    {"c:rad", zr_autodetail::run_rad},          // 80
    {"c:rcg", zr_gutters::run_rcg},             // 81
    {"c:rrs", zr_shapes::run_rrs},              // 82
    {"c:zt", run_zt},                           // 83
    {"c:v", run_v},                             // 84
    {"c:q", run_q},                             // 85
    {"c:x", run_x},                             // 86
    {"c:ze", run_ze},                           // 87
    {"c:pu", run_pu},                           // 88
    {"c:n", run_n},                             // 89
    {"c:sdm", run_sdm},                         // 90
    {"c:vm", run_vm},                           // 91
    {"c:ul", run_ul},                           // 92
    {"c:show", run_show},                       // 93
    {"c:vdmark", run_vdmark},                   // 94
    {"c:resetmenu", reset_menu},                // 95
    {"vd_tempdir", vd_tempdir},                 // 96
    {"c:reload", reload_lisp_files},            // 97
};

static_assert(sizeof kRows / sizeof kRows[0] == 98, "the roofing module registers 98 rows");

}  // namespace

const module_definition& this_module() {
  static const module_definition d{kRows, sizeof kRows / sizeof kRows[0], nullptr, frame_variant::roof, run_load_setup};
  return d;
}
