// The wall-framing module's command table: 110 rows whose index is the function code the host
// hands back. Second names of a handler are aliases the user may type instead.
#include "common/module_frame.h"
#include "framing/bracing/brace_wiring.h"
#include "framing/bracing/zf_brace_calc.h"
#include "framing/bracing/zf_brace_draw.h"
#include "framing/commands/zf_3d.h"
#include "framing/commands/zf_auto_break.h"
#include "framing/commands/zf_autosave.h"
#include "framing/commands/zf_dimensions.h"
#include "framing/commands/zf_erase_guides.h"
#include "framing/commands/zf_find_frame.h"
#include "framing/commands/zf_insert.h"
#include "framing/commands/zf_integrity.h"
#include "framing/commands/zf_labels.h"
#include "framing/commands/zf_lap.h"
#include "framing/commands/zf_layer.h"
#include "framing/commands/zf_lock_job.h"
#include "framing/commands/zf_mirror.h"
#include "framing/commands/zf_rake.h"
#include "framing/commands/zf_rake_plane.h"
#include "framing/commands/zf_reverse.h"
#include "framing/commands/zf_run_update.h"
#include "framing/commands/zf_snx_noggin.h"
#include "framing/commands/zf_stack.h"
#include "framing/dialogs/af_add_dwg.h"
#include "framing/dialogs/zf_add_member.h"
#include "framing/dialogs/zf_add_post.h"
#include "framing/dialogs/zf_add_snx.h"
#include "framing/dialogs/zf_calc_head.h"
#include "framing/dialogs/zf_code_frame.h"
#include "framing/dialogs/zf_view_open.h"
#include "framing/engineering/sections/australia_lc.h"
#include "framing/engineering/zf_draw_stud.h"
#include "framing/engineering_report/zf_engineering_report.h"
#include "framing/engineering_update/zf_update_eng.h"
#include "framing/layout/zf_bath.h"
#include "framing/layout/zf_ceiling.h"
#include "framing/layout/zf_draw_post.h"
#include "framing/layout/zf_import.h"
#include "framing/layout/zf_reference.h"
#include "framing/layout/zf_stud_array.h"
#include "framing/layout/zf_tout.h"
#include "framing/layout/zf_trace_frame.h"
#include "framing/layout/zf_ulit.h"
#include "framing/object_dialogs/zf_list.h"
#include "framing/object_dialogs/zf_list_beam.h"
#include "framing/object_dialogs/zf_list_member.h"
#include "framing/openings/leaf_door.h"
#include "framing/openings/zf_arch.h"
#include "framing/openings/zf_awindow.h"
#include "framing/openings/zf_fit_brick.h"
#include "framing/openings/zf_ndoor.h"
#include "framing/openings/zf_user_opening.h"
#include "framing/output/wall_cnc.h"
#include "framing/output/writer_registry.h"
#include "framing/output/zf_brxbeams.h"
#include "framing/output/zf_to_morvanta.h"
#include "framing/output/zf_transfer.h"
#include "framing/output/zf_xmlin.h"
#include "framing/panel_detailing/zf_panel_build_dialog.h"
#include "framing/regeneration/zf_update_load.h"
#include "framing/reports/zf_bom.h"
#include "framing/reports/zf_brx.h"
#include "framing/reports/zf_brxrpt.h"
#include "framing/reports/zf_estimate.h"
#include "framing/reports/zf_onpage_beams.h"
#include "framing/reports/zf_onpage_design.h"
#include "framing/reports/zf_onpage_openings.h"
#include "framing/reports/zf_onpage_post.h"
#include "framing/reports/zf_onpage_summary.h"
#include "framing/settings/opening_services.h"
#include "framing/settings/string_table.h"
#include "framing/settings/zf_qset.h"
#include "framing/settings/zf_qset0.h"
#include "framing/settings/zf_qset5.h"
#include "framing/shell/first_use.h"

namespace {

const command_entry kRows[] = {
    {"c:to_morvanta", zf_to_morvanta::run_to_morvanta},  // 0
    {"c:qi", zf_import::run_qi},
    {"c:pab", zf_auto_break::run_pab},
    {"c:updateall", zf_run_update::run_updateall},
    {"c:qas", zf_autosave::run_qas},
    {"c:qset", zf_qset::run_qset},
    {"c:qft", zf_transfer::run_qft},
    {"c:pul", zf_update_load::run_pul},
    {"c:s40", zf_ulit::run_s40},
    {"c:s32", zf_ulit::run_s32},
    {"c:mb", zf_ulit::run_mb},  // 10
    {"c:pcnc", wall_cnc::run_pcnc},
    {"c:ms", zf_ulit::run_ms},
    {"c:px", zf_tout::run_px},
    {"c:pue", zf_update_eng::run_pue},
    {"c:pbs", zf_draw_stud::run_pbs},
    {"c:psa", zf_stud_array::run_psa},
    {"c:tmp", Australia_LC::run_tmp},
    {"c:brxest", zf_estimate::run_brxest},
    {"c:par", zf_engineering_report::run_par},
    {"c:xmlin", zf_xmlin::run_xmlin},  // 20
    {"c:ebr", zf_fit_brick::run_ebr},
    {"c:ibr", zf_fit_brick::run_ibr},
    {"c:pod", zf_onpage_design::run_pod},
    {"c:phh", zf_calc_head::run_phh},
    {"c:bom", zf_bom::run_bom},
    {"c:pdd", zf_pdoor::run_pdd},
    {"c:pd", zf_pdoor::run_pd},
    {"c:ed", zf_pdoor::run_ed},
    {"c:ppd", zf_panel_build_dialog::run_ppd},
    {"c:edc", zf_pdoor::run_edc},  // 30
    {"c:cs", zf_pdoor::run_cs},
    {"c:csd", zf_pdoor::run_csd},
    {"c:fs", zf_pdoor::run_fs},
    {"c:fsd", zf_pdoor::run_fsd},
    {"c:eda", zf_pdoor::run_eda},
    {"c:edb", zf_pdoor::run_edb},
    {"c:edd", zf_pdoor::run_edd},
    {"c:ar", zf_arch::run_ar},
    {"c:r1", zf_rdoor::run_r1},
    {"c:r2", zf_rdoor::run_r2},  // 40
    {"c:r3", zf_rdoor::run_r3},
    {"c:pr1", zf_rdoor::run_r1},
    {"c:pr2", zf_rdoor::run_r2},
    {"c:pr3", zf_rdoor::run_r3},
    {"c:nr", zf_ndoor::run_nr},
    {"c:pnr", zf_ndoor::run_nr},
    {"c:s2", zf_rdoor::run_s2},
    {"c:s3", zf_rdoor::run_s3},
    {"c:s4", zf_rdoor::run_s4},
    {"c:ps2", zf_rdoor::run_s2},  // 50
    {"c:ps3", zf_rdoor::run_s3},
    {"c:ps4", zf_rdoor::run_s4},
    {"c:aw", zf_awindow::run_aw},
    {"c:ad", zf_awindow::run_ad},
    {"c:tw", zf_awindow::run_tw},
    {"c:td", zf_awindow::run_td},
    {"c:uw", zf_uwindow::run_uw},
    {"c:ud", zf_udoor::run_ud},
    {"c:paw", zf_awindow::run_aw},
    {"c:pad", zf_awindow::run_ad},  // 60
    {"c:ptw", zf_awindow::run_tw},
    {"c:ptd", zf_awindow::run_td},
    {"c:puw", zf_uwindow::run_uw},
    {"c:pud", zf_udoor::run_ud},
    {"c:pst", zf_stack::run_pst},
    {"c:pic", zf_integrity::run_pic},
    {"c:pdp", zf_draw_post::run_pdp},
    {"c:pib", zf_brace_draw::run_pib},
    {"c:pbi", zf_bath::run_pbi},
    {"c:pvc", zf_layer::run_pvc},  // 70
    {"c:pid", zf_insert::run_pid},
    {"c:bcnc", zf_brxbeams::run_bcnc},
    {"c:sprt", zf_brxrpt::run_sprt},
    {"c:psn", zf_special_noggin::run_psn},
    {"c:prp", zf_rake_plane::run_prp},
    {"c:rp", zf_rake_plane::run_prp},
    {"c:pra", zf_rake::run_pra},
    {"c:prh", zf_rake::run_prh},
    {"c:poo", zf_onpage_openings::run_poo},
    {"c:pos", zf_onpage_summary::run_pos},  // 80
    {"c:pob", zf_onpage_beams::run_pob},
    {"c:pff", zf_find_frame::run_pff},
    {"c:puj", zf_lock_job::run_puj},
    {"c:p3d", zf_3d::run_p3d},
    {"c:pmi", zf_mirror::run_pmi},
    {"c:plb", zf_lap::run_plb},
    {"c:pcw", zf_brace_calc::run_pcw},
    {"c:dhh", zf_dimensions::run_dhh},
    {"c:dvv", zf_dimensions::run_dvv},
    {"c:ref", zf_reference::run_ref},  // 90
    {"c:pop", zf_onpage_post::run_pop},
    {"c:cf", zf_list::run_cf},
    {"c:pli", zf_list::run_cf},
    {"c:prf", zf_reverse::run_prf},
    {"c:eg", zf_erase_guides::run_eg},
    {"c:tf", zf_trace_frame::run_tf},
    {"c:ptf", zf_trace_frame::run_tf},
    {"c:gn", zf_labels::run_gn},
    {"c:ff", zf_find_frame::run_pff},
    {"c:bi", zf_bath::run_pbi},  // 100
    {"c:dp", zf_draw_post::run_pdp},
    {"c:ib", zf_brace_draw::run_pib},
    {"c:pla", zf_labels::run_gn},
    {"c:peg", zf_erase_guides::run_eg},
    {"c:pdc", zf_ceiling::run_pdc},
    {"c:paneladddetail", af_add_dwg::run_paneladddetail},
    {"c:paneladdmaterial", zf_add_member::run_paneladdmaterial},
    {"c:paneladdsnx", zf_add_snx::run_paneladdsnx},
    {"c:paneladdpost", zf_add_post::run_paneladdpost},  // 109
};

static_assert(sizeof kRows / sizeof kRows[0] == 110, "the command codes run from 0 to 109");

}  // namespace

const module_definition& this_module() {
  static const bool strings_installed = (install_string_table(), true);
  (void)strings_installed;
  zf_qset0::edit_code_defaults = zf_code_frame::edit_defaults;
  zf_qset5::edit_post_library = zf_add_post::run_paneladdpost;
  opening_dialogs::calculate_head = zf_calc_head::run_dialog;
  opening_dialogs::browse_library = zf_view_open::run_dialog;
  zf_import::break_walls = [] { zf_auto_break().break_over_length_panels(); };
  zf_import::label_panels = [] { zf_labels().label_panels(0); };
  zf_trace_frame::code_last_entity = zf_code_frame::code_last_entity;
  zf_brace_draw::run_calculation = zf_brace_calc::run_pcw;
  install_brace_outputs();
  zf_list_beam::lap_beams = [] { zf_lap().lap_beams(); };
  zf_list_beam::label_panels = [] { zf_labels().label_panels(1); };
  zf_list_beam::reverse_panels = [](const sds_name panels) { zf_reverse().reverse_panels(panels); };
  zf_list_beam::run_checks = [] { zf_integrity().run_checks(); };
  zf_list_beam::toggle_job_lock = zf_lock_job::run_puj;
  zf_list_member::create_cnc = wall_cnc::run_pcnc;
  zf_brxbeams::run_special_outputs = zf_brxrpt::run_sprt;
  add_area_writer("zf_brx", [](const std::string& system_key) { zf_brx().write_output(system_key); });
  static const module_definition d{kRows, sizeof kRows / sizeof kRows[0], " Wall Module Loaded...\n",
                                   frame_variant::standard, start_user_folders};
  return d;
}
