// The general drafting commands: host settings and host commands, asked in the order users answer.
#include "drafting_commands.h"

#include <cmath>
#include <string>
#include <vector>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/files/report_line_files.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/records/kept_records.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "host/sds.h"
#include "roof/dialogs/about_dialog.h"
#include "roof/drafting/roof_helpers.h"
#include "roof/model/roof_model.h"
#include "system/Process.h"

namespace zeltroof {

namespace {

const char* const kRightsNotice = "Copyright Pellion Pty Ltd - Zelt Series detailing, all rights reserved";

void redraw() { sds_redraw(nullptr, 0); }

}  // namespace

void run_pvert() {
  sds_prompt("\nSelect Polyline...");
  sds_resbuf* filter = sds_buildlist(RTDXF0, "lwpolyline", 0);
  sds_name ss;
  const int picked = cancel_fails(sds_ssget(nullptr, nullptr, nullptr, filter, ss));
  sds_relrb(filter);
  if (picked != RTNORM) return;
  sds_name ent;
  std::vector<std::string> lines;
  if (sds_ssname(ss, 0, ent) == RTNORM) {
    sds_resbuf* list = sds_entget(ent);
    int n = 0;
    for (sds_resbuf* rb = list; rb; rb = rb->rbnext) {
      if (rb->restype != 10) continue;
      lines.push_back("pxn[" + format_integer(n++, 2, 0) + "].SetPoint(" +
                      format_integer(real_to_int(rb->resval.rpoint[0]), 2, 0) + "," +
                      format_integer(real_to_int(rb->resval.rpoint[1]), 2, 0) + ");");
    }
    sds_relrb(list);
  }
  sds_ssfree(ss);
  write_report_lines("c:\\downloads\\Pvert.txt", lines);
}

void run_ep() { set_osmode(33); }

void run_re() {
  const std::string record = sheet_options_setting(12, "x x x x x x x x 4 Dot 30 8 8");
  // The sizes are read whole before anything is reset: "8O" is refused naming the setting.
  const kept_record options = kept_record_of(record, "sheet options", "the registry's sheet options of \"Zelttruss\"");
  const int pickbox = static_cast<int>(options.number(12, "pick box", {0, 50}));
  const int aperture = static_cast<int>(options.number(11, "aperture", {1, 50}));
  set_osmode(0);
  set_sysvar_integer("pickbox", pickbox);
  set_sysvar_integer("aperture", aperture);
  set_sysvar_real("snapang", 0.0);
  sds_prompt("\nEntity Snaps Reset...\n");
}

void run_about() { show_about_dialog(); }

void run_brandflip() {
  std::string title;
  read_setting("Zeltseries", "dlg_title", title);
  const std::string flipped = title.rfind("Morvanta", 0) == 0 ? "Zelt Series Framing" : "Morvanta Pro";
  write_setting("Zeltseries", "dlg_title", flipped);
  std::string exedir;
  get_sysvar_string("EXEDIR", exedir);
  // The host starts again from its own folder; without one known, nothing else is started.
  if (!exedir.empty()) {
    if (exedir.back() != '/' && exedir.back() != '\\') exedir += "/";
    sys::StartProcess({exedir + "cadhost", {}, "", false});
  }
  sds_command(RTSTR, "Exit", 0);
}

void run_v() {
  char name[512] = {};
  const int answered = cancel_fails(sds_getstring(0, "\nView to Restore...", name));
  sds_resbuf* view = answered == RTNORM && name[0] ? sds_tblsearch("VIEW", name, 0) : nullptr;
  if (view) {
    sds_relrb(view);
    sds_command(RTSTR, "VIEW", RTSTR, "R", RTSTR, name, 0);
  } else {
    sds_prompt("\nView Not Found...\n");
    fail_command();
  }
  redraw();
}

void run_q() {
  double angle = 0;
  get_sysvar_real("snapang", angle);
  set_sysvar_real("snapang", next_snap_angle(angle));
  redraw();
}

void run_x() { sds_command(RTSTR, "ZOOM", RTSTR, "P", 0); }

void run_ze() { sds_command(RTSTR, "ZOOM", RTSTR, "E", RTSTR, "ZOOM", RTSTR, "0.98x", 0); }

void run_pu() {
  // All kinds, every name, without asking for each.
  for (int i = 0; i < 3; ++i) sds_command(RTSTR, "PURGE", RTSTR, "A", RTSTR, "*", RTSTR, "N", 0);
  sds_prompt("\nDrawing Fully Purged...\n");
  redraw();
}

void run_n() {
  sds_name ent;
  sds_point pick;
  if (cancel_fails(sds_entsel("\nSelect Text to Change...", ent, pick)) == RTNORM) {
    std::string old_text;
    if (get_entity_string(ent, old_text, 1) == RTNORM) {
      char answer[512] = {};
      if (cancel_fails(sds_getstring(1, ("\nEnter New Text...< " + old_text + " >...").c_str(), answer)) == RTNORM)
        set_entity_string(ent, answer, 1);
    }
  }
  redraw();
}

void run_sdm() {
  int tilemode = 1;
  get_sysvar_integer("tilemode", tilemode);
  set_sysvar_integer("tilemode", tilemode == 1 ? 0 : 1);
}

void run_vm() {
  sds_command(RTSTR, "undo", RTSTR, "be", 0);
  char name[512] = {};
  sds_point first, second;
  if (cancel_fails(sds_getstring(0, "\nEnter View Name...", name)) == RTNORM &&
      cancel_fails(sds_getpoint(nullptr, "\nSelect First Corner Point for View...", first)) == RTNORM &&
      cancel_fails(sds_getcorner(first, "\nSelect Second Corner Point for View...", second)) == RTNORM) {
    sds_command(RTSTR, "view", RTSTR, "W", RTSTR, name, RTPOINT, first, RTPOINT, second, 0);
    sds_prompt("\nView creation Successful...\n");
  }
  sds_command(RTSTR, "undo", RTSTR, "e", 0);
}

void run_ul() {
  sds_command(RTSTR, "layer", RTSTR, "u", RTSTR, "*", RTSTR, "", 0);
  sds_prompt("\nAll layers Unlocked...\n");
}

void run_show() {
  sds_prompt("\nSelect Items to Show Base...\n");
  sds_name ss;
  if (cancel_fails(sds_ssget(nullptr, nullptr, nullptr, nullptr, ss)) != RTNORM) return;
  long count = 0;
  sds_sslength(ss, &count);
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    sds_point base;
    if (sds_ssname(ss, i, ent) == RTNORM && get_entity_point(ent, base, 10) == RTNORM) mark_point(base, 3);
  }
  sds_ssfree(ss);
}

void run_vdmark() {
  sds_name ss;
  if (sds_ssget("x", nullptr, nullptr, nullptr, ss) != RTNORM) return;
  long count = 0;
  sds_sslength(ss, &count);
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    if (sds_ssname(ss, i, ent) == RTNORM) set_xdata_text(ent, "Copyright", kRightsNotice);
  }
  sds_ssfree(ss);
  sds_command(RTSTR, "layer", RTSTR, "lo", RTSTR, "*", RTSTR, "", 0);
  sds_prompt("\nAll Items Marked and All Layers Locked...\n");
}

}  // namespace zeltroof
