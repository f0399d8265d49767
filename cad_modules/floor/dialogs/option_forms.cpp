// The option forms: cutting list, member colours, label prefixes, bracket plan options.
#include "option_forms.h"

#include <algorithm>
#include <cstdlib>

#include "common/drawing/entity_helpers.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "dialog_layout.h"
#include "floor/dialogs/floor_pictures.h"
#include "host/sds.h"

using gui::TControl;
using gui::TControlKind;

namespace {

TControl& add_picture(module_dialog& d, int id, int x, int y, int w, int h, const int& picture) {
  TControl& frame = floor_dialog_units().Place(d.add_control(TControlKind::PaintBox, id), x, y, w, h);
  frame.OnPaint = [&picture](TControl& c, gui::TCanvas& canvas) { paint_picture(canvas, c.ClientRect(), picture); };
  return frame;
}

}  // namespace

zj_jus_options::zj_jus_options() : module_dialog("zj_jus_options") {
  const gui::TDialogUnits& du = floor_dialog_units();
  du.Apply(*this, 155, 114);
  du.Place(add_control(TControlKind::GroupBox, -1, "Cutting List Options"), 7, 4, 141, 82);
  const struct {
    int id;
    const char* label;
    std::string* text;
  } rows[] = {{kTop, "Top Chord Prefix", &options.top},
              {kBottom, "Bottom Chord Prefix", &options.bottom},
              {kWeb, "Web Prefix", &options.web}};
  int y = 16;
  for (const auto& row : rows) {
    du.Place(add_control(TControlKind::Label, -1, row.label), 14, y + 2, 76, 8);
    du.Place(add_control(TControlKind::Edit, row.id), 94, y, 46, 12);
    bind_text(row.id, *row.text);
    y += 16;
  }
  du.Place(add_control(TControlKind::CheckBox, kContinuous, "Use Continuous Numbering"), 14, y + 2, 126, 10);
  bind_check(kContinuous, options.continuous);
  du.Place(add_control(TControlKind::Button, kOk, "Save"), 7, 93, 50, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Close"), 98, 93, 50, 14);
}

void zj_jus_options::run() {
  auto dialog = gui::CreateForm<zj_jus_options>();
  dialog->options = cutting_list_options_of(read_option_record(kCuttingListOptions));
  dialog->DoModal();
}

void zj_jus_options::OnOK() {
  if (!UpdateData(true)) return;
  EndDialog(kOk);
  write_option_record(kCuttingListOptions, cutting_list_text(options));
}

zj_colour::zj_colour() : module_dialog("zj_colour") {
  const gui::TDialogUnits& du = floor_dialog_units();
  du.Apply(*this, 250, 120);
  du.Place(add_control(TControlKind::GroupBox, -1, "Set Colour By Usage"), 7, 4, 236, 88);
  const struct {
    int box, button;
    const char* label;
  } rows[] = {{kEndBearers, kEndButton, "End Bearers"},
              {kSideBearers, kSideButton, "Side Bearers"},
              {kInternalBearers, kInternalButton, "Internal Bearers"},
              {kJoists, kJoistButton, "Joists"}};
  // The picture of each use: end bearers, side bearers, internal bearers, joists.
  static const int kPictures[4] = {168, 169, 166, 167};
  int y = 18;
  for (std::size_t i = 0; i < 4; ++i) {
    du.Place(add_control(TControlKind::Label, -1, rows[i].label), 14, y + 2, 60, 8);
    TControl& box = du.Place(add_control(TControlKind::Edit, rows[i].box), 76, y, 30, 12);
    box.SetReadOnly(true);
    box.OnEnter = [this, i](TControl&) {
      picture = kPictures[i];
      control(kPicture).Invalidate();
    };
    du.Place(add_control(TControlKind::Button, rows[i].button, "S"), 109, y, 12, 12);
    bind_text(rows[i].box, colours[i]);
    bind_control(rows[i].box, [this, i](TControl& c) { boxes[i].attach(c); });
    on_user(rows[i].button, notification::clicked, [this, i] { choose(i); });
    y += 18;
  }
  add_picture(*this, kPicture, 130, 14, 106, 72, picture);
  du.Place(add_control(TControlKind::Button, kOk, "Save"), 7, 99, 50, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Cancel"), 193, 99, 50, 14);
}

void zj_colour::run_jsc() {
  auto dialog = gui::CreateForm<zj_colour>();
  const std::array<int, 4> numbers = member_colours_of(read_option_record(kMemberColours, &dialog->is_default));
  for (std::size_t i = 0; i < 4; ++i) dialog->colours[i] = std::to_string(numbers[i]);
  dialog->DoModal();
}

bool zj_colour::OnInitDialog() {
  module_dialog::OnInitDialog();
  if (is_default)
    for (CReadOnlyEdit& box : boxes) box.show_grey_red();
  return true;
}

void zj_colour::choose(std::size_t use) {
  static const int kPictures[4] = {168, 169, 166, 167};
  UpdateData(true);
  picture = kPictures[use];
  control(kPicture).Invalidate();
  int index = static_cast<int>(number_or_refuse(colours[use], "the member colours form", "colour", {0, 256}));
  choose_colour_index(index);  // a cancelled choice keeps the number, brought into 1 to 256
  colours[use] = std::to_string(index);
  boxes[use].show_grey_blue();
  show_values();
}

void zj_colour::OnOK() {
  if (!UpdateData(true)) return;
  EndDialog(kOk);
  std::array<int, 4> numbers{};
  for (std::size_t i = 0; i < 4; ++i)
    numbers[i] = static_cast<int>(number_or_refuse(colours[i], "the member colours form", "colour", {0, 256}));
  write_option_record(kMemberColours, member_colours_text(numbers));
}

zf_prefix::zf_prefix() : module_dialog("zf_prefix") {
  const gui::TDialogUnits& du = floor_dialog_units();
  du.Apply(*this, 260, 176);
  du.Place(add_control(TControlKind::GroupBox, -1, "Floor Labeling Options"), 7, 4, 246, 144);
  const struct {
    int id, picture, x, y;
    const char* label;
  } prefixes[] = {{kEndPrefix, 192, 14, 16, "End Bearer Prefix"},
                  {kSidePrefix, 188, 14, 32, "Side Bearer Prefix"},
                  {kInternalPrefix, 190, 134, 16, "Internal Bearer Prefix"},
                  {kJoistPrefix, 191, 134, 32, "Joist Prefix"}};
  for (std::size_t i = 0; i < 4; ++i) {
    const auto& p = prefixes[i];
    du.Place(add_control(TControlKind::Label, -1, p.label), p.x, p.y + 2, 76, 8);
    TControl& edit = du.Place(add_control(TControlKind::Edit, p.id), p.x + 80, p.y, 24, 12);
    bind_text(p.id, labels.prefixes[i]);
    bind_control(p.id, [this, i](TControl& c) { prefix_edits[i].attach(c); });
    // The kind's picture while its prefix has the focus.
    edit.OnEnter = [this, i, pic = p.picture](TControl&) {
      picture = pic;
      prefix_edits[i].show_white_blue();
      control(kPicture).Invalidate();
    };
    on(p.id, notification::kill_focus, [this] {
      picture = 199;
      control(kPicture).Invalidate();
    });
  }
  // Down the dialog in this order; the record keeps its own field order.
  const struct {
    int id;
    const char* caption;
    bool* ticked;
  } boxes[] = {{kMaterialTypes, "Different Material Types", &labels.distinguish[0]},
               {kMaterialLengths, "Different Material Lengths", &labels.distinguish[2]},
               {kSupportPoints, "Different Support Points", &labels.distinguish[4]},
               {kReferenceLevels, "Different Reference Levels", &labels.distinguish[1]},
               {kJoiningMembers, "Different Joining Members", &labels.distinguish[3]},
               {kServiceHoles, "Different Service Holes", &labels.distinguish[5]}};
  int y = 52;
  for (const auto& b : boxes) {
    du.Place(add_control(TControlKind::CheckBox, b.id, b.caption), 14, y, 110, 10);
    bind_check(b.id, *b.ticked);
    y += 13;
  }
  du.Place(add_control(TControlKind::CheckBox, kContinuous, "Use Continuous Numbering"), 14, 132, 110, 10);
  du.Place(add_control(TControlKind::CheckBox, kNoCommonCollection, "No Common Collection"), 134, 132, 110, 10);
  bind_check(kContinuous, labels.continuous);
  bind_check(kNoCommonCollection, labels.no_common_collection);
  add_picture(*this, kPicture, 134, 52, 110, 74, picture);
  du.Place(add_control(TControlKind::Button, kOk, "Save"), 7, 155, 50, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Cancel"), 203, 155, 50, 14);
}

void zf_prefix::show_options() {
  auto dialog = gui::CreateForm<zf_prefix>();
  dialog->labels = label_prefixes_of(read_option_record(kLabelPrefixes));
  dialog->DoModal();
}

void zf_prefix::OnOK() {
  if (!UpdateData(true)) return;
  std::string refusal;
  const std::string text = label_prefixes_text(labels, refusal);
  if (text.empty()) {
    sds_alert(("\nSorry...The \"" + refusal + "\" must be one word without quotes, brackets or bars...").c_str());
    return;
  }
  EndDialog(kOk);
  write_option_record(kLabelPrefixes, text);
}

zj_bpset::zj_bpset() : module_dialog("zj_bpset") {
  const gui::TDialogUnits& du = floor_dialog_units();
  du.Apply(*this, 170, 100);
  du.Place(add_control(TControlKind::GroupBox, -1, "Bracket Plan Options"), 7, 4, 156, 68);
  static const char* const kCaptions[4] = {"Show Member End Connections", "Show Intermediate Connections",
                                           "Show Support Point Connections", "Show Point Load Connections"};
  for (int i = 0; i < 4; ++i) {
    du.Place(add_control(TControlKind::CheckBox, kMemberEnds + i, kCaptions[i]), 14, 16 + 13 * i, 142, 10);
    bind_check(kMemberEnds + i, shown[static_cast<std::size_t>(i)]);
  }
  du.Place(add_control(TControlKind::Button, kOk, "Save"), 7, 79, 50, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Close"), 113, 79, 50, 14);
}

void zj_bpset::show_options() {
  auto dialog = gui::CreateForm<zj_bpset>();
  dialog->shown = bracket_options_of(read_option_record(kBracketOptions));
  dialog->DoModal();
}

void zj_bpset::OnOK() {
  if (!UpdateData(true)) return;
  EndDialog(kOk);
  write_option_record(kBracketOptions, bracket_options_text(shown));
}
