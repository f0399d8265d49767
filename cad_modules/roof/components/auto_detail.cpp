#include "auto_detail.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/registry_key.h"
#include "common/views/view_helpers.h"
#include "gui/DialogUnits.h"
#include "host/sds.h"
#include "roof/components/component_helpers.h"
#include "roof/components/flashings.h"
#include "roof/model/roof_model.h"
#include "roof/model/roof_settings.h"

namespace zeltroof {

using gui::TControlKind;

namespace {

struct detail_kind {
  int box;
  const char* label;
  const char* types;  // the roof-line applications that call for it, comma-separated
  const char* spec;
};

const detail_kind kKinds[kDetailKinds] = {
    {1064, "Fascia", "FASCIA", flashing_spec::kFasciaRight},
    {1065, "Gutter", "GUTTER", flashing_spec::kGutter},
    {1066, "Valley Gutters", "VALLEY,SADDLE", flashing_spec::kValley},
    {1067, "Hip Cappings", "HIP", flashing_spec::kHip},
    {1068, "Ridge Cappings", "RIDGE", flashing_spec::kRidge},
    {1069, "Barge Cappings", "BARGE", flashing_spec::kBargeRight},
    {1070, "Barge Fascia's", "BARGE", flashing_spec::kFasciaMainRoof},
    {1071, "Dutch Flashings", "DUTCH", flashing_spec::kApronLevel},
};

constexpr const char* kAllKinds = "11111111111111111111";
constexpr const char* kLineTypes[] = {"FASCIA", "GUTTER", "VALLEY", "SADDLE", "HIP", "RIDGE", "BARGE", "DUTCH"};

using component_helpers::dialog_units;

bool names(const char* list, const std::string& type) {
  const std::string l = std::string(",") + list + ",";
  return l.find("," + type + ",") != std::string::npos;
}

}  // namespace

std::vector<std::string> detail_specs(const std::vector<std::string>& line_types, const std::string& flags) {
  std::vector<std::string> specs;
  for (int k = 0; k < kDetailKinds; ++k) {
    if (static_cast<std::size_t>(k) >= flags.size() || flags[static_cast<std::size_t>(k)] != '1') continue;
    if (std::any_of(line_types.begin(), line_types.end(),
                    [&](const std::string& t) { return names(kKinds[k].types, t); }))
      specs.push_back(kKinds[k].spec);
  }
  return specs;
}

zr_autodetail::zr_autodetail() : module_dialog("zr_autodetail") {
  const gui::TDialogUnits du = dialog_units();
  du.Apply(*this, 200, 150);
  du.Place(add_control(TControlKind::GroupBox, -1, "Auto Detail Options"), 7, 3, 186, 118);
  for (int k = 0; k < kDetailKinds; ++k) {
    du.Place(add_control(TControlKind::CheckBox, kKinds[k].box, kKinds[k].label), 16 + 90 * (k / 4), 16 + 14 * (k % 4),
             84, 10);
    bind_check(kKinds[k].box, ticks_[k]);
  }
  // The bullnose kinds are offered but not detailed.
  du.Place(add_control(TControlKind::CheckBox, kBullnoseHips, "Bullnose Hips"), 16, 80, 84, 10);
  du.Place(add_control(TControlKind::CheckBox, kBullnoseBarges, "Bullnose Barges"), 106, 80, 84, 10);
  du.Place(add_control(TControlKind::Button, kSetup, "Setup"), 16, 100, 50, 14);
  du.Place(add_control(TControlKind::Button, kOk, "Detail"), 86, 128, 50, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Cancel"), 142, 128, 50, 14);
  on(kSetup, notification::clicked, [] { zr_roof_settings::run_rset(); });
}

bool zr_autodetail::OnInitDialog() {
  control(kBullnoseHips).SetEnabled(false);
  control(kBullnoseBarges).SetEnabled(false);
  return module_dialog::OnInitDialog();
}

void zr_autodetail::DoDataExchange(bool save) {
  if (!save)
    for (int k = 0; k < kDetailKinds; ++k)
      ticks_[k] = static_cast<std::size_t>(k) < flags.size() && flags[static_cast<std::size_t>(k)] == '1';
  module_dialog::DoDataExchange(save);
  if (save) {
    flags.clear();
    for (bool t : ticks_) flags += t ? '1' : '0';
  }
}

void zr_autodetail::run_rad() {
  zr_autodetail dialog;
  dialog.flags = kAllKinds;
  read_setting(kRoofSection, "auto_detail", dialog.flags);
  if (dialog.DoModal() != kOk) return;
  write_setting(kRoofSection, "auto_detail", dialog.flags);
  sds_printf("\nReturn for Global Selection or Select Roof Lines for Auto Detail..\n");
  sds_resbuf* filter = sds_buildlist(-3, 1001, kRoofLineApp, 0);
  sds_name ss;
  int rc = cancel_fails(sds_ssget(nullptr, nullptr, nullptr, filter, ss));
  if (rc != RTNORM && rc != RTCAN) rc = sds_ssget("X", nullptr, nullptr, filter, ss);
  sds_relrb(filter);
  if (rc != RTNORM) return;
  // The lines first: the components drawn along them must not join the loop.
  std::vector<std::vector<long>> lines;
  long count = 0;
  sds_sslength(ss, &count);
  for (long i = 0; i < count; ++i) {
    sds_name e;
    if (sds_ssname(ss, i, e) == RTNORM) lines.push_back({e[0], e[1]});
  }
  sds_ssfree(ss);
  for (const auto& l : lines) {
    sds_name line = {l[0], l[1]};
    sds_point a, b;
    if (get_member_end_points(line, a, b) != RTNORM) continue;
    std::vector<std::string> types;
    for (const char* t : kLineTypes)
      if (has_xdata(line, t)) types.emplace_back(t);
    int drawn = 0;
    for (const std::string& spec : detail_specs(types, dialog.flags)) drawn += zr_flashing::detail_between(a, b, spec);
    if (drawn == 0) mark_mid_point(a, b, 2);
  }
}

void zr_copy_roof::run_rcr() {
  set_sysvar_integer("COPYMODE", 1);
  sds_command(RTSTR, "zoom", RTSTR, "e", 0);
  sds_name border;
  sds_point pick;
  if (cancel_fails(sds_entsel("\nSelect First Border for Source...", border, pick)) == RTNORM) {
    sds_point base, far_corner;
    double scale = 1;
    get_entity_point(border, base, 10);
    get_entity_real(border, scale, 41);
    sds_polar(base, degrees_to_radians(35.1621), 49700 * scale, far_corner);
    sds_resbuf* filter = sds_buildlist(RTDXF0, "*line", 8, "0,*line*", 0);
    sds_name roof;
    const int rc = sds_ssget("W", base, far_corner, filter, roof);
    sds_relrb(filter);
    if (rc == RTNORM) {
      sds_name next;
      while (cancel_fails(sds_entsel("\nSelect Next Border for Destination...", next, pick)) == RTNORM) {
        sds_point to;
        get_entity_point(next, to, 10);
        sds_command(RTSTR, "copy", RTSTR, "P", RTSTR, "", RTPOINT, base, RTPOINT, to, 0);
      }
      sds_ssfree(roof);
    }
  }
  sds_command(RTSTR, "zoom", RTSTR, "p", 0);
}

}  // namespace zeltroof
