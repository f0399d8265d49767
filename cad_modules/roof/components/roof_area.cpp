#include "roof_area.h"

#include <cmath>

#include "common/data_records.h"
#include "common/host_sysvars.h"
#include "common/module_frame.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "gui/DialogUnits.h"
#include "host/sds.h"
#include "roof/components/component_helpers.h"
#include "roof/model/roof_model.h"
#include "roof/model/roof_settings.h"

namespace zeltroof {

using gui::TControlKind;

namespace {

using component_helpers::kPi;
constexpr const char* kAreaSetting = "area_setting";

using component_helpers::dialog_units;

std::string unit_setting() {
  std::string value;
  if (read_setting(kRoofSection, kAreaSetting, value) != 1) {
    value = "0";
    write_setting(kRoofSection, kAreaSetting, value);
  }
  return value;
}

// The texts the host drew after `before` (the drawing's last entity before the command).
std::vector<std::vector<long>> entities_after(const sds_name before, bool had_any) {
  std::vector<std::vector<long>> out;
  sds_name e;
  int rc = had_any ? sds_entnext(before, e) : sds_entnext(nullptr, e);
  while (rc == RTNORM) {
    out.push_back({e[0], e[1]});
    sds_name next;
    rc = sds_entnext(e, next);
    e[0] = next[0];
    e[1] = next[1];
  }
  return out;
}

}  // namespace

double plan_area(const std::vector<double>& x, const std::vector<double>& y) {
  const std::size_t n = std::min(x.size(), y.size());
  if (n < 3) return 0;
  double s = (y[n - 1] - y[1]) * x[0] + (y[n - 2] - y[0]) * x[n - 1];
  for (std::size_t i = 1; i + 1 < n; ++i) s += (y[i - 1] - y[i + 1]) * x[i];
  return std::fabs(s / 2000000.0);
}

zr_area::zr_area() : module_dialog("zr_area") {
  const gui::TDialogUnits du = dialog_units();
  du.Apply(*this, 190, 96);
  du.Place(add_control(TControlKind::GroupBox, -1, "Roofing Area Calculation"), 7, 3, 176, 64);
  du.Place(add_control(TControlKind::Label, -1, "Calculated Flat Area"), 14, 18, 80, 8);
  du.Place(add_control(TControlKind::Edit, kArea), 96, 16, 60, 12);
  du.Place(add_control(TControlKind::Label, -1, "Base Roof Pitch"), 14, 34, 80, 8);
  du.Place(add_control(TControlKind::Edit, kPitch), 96, 32, 60, 12);
  du.Place(add_control(TControlKind::CheckBox, kMetric, "Metric Units"), 14, 50, 70, 10);
  du.Place(add_control(TControlKind::CheckBox, kImperial, "Imperial Units"), 96, 50, 70, 10);
  du.Place(add_control(TControlKind::Button, kOk, "OK"), 70, 74, 50, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Cancel"), 128, 74, 50, 14);
  bind_text(kArea, area);
  bind_text(kPitch, pitch);
  bind_check(kMetric, metric);
  bind_check(kImperial, imperial);
  on_user(kMetric, notification::clicked, [this] { switch_units(true); });
  on_user(kImperial, notification::clicked, [this] { switch_units(false); });
}

void zr_area::DoDataExchange(bool save) { module_dialog::DoDataExchange(save); }

void zr_area::switch_units(bool to_metric) {
  UpdateData(true);
  metric = to_metric;
  imperial = !to_metric;
  write_setting(kRoofSection, kAreaSetting, to_metric ? "0" : "1");
  area = format_real(to_metric ? area_m2 : area_m2 * kSquareFeetPerSquareMetre, 2, 3);
  show_values();
}

void zr_area::OnOK() {
  if (!UpdateData(true)) return;
  // A pitch of 90 degrees or more has no plan run: the pitched area would divide by zero. A typed
  // pitch is a number as a whole ("22,5" is none).
  double p = 0;
  if (!number_refusal(pitch, p).empty() || p >= 90 || p <= -90) {
    sds_alert("Sorry...Base Roof Pitch is Incorrect...");
    return;
  }
  EndDialog(kOk);
  sds_point at;
  if (cancel_fails(sds_getpoint(nullptr, "\nSelect Location for Report...", at)) != RTNORM) return;
  write_statistics(at);
}

bool zr_area::write_statistics(const double* at) const {
  double p = 0;
  if (!number_refusal(pitch, p).empty() || p >= 90 || p <= -90) return false;
  const std::string unit = unit_setting() == "0" ? "m2" : "sq ft";
  double h = 0;
  get_sysvar_real("DIMTXT", h);
  // The plan area is the form's own number (worked from the boundary); read whole.
  double plan = 0;
  read_number_text(area, plan);
  const std::string pitched = format_real(plan / std::cos(p * kPi / 180), 2, 3);
  const std::string lines[4] = {"%%URoof Area Statistics", "Base Pitch = " + format_real(p, 2, 3) + "%%d",
                                "Plan Area = " + area + unit, "Pitch Area = " + pitched + unit};
  sds_name before;
  const bool had_any = sds_entlast(before) == RTNORM;
  sds_point pt = {at[0], at[1], at[2]};
  if (sds_command(RTSTR, "text", RTSTR, "m", RTPOINT, pt, RTREAL, h * 1.389, RTSTR, "0", RTSTR, lines[0].c_str(), RTSTR,
                  lines[1].c_str(), RTSTR, lines[2].c_str(), RTSTR, lines[3].c_str(), RTSTR, "", 0) != RTNORM)
    return false;
  std::vector<std::vector<long>> texts = entities_after(before, had_any);
  if (texts.size() == 4) {
    sds_name plan = {texts[2][0], texts[2][1]}, pitch_line = {texts[3][0], texts[3][1]};
    set_xdata_text(plan, "zr_plan_area", area);
    set_xdata_text(pitch_line, "zr_pitch_area", pitched);
  }
  return true;
}

void zr_area::run_rra() {
  std::vector<double> xs, ys;
  set_osmode(33);
  sds_point p;
  int rc;
  // A plain Return at the first point opens the roof settings, then asks again.
  while ((rc = cancel_fails(sds_getpoint(nullptr, "\nSelect First Point for Roof Area...", p))) == RTNONE)
    zr_roof_settings::run_rset();
  if (rc == RTNORM) {
    xs.push_back(p[0]);
    ys.push_back(p[1]);
    sds_point next;
    while (cancel_fails(sds_getpoint(p, "\nSelect Next Point for Roof Area...", next)) == RTNORM) {
      sds_grdraw(next, p, 5, 0);
      xs.push_back(next[0]);
      ys.push_back(next[1]);
      p[0] = next[0];
      p[1] = next[1];
      p[2] = next[2];
    }
  }
  set_osmode(0);
  if (xs.size() >= 3) {
    zr_roof_settings settings;
    settings.load_settings();
    zr_area dialog;
    dialog.area_m2 = plan_area(xs, ys);
    dialog.pitch = format_real(settings.main_number(kMainPitch), 2, 3);
    const bool metric = unit_setting() == "0";
    dialog.metric = metric;
    dialog.imperial = !metric;
    dialog.area = format_real(metric ? dialog.area_m2 : dialog.area_m2 * kSquareFeetPerSquareMetre, 2, 3);
    dialog.DoModal();
  }
  sds_redraw(nullptr, 0);
}

}  // namespace zeltroof
