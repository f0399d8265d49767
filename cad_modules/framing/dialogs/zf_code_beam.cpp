// The code beam dialog: its controls, the beam and model choices, the record and coding.
#include "zf_code_beam.h"

#include "common/data_records.h"
#include "common/registry_key.h"
#include "common/text/unit_texts.h"
#include "framing/dialogs/dialog_fields.h"
#include "framing/settings/beam_coding.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/system_choices.h"
#include "framing/settings/wall_system_file.h"
#include "framing/settings/zf_qset0.h"
#include "zf_add_beam.h"
#include "zf_code_frame.h"

using gui::TControlKind;
namespace pr = panel_records;

namespace {

std::string note_or_none(const std::string& note) { return note.size() < 2 ? "None" : note; }

// The last MODEL line of the system whose field 1 is the model's name.
std::string model_record(const std::string& system, const std::string& name) {
  std::string found;
  for (const std::string& line : model_lines(wall_system_records(system)))
    if (dialog_fields::field_text(line, 1, "the beam's record") == name) found = line;
  return found;
}

bool ends_with_eol(const std::string& text) { return text.size() >= 3 && text.compare(text.size() - 3, 3, "EOL") == 0; }

}  // namespace

zf_code_beam::zf_code_beam() : code_dialog("zf_code_beam", kBeamTab, 380, 420) { declare_controls(); }

void zf_code_beam::declare_controls() {
  add_row(TControlKind::ComboBox, kSystem, "System", 0, 0);
  add_row(TControlKind::ComboBox, kBeamType, "Beam Type", 0, 1);
  add_row(TControlKind::ComboBox, kModel, "Current Model", 0, 2);
  add_state_edit(kProfile, "Beam Profile", 0, 3, -1, true);
  add_state_edit(kHeight, "Beam Height", 0, 4);
  add_state_edit(kWidth, "Beam Width", 0, 5);
  add_state_edit(kColour, "Beam Colour", 0, 6, -1, true);
  add_small_button(kColourButton, "S", 0, 6);
  add_state_edit(kTopLevel, "Beam Top RL", 0, 7);
  add_row(TControlKind::Memo, kNote, "Beam Note", 0, 8);
  add_button(kAddBeam, "Add Beam", 12, 100);
  add_button(kOk, "Code As", 160, 100);
  add_button(kCancel, "Cancel", 268, 100);

  for (auto [id, member] : {std::pair{kProfile, &profile},
                            {kHeight, &height},
                            {kWidth, &width},
                            {kColour, &colour},
                            {kTopLevel, &top_level},
                            {kNote, &note}})
    bind_text(id, *member);
  for (auto [id, member] : {std::pair{kSystem, &system}, {kBeamType, &beam_type}, {kModel, &model}})
    bind_selected_string(id, *member);

  on_user(kTopLevel, notification::text_changed, [this] { edit_state(kTopLevel).show_white_blue(); });
  on_user(kHeight, notification::text_changed, [this] { edit_state(kHeight).show_white_blue(); });
  on_user(kWidth, notification::text_changed, [this] { edit_state(kWidth).show_white_blue(); });
  on_action(kSystem, notification::selection_changed, [this] {
    read_beam_list();
    fill_lists();
  });
  // Each list is made again as it opens; the fields keep their texts.
  for (int id : {kSystem, kBeamType, kModel}) on_action(id, notification::drop_down, [this] { fill_lists(); });
  on_action(kBeamType, notification::selection_changed, [this] { choose_beam(beam_type); });
  on_action(kModel, notification::selection_changed, [this] { choose_model(); });
  on_action(kColourButton, notification::clicked, [this] {
    if (choose_colour(colour)) edit_state(kColour).show_grey_blue();
  });
  on_action(kAddBeam, notification::clicked, [this] { add_beam(); });
}

bool zf_code_beam::OnInitDialog() {
  SetCaption(get_dialog_title());
  read_units();
  record_source source = record_source::defaults;
  loaded = lookup_beam_record(selection(), source);
  current = loaded;
  fill_from_loaded();
  read_beam_list();
  set_source_label(code_beam_source_label(source));
  apply_profile_rule();
  set_tool_tips({
      {kSystem,
       "To change the system, make the change here. On changing the system defaults will be restored. Thus settings "
       "the correct widths and clearances etc. The system can be changed when the frames are codes at a later stage "
       "if desired."},
      {kBeamType,
       "This shows the available beams\nTo add a been press the 'Add Beam'\nbutton at the base of this dialog box."},
      {kModel,
       "Select the desired model to be used. For no model select the 'Default' option. This option is only available "
       "for webbed beams."},
      {kProfile,
       "This is the profile or shape of the selected beam\nThis can be changed with the 'Add Beam' button\nat the "
       "base of this dialog box."},
      {kHeight,
       "This is the overall height of the selected beam\nThis can be changed with the 'Add Beam' button\nat the base "
       "of this dialog box.  Or you can type\nthe required height in this field."},
      {kWidth,
       "This is the overall width of the selected beam\nThis can be changed with the 'Add Beam' button\nat the base of "
       "this dialog box. Or you can type\nthe required width in this field."},
      {kColour,
       "This is the colour the beam will be drawn in.\nTo change the colour press the button at the left\nof this "
       "field. To set to default select 'By Layer'."},
      {kTopLevel,
       "This is the Relative Level or Datun of the top of the beam.\nThis value is vital for engineering to be "
       "correct.\nAssociated trusses and floor systems should also\nhave the RL correct."},
      {kNote, "This text will be written on any detailed beams."},
      {kOk, "Pressing this button will proceed to code the selected beams."},
      {kCancel, "Pressing this button will close this dialog box with no changes saved."},
      {kAddBeam, "Pressing this button will take you\nto the 'Add/Edit Beam' dialog box."},
      {kColourButton,
       "Pressing this button will show the colour wheel.\nTo change the colour press the button at the left\nof this "
       "field. To set to default select 'By Layer'."},
      {kTabs, "This will toggle between the 'Code Frame'\nand the 'Code Beam' dialog box's"},
  });
  fill_lists();
  show_values();
  return true;
}

std::string zf_code_beam::length(const std::string& millimetres) const {
  return format_length_text(millimetres, lunits_, luprec_);
}

void zf_code_beam::fill_from_loaded() {
  system = dialog_fields::field_text(loaded, pr::beam::kSystem, "the beam's record");
  if (system == "None" || system.size() < 3)
    system = dialog_fields::field_text(zf_qset0::read_panel_drawing_options(), pr::trace::kSystemCopy,
                                       "the panel drawing options");
  beam_type = dialog_fields::field_text(loaded, pr::beam::kName, "the beam's record");
  profile = dialog_fields::field_text(loaded, pr::beam::kProfile, "the beam's record");
  colour = dialog_fields::field_text(loaded, pr::beam::kColour, "the beam's record");
  library_value = dialog_fields::field_text(loaded, pr::beam::kLibraryValue, "the beam's record");
  height = length(dialog_fields::field_text(loaded, pr::beam::kHeight, "the beam's record"));
  width = length(dialog_fields::field_text(loaded, pr::beam::kWidth, "the beam's record"));
  top_level = length(dialog_fields::field_text(loaded, pr::beam::kTopLevel, "the beam's record"));
  note = note_or_none(dialog_fields::field_text(loaded, pr::beam::kNote, "the beam's record"));
  model = model_name(system, dialog_fields::field_text(loaded, pr::beam::kModel, "the beam's record"));
}

void zf_code_beam::read_beam_list() {
  beams_.clear();
  for (const std::string& line : matching_records(wall_system_records(system), {"BEAM "}))
    beams_.push_back(line.substr(5));
}

void zf_code_beam::fill_lists() {
  std::vector<std::string> names;
  for (const std::string& beam : beams_) names.push_back(dialog_fields::field_text(beam, 0, "the beam's record"));
  fill_list(kSystem, list_systems(), system);
  fill_list(kBeamType, names, beam_type);
  fill_list(kModel, model_names(model_lines(wall_system_records(system))), model);
}

void zf_code_beam::apply_profile_rule() {
  const bool webbed = profile == "Webbed";
  control(kModel).SetEnabled(webbed);
  if (!webbed) model = "Default";
}

void zf_code_beam::choose_beam(const std::string& name) {
  current.clear();
  for (const std::string& beam : beams_)
    if (dialog_fields::field_text(beam, 0, "the beam's record") == name) {
      current = beam;
      break;
    }
  if (current.empty() && !beams_.empty()) current = beams_.back();
  // Without a library beam nothing is shown.
  const auto f = [this](int n) {
    return current.empty() ? std::string() : dialog_fields::field_text(current, n, "the beam library line");
  };
  beam_type = f(0);
  profile = f(5);
  height = length(f(2));
  width = length(f(3));
  colour = f(11);
  // A library line written before beams carried a library value ends before it.
  library_value =
      current.empty() ? std::string() : kept_record_of(current, "beam library", "the beam library").trailing_field(12);
  note = note_or_none(f(6));
  edit_state(kHeight).show_white_blue();
  edit_state(kWidth).show_white_blue();
  edit_state(kProfile).show_grey_blue();
  edit_state(kColour).show_grey_blue();
  apply_profile_rule();
  take_model_width();
}

void zf_code_beam::choose_model() { take_model_width(); }

void zf_code_beam::take_model_width() {
  const std::string line = profile == "Webbed" ? model_record(system, model) : std::string();
  if (!line.empty() && ends_with_eol(line)) {
    width = length(dialog_fields::field_text(line, 6, "the beam's record"));
    edit_state(kWidth).show_white_red();
    return;
  }
  height = length(dialog_fields::field_text(current, 2, "the beam's record"));
  width = length(dialog_fields::field_text(current, 3, "the beam's record"));
}

std::string zf_code_beam::model_code() const {
  if (model.size() <= 5) return model;
  std::string code = model;
  for (const std::string& line : model_lines(wall_system_records(system)))
    if (dialog_fields::field_text(line, 1, "the beam's record") == model)
      code = dialog_fields::field_text(line, 0, "the beam's record").substr(6);
  return code.empty() || code[0] != 'M' ? "X" : code;
}

// Fields 0 to 22 joined by single blanks; an empty library value leaves one field fewer.
std::string zf_code_beam::build_record() const {
  auto metric = [this](const std::string& text) { return imperial_text_to_metric(lunits_, text, luprec_); };
  const std::string fields[] = {quoted(beam_type),
                                quoted(dialog_fields::field_text(current, 1, "the beam's record")),
                                metric(height),
                                metric(width),
                                dialog_fields::field_text(current, 4, "the beam's record"),
                                quoted(dialog_fields::field_text(current, 5, "the beam's record")),
                                quoted(note),
                                "0",
                                quoted(system),
                                "X",
                                metric(top_level),
                                colour,
                                "X X 0 X X",
                                model_code(),
                                library_value,
                                "X X X",
                                "EOL"};
  std::string record;
  for (const std::string& f : fields) {
    if (f.empty()) continue;
    record += (record.empty() ? "" : " ") + f;
  }
  return record;
}

void zf_code_beam::add_beam() {
  current = build_record();
  store_default_record(pr::kBeam, current);
  zf_add_beam::run_editor();
  read_beam_list();
  fill_lists();
  control(kOk).SetFocus();
}

void zf_code_beam::apply() {
  current = build_record();
  store_default_record(pr::kBeam, current);
  code_selection_as_beams(selection(), current, width);
}

void zf_code_beam::code_picked(const sds_name selection) {
  sds_redraw(nullptr, 1);
  auto dialog = gui::CreateForm<zf_code_beam>();
  dialog->prepare(selection);
  const int result = dialog->DoModal();
  if (result == kOk) return dialog->apply();
  const bool other = dialog->switch_to_other();
  dialog.reset();
  if (other) zf_code_frame::code_picked(selection);
}
