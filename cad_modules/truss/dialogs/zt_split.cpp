// The vertical truss split.
#include "zt_split.h"
#include "common/module_frame.h"

#include <cmath>
#include <numbers>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/geometry/member_geometry.h"
#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "common/text/text_helpers.h"
#include "dialog_helpers.h"
#include "host/sds.h"
#include "truss/plan/plan_helpers.h"
#include "truss/plan/zt_toe_height.h"
#include "truss/settings/truss_settings.h"

using truss_dialogs::later_field;
using truss_dialogs::line_keyword;
using truss_dialogs::record_field;
using truss_dialogs::record_integer;

using gui::TControlKind;
using truss_dialogs::xreal;

const char* const zt_split::kSplitTable[93] = {
    "STD",
    "ATRUNC",
    "BSADDLE",
    "DUTCH",
    "ATRUNCDUTCH",
    "BSADDLE",
    "GABLE",
    "ATRUNCGABLE",
    "BGABLE",
    "RADIAL",
    "ATRUNCRADIAL",
    "BSADDLE",
    "GIRDER",
    "ATRUNCGIRDER",
    "BSADDLE",
    "SADDLE",
    "ATRUNCSADDLE",
    "BSADDLE",
    "HALF",
    "AHALFTRUNC",
    "BHALFSADDLE",
    "HALFDUTCH",
    "AHALFTRUNCDUTCH",
    "BHALFSADDLE",
    "HALFGABLE",
    "AHALFTRUNCGABLE",
    "BHALFGABLE",
    "HALFGIRDER",
    "AHALFTRUNCGIRDER",
    "BHALFSADDLE",
    "HALFSADDLE",
    "AHALFTRUNCSADDLE",
    "BHALFSADDLE",
    "RHHALF",
    "ARHHALFTRUNC",
    "BRHHALFSADDLE",
    "RHHALFDUTCH",
    "ARHHALFTRUNCDUTCH",
    "BRHHALFSADDLE",
    "RHHALFGABLE",
    "ARHHALFTRUNCGABLE",
    "BRHHALFGABLE",
    "RHHALFGIRDER",
    "ARHHALFTRUNCGIRDER",
    "BRHHALFSADDLE",
    "RHHALFSADDLE",
    "ARHHALFTRUNCSADDLE",
    "BRHHALFSADDLE",
    "TRUNC",
    "ATRUNC",
    "BTRUNCSADDLE",
    "TRUNCDUTCH",
    "ATRUNCDUTCH",
    "BTRUNCSADDLE",
    "TRUNCGABLE",
    "ATRUNCGABLE",
    "BTRUNCGABLE",
    "TRUNCGIRDER",
    "ATRUNCGIRDER",
    "BTRUNCSADDLE",
    "TRUNCSADDLE",
    "ATRUNCSADDLE",
    "BTRUNCSADDLE",
    "HALFTRUNC",
    "AHALFTRUNC",
    "BHALFTRUNCSADDLE",
    "HALFTRUNCGABLE",
    "AHALFTRUNCGABLE",
    "BHALFTRUNCGABLE",
    "HALFTRUNCDUTCH",
    "AHALFTRUNCDUTCH",
    "BHALFTRUNCSADDLE",
    "HALFTRUNCGIRDER",
    "AHALFTRUNCGIRDER",
    "BHALFTRUNCSADDLE",
    "HALFTRUNCSADDLE",
    "AHALFTRUNCSADDLE",
    "BHALFTRUNCSADDLE",
    "RHHALFTRUNC",
    "ARHHALFTRUNC",
    "BRHHALFTRUNCSADDLE",
    "RHHALFTRUNCGABLE",
    "ARHHALFTRUNCGABLE",
    "BRHHALFTRUNCGABLE",
    "RHHALFTRUNCDUTCH",
    "ARHHALFTRUNCDUTCH",
    "BRHHALFTRUNCSADDLE",
    "RHHALFTRUNCGIRDER",
    "ARHHALFTRUNCGIRDER",
    "BRHHALFTRUNCSADDLE",
    "RHHALFTRUNCSADDLE",
    "ARHHALFTRUNCSADDLE",
    "BRHHALFTRUNCSADDLE",
};

namespace {

double tan_degrees(double d) { return std::tan(d * std::numbers::pi / 180); }

}  // namespace

zt_split::zt_split() : module_dialog("zt_split") {
  SetCaption("Zelt Series Software");
  SetClientSize(330, 200);
  add_control(TControlKind::GroupBox, -1, "Vertical Split Truss Options").SetBounds(10, 8, 310, 144);
  const struct {
    int id;
    const char* label;
    std::string* text;
  } rows[] = {{kHeight, "Required Truss Height", &height_text},
              {kGap, "Required Gap Between", &gap_text},
              {kPitch, "New Truss Pitch", &new_pitch}};
  for (int k = 0; k < 3; ++k) {
    const int top = 34 + 38 * k;
    add_control(TControlKind::Label, -1, rows[k].label).SetBounds(26, top + 3, 160, 16);
    add_control(TControlKind::Edit, rows[k].id).SetBounds(196, top, 110, 22);
    bind_text(rows[k].id, *rows[k].text);
    CReadOnlyEdit* look = &edits[k];
    bind_control(rows[k].id, [look](gui::TControl& c) { look->attach(c); });
    on_user(rows[k].id, notification::text_changed, [look] { look->show_white_blue(); });
  }
  add_control(TControlKind::Button, kOk, "OK").SetBounds(40, 164, 100, 26).SetDefault();
  add_control(TControlKind::Button, kCancel, "Cancel").SetBounds(190, 164, 100, 26);
}

void zt_split::run_tvs() {
  set_sysvar_integer("copymode", 1);
  sds_redraw(nullptr, 1);
  auto command = gui::CreateForm<zt_split>();
  command->run();
}

void zt_split::load_settings() {
  std::string stored;
  if (!read_setting("Zelttruss", "Truss Split", stored)) stored = kDefaultSplit;
  // The remembered height and gap read whole; a setting that is damaged is told and the defaults
  // are used (the setup shows them, and saving it mends the setting).
  // A setting cut short is damaged too: told, and the defaults used.
  if (!number_refusal(later_field(stored, 0), h, kNotNegative).empty() ||
      !number_refusal(later_field(stored, 1), g, kNotNegative).empty()) {
    sds_printf("\nThe split setting (registry value \"Truss Split\", \"%s\") is damaged: the defaults are used...\n",
               stored.c_str());
    stored = kDefaultSplit;
    number_refusal(record_field(stored, "setting", "the split truss dialog", 0, "value"), h);
    number_refusal(record_field(stored, "setting", "the split truss dialog", 1, "value"), g);
  }
  zelttruss::read_job_truss_settings();
  get_drawing_units(f_, lunits_, luprec_);
}

bool zt_split::split_types(const std::string& type, std::string& lower, std::string& upper) {
  for (int k = 0; k + 2 < 93; ++k)
    if (same_text(kSplitTable[k], type)) {
      lower = std::string(kSplitTable[k + 1]).substr(1);
      upper = std::string(kSplitTable[k + 2]).substr(1);
      return true;
    }
  return false;
}

void zt_split::run() {
  new_pitch = "Same";
  load_settings();
  owned_selection set;
  sds_prompt("\nReturn for Setup or Select Trusses to Split...\n");
  int status = cancel_fails(set.select(nullptr, "LINE", "zt_pi"));
  if (status != RTNORM && status != RTCAN) {
    show_options();
    load_settings();
    sds_prompt("\nSelect Trusses to Split...\n");
    status = set.select(nullptr, "LINE", "zt_pi");
  }
  if (status != RTNORM) return;
  owned_selection kept;
  bool removed = false;
  sds_name e;
  for (long i = 0; set.at(i, e); ++i) {
    std::string lower, upper;
    const std::string type = truss_dialogs::kept_text(e, "zt_ty", "the truss line");
    if (split_types(type, lower, upper)) {
      kept.add(e);
    } else {
      mark_entity(e, 1);
      removed = true;
    }
  }
  if (removed) sds_alert("Truss Types Marked Red were Removed from Selection...");
  // Every number the splits are worked from is read before the first truss is split: one that is
  // no number or is given twice stops the command naming the line, with the layout as it was.
  if (new_pitch != "Same") number_or_refuse(trimmed(new_pitch), "the split", "new pitch");
  for (long i = 0; kept.at(i, e); ++i)
    for (const char* app : {"zt_pi", "zt_or", "zt_toe", "zt_rl", "zt_hi"}) xreal(e, app);
  for (long i = 0; kept.at(i, e); ++i) truss_dialogs::kept_text(e, "zt_prop", "the truss line");
  for (long i = 0; kept.at(i, e); ++i) split_truss(e);
  if (new_pitch != "Same")
    sds_alert(
        "WARNING...If the Layout Contained \nTruncated Trusses, Their Heights \nMay Be Incorrect...Please Check...");
}

void zt_split::show_options() {
  auto dialog = gui::CreateForm<zt_split>();
  dialog->f_ = f_, dialog->lunits_ = lunits_, dialog->luprec_ = luprec_;
  dialog->h = h, dialog->g = g;
  dialog->height_text = format_real(h * f_, lunits_, luprec_);
  dialog->gap_text = format_real(g * f_, lunits_, luprec_);
  dialog->new_pitch = new_pitch;
  dialog->DoModal();
  new_pitch = dialog->new_pitch;
}

bool zt_split::OnInitDialog() {
  SetCaption(get_dialog_title());
  show_values();
  return true;
}

void zt_split::OnOK() {
  if (!UpdateData(true)) return;
  double height = 0, gap = 0;
  sds_distof(height_text.c_str(), -1, &height);
  sds_distof(gap_text.c_str(), -1, &gap);
  EndDialog(kOk);
  write_setting("Zelttruss", "Truss Split", format_real(height / f_, 2, 0) + " " + format_real(gap / f_, 2, 0));
}

void zt_split::split_truss(const sds_name truss) {
  std::string lower, upper;
  const std::string type = truss_dialogs::kept_text(truss, "zt_ty", "the truss line");
  if (!split_types(type, lower, upper)) return;
  const double pitch = xreal(truss, "zt_pi"), theta = xreal(truss, "zt_or"), toe = xreal(truss, "zt_toe");
  sds_point s, e;
  if (!get_xdata_point(truss, s, 1011, "tstart") || !get_xdata_point(truss, e, 1011, "tend")) return;
  double height = 0;
  if (has_xdata(truss, "zt_hi")) {
    height = xreal(truss, "zt_hi");
  } else {
    height = tan_degrees(pitch) * (sds_distance(s, e) / f_) / 2;
    if (type.find("HALF") != std::string::npos) height *= 2;
  }
  if (!(h + g < height) || tan_degrees(pitch) == 0) return;
  set_xdata_text(truss, "zt_ty", lower);
  const double d =
      upper.find("SADDLE") != std::string::npos ? (h + g) / tan_degrees(pitch) : (h + g - toe) / tan_degrees(pitch);
  make_upper_part(truss, s, e, d, theta, upper, type, height, pitch);
  set_xdata_text(truss, "zt_hi", format_real(h, 2, 0));
}

void zt_split::make_upper_part(const sds_name truss, const sds_point s, const sds_point e, double d, double theta,
                               const std::string& upper, const std::string& lower_type, double height, double pitch) {
  sds_point a, b;
  move_along(s, s, e, d * f_, a);
  sds_polar(a, theta, 25 * f_, a);
  move_along(e, e, s, d * f_, b);
  sds_polar(b, theta, 25 * f_, b);
  sds_point base = {s[0], s[1], s[2]};
  sds_name source = {truss[0], truss[1]};
  if (sds_command(RTSTR, "copy", RTENAME, source, RTSTR, "", RTPOINT, base, RTPOINT, a, 0) != RTNORM) return;
  sds_name copy;
  if (sds_entlast(copy) != RTNORM || same_entity(copy, truss)) return;
  set_entity_point(copy, b, 11);
  set_xdata_point(copy, "tstart", a);
  set_xdata_point(copy, "tend", b);
  set_xdata_text(copy, "zt_ty", upper);
  if (lower_type.find("TRUNC") != std::string::npos) set_xdata_text(copy, "zt_hi", format_real(height - h - g, 2, 0));
  const double level = xreal(copy, "zt_rl") + h + g;
  set_xdata_text(copy, "zt_rl", format_real(level, 2, level == std::round(level) ? 0 : 6));
  const double upper_pitch =
      new_pitch == "Same" ? pitch : number_or_refuse(trimmed(new_pitch), "the split", "new pitch");
  if (new_pitch != "Same") set_xdata_text(copy, "zt_pi", format_real(upper_pitch, 2, 3));
  const std::string property = truss_dialogs::kept_text(truss, "zt_prop", "the truss line");
  set_xdata_text(copy, "zt_toe", zelttruss::toe_height_text(upper_pitch, 2, later_field(property, 34)));
}
