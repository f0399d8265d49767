// The labelling and post settings page.
#include "zf_qset5.h"

#include <charconv>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "common/text/unit_texts.h"
#include "framing/settings/record_fields.h"
#include "wall_system_file.h"

using gui::TControlKind;

namespace {

struct prefix_field {
  int id;
  const char* label;
  const char* tip;
};
// "labelling" fields 0-8, in record order.
const prefix_field kPrefixes[9] = {
    {zf_qset5::kLoadBearing, "Load Bearing Prefix",
     "All labelling of load bearing walls will be prefixed by the text contained within this field. This field should "
     "be limited to a single characher. If required this prefix can be editted at a later stage with the 'PLI' "
     "command."},
    {zf_qset5::kNonLoadBearing, "Non Load Bearing Prefix",
     "All labelling of non load bearing walls will be prefixed by the text contained within this field. This field "
     "should be limited to a single characher. If required this prefix can be editted at a later stage with the "
     "'PLI' command."},
    {zf_qset5::kStructural, "Structural Prefix",
     "All labelling of structural walls will be prefixed by the text contained within this field. This field should "
     "be limited to a single characher. If required this prefix can be editted at a later stage with the 'PLI' "
     "command."},
    {zf_qset5::kCeiling, "Ceiling Prefix",
     "All labelling of ceiling panels will be prefixed by the text contained within this field. This field should be "
     "limited to a single characher. If required this prefix can be editted at a later stage with the 'PLI' "
     "command."},
    {zf_qset5::kBeam, "Beam Prefix",
     "All labelling of beams will be prefixed by the text contained within this field. This field should be limited "
     "to a single characher. If required this prefix can be editted at a later stage with the 'PLI' command."},
    {zf_qset5::kPost, "Post Prefix",
     "All labelling of free standing posts will be prefixed by the text contained within this field. This field "
     "should be limited to a single characher. If required this prefix can be editted at a later stage with the "
     "'PLI' command."},
    {zf_qset5::kExternal, "External Marker",
     "If the wall is an external wall and the tick box below is enabled, then the wall label will be prefixed with "
     "the text contained within this field. This field should be limited to a single characher. If required this "
     "prefix can be editted at a later stage with the 'PLI' command."},
    {zf_qset5::kInternal, "Internal Marker",
     "If the wall is an internal wall and the tick box below is enabled, then the wall label will be prefixed with "
     "the text contained within this field. This field should be limited to a single characher. If required this "
     "prefix can be editted at a later stage with the 'PLI' command."},
    {zf_qset5::kIntermediate, "Intermediate Marker",
     "If the wall is a mixture of external and internal wall and the tick box below is enabled, then the wall label "
     "will be prefixed with the text contained within this field. This field should be limited to a single "
     "characher. If required this prefix can be editted at a later stage with the 'PLI' command."},
};

bool is_number(const std::string& text) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

struct profile {
  const char* code;
  const char* name;
};
constexpr profile kProfiles[] = {{"S", "Square"}, {"RE", "Rectangular"}, {"R", "Round"}};

}  // namespace

zf_qset5::zf_qset5() : qset_page("zf_qset5", 5, 351) {}

void zf_qset5::build() {
  gui::TControl& labelling = add_group("Labelling Options", 4, 4, 300, 332);
  const row_layout at{10, 180, 100};
  int top = 22;
  for (int i = 0; i < 9; ++i) {
    add_row(labelling, at, top, kPrefixes[i].label, TControlKind::Edit, kPrefixes[i].id);
    bind_text(kPrefixes[i].id, prefixes[i]);
    on_value(kPrefixes[i].id);
    set_tool_tips({{kPrefixes[i].id, kPrefixes[i].tip}});
    top += 28;
  }
  add_value(TControlKind::CheckBox, kDisableSorting, "Disable Sorting", &labelling).SetBounds(10, top + 4, 200, 22);
  add_value(TControlKind::CheckBox, kLocationMarker, "Use Location Marker", &labelling)
      .SetBounds(10, top + 30, 200, 22);
  bind_check(kDisableSorting, disable_sorting);
  bind_check(kLocationMarker, location_marker);
  on_value(kDisableSorting, {}, true);
  on_value(kLocationMarker, {}, true);

  gui::TControl& post = add_group("Post Settings", 312, 4, 296, 196);
  const row_layout pat{10, 150, 126};
  add_row(post, pat, 22, "Post Type #", TControlKind::ComboBox, kPostType, kPostTypeLabel);
  add_row(post, pat, 50, "Post Size (W x D)", TControlKind::Edit, kPostSize);
  add_row(post, pat, 78, "Post Profile", TControlKind::Edit, kPostProfile);
  control(kPostSize).SetReadOnly(true);
  control(kPostProfile).SetReadOnly(true);
  add_row(post, pat, 106, "Maximum Post Spacing", TControlKind::Edit, kPostSpacing);
  add_row(post, pat, 134, "Post Base RL", TControlKind::Edit, kPostBase);
  add_row(post, pat, 162, "Post Overall Height", TControlKind::Edit, kPostHeight);
  bind_text(kPostType, post_type);
  bind_text(kPostSize, post_size);
  bind_text(kPostProfile, post_profile);
  bind_text(kPostSpacing, post_spacing);
  bind_text(kPostBase, post_base);
  bind_text(kPostHeight, post_height);
  for (int id : {kPostSpacing, kPostBase, kPostHeight}) on_value(id);
  on(kPostType, notification::selection_changed, [this] {
    if (!writing()) choose_post_type();
  });
  on(kPostType, notification::drop_down, [this] {
    read_values();
    read_post_library();
    show_values();
  });
  on(kPostTypeLabel, notification::clicked, [this] {
    read_values();
    if (edit_post_library) edit_post_library();
    read_post_library();  // the list offers what the editor stored
    show_values();
  });
  set_tool_tips({
      {kDisableSorting,
       "If this box it ticked, then the walls will be labelled in the same order that that were selected. If this box "
       "is not ticked, then they will be labelled from the top left corner radiating outwards."},
      {kLocationMarker,
       "If this box is ticked, then the wall location markers will be used on all wall labels. If this box is not "
       "ticked, then the wall location markers will be not be used. "},
      {kPostType,
       "To select a different post type, drop down this combo box for options. If you wish to add new a post to the "
       "list, click on the text to the left of this field"},
      {kPostTypeLabel,
       "To add a new post definition to your data file, click on this text. After adding this post it will be "
       "available on the drop down list on the right."},
      {kPostSize,
       "This is the width and depth of the currently selected post. If you wish to change its size, you may with the "
       "'PLI' command after it has been inserted. If desired you may permanently edit its parameters by clicking on "
       "the 'Post Type' text above."},
      {kPostProfile,
       "This is the shape of the currently selected post. Unfortunately this field can not be changed or editted. If "
       "desired you may permanently edit its parameters by clicking on the 'Post Type' text above."},
      {kPostSpacing,
       "When a run of posts are inserted, the spacing of the posts will not exceed this value. If required posts may "
       "be moved after they have been inserted."},
      {kPostBase,
       "This is the Relative Level or Datun of the base of the post. This value is vital for engineering to be "
       "correct. Associated trusses and floor systems should also have the RL correct. This value may be changed "
       "with the 'PLI' command after it has been inserted."},
      {kPostHeight,
       "This is the overall height of the post. This height will appear on the cutting lists and will also be used "
       "for the calculation of load transfers etc. This value may be changed with the 'PLI' command after it has "
       "been inserted."},
  });
}

void zf_qset5::load_page() {
  read_values();
  get_drawing_units(factor_, lunits_, luprec_);
  // The labelling lives in the registry only.
  std::string labelling;
  if (!read_setting("zeltwall", kLabelling, labelling) || labelling.size() < 3 ||
      labelling.compare(labelling.size() - 3, 3, "EOL") != 0) {
    labelling = kDefaultLabelling;
    if (interactive()) {
      for (const prefix_field& p : kPrefixes) set_colour(p.id, kRed);
      set_colour(kDisableSorting, kRed);
      set_colour(kLocationMarker, kRed);
      mark_changed();
    }
  }
  settings_record post = load_record(kPanelPost, kDefaultPost, eol_at_field(16),
                                     {kPostType, kPostSize, kPostProfile, kPostSpacing, kPostBase, kPostHeight});
  for (int i = 0; i < 9; ++i) prefixes[i] = kept_field(labelling, i);
  // The flags are "1" (on) or "0" (off); any other text is refused naming the setting.
  location_marker = kept_flag(labelling, 9, kLabelling, "location marker");
  disable_sorting = kept_flag(labelling, 10, kLabelling, "disable sorting");
  show_post_record(post.text);
  read_post_library();
  show_values();
}

void zf_qset5::show_post_record(const std::string& record) {
  auto length = [&](int field, std::string& value) {
    const std::string text = kept_field(record, field);
    // The seeded library posts carry "RL" and "HEIGHT" where a number belongs.
    if (is_number(text)) value = format_length_text(text, lunits_, luprec_);
  };
  post_type = kept_field(record, 4);
  part_number_ = kept_field(record, 5);
  weight_ = kept_field(record, 6);
  length(1, post_spacing);
  length(7, post_base);
  length(8, post_height);
  length(0, width_);
  length(2, depth_);
  post_size = width_ + (lunits_ == 2 ? " x " : "x") + depth_;
  for (const profile& p : kProfiles)
    if (kept_field(record, 3) == p.code) post_profile = p.name;
}

void zf_qset5::read_post_library() {
  library_.clear();
  for (const std::string& line : wall_system_lines(system_name))
    if (line.compare(0, 5, "POST ") == 0) library_.push_back(line.substr(5));
  std::vector<std::string> names;
  for (const std::string& post : library_) names.push_back(kept_field(post, 4));
  control(kPostType).SetItems(names);
}

void zf_qset5::choose_post_type() {
  const std::string before = post_type;
  read_values();
  set_colour(kPostType, kBlue);
  if (post_type != before) {
    mark_changed();
    for (const std::string& post : library_) {
      if (kept_field(post, 4) != post_type) continue;
      show_post_record(post);
      set_colour(kPostSize, kRed);
      set_colour(kPostProfile, kRed);
      break;
    }
  }
  show_values();
}

bool zf_qset5::save_page() {
  read_values();
  std::string labelling;
  for (const std::string& p : prefixes) labelling += p + " ";
  labelling +=
      format_integer(location_marker ? 1 : 0, 2, 0) + " " + format_integer(disable_sorting ? 1 : 0, 2, 0) + " EOL";
  const bool stored = write_setting("zeltwall", kLabelling, labelling) == 1;
  return save_post_record() && stored;
}

bool zf_qset5::save_post_record() {
  auto metric = [this](const std::string& length) { return imperial_text_to_metric(lunits_, length, 0) + " "; };
  std::string code = "S";
  if (post_profile == "Rectangular") code = "RE";
  if (post_profile == "Round") code = "R";
  const std::string record = metric(width_) + metric(post_spacing) + metric(depth_) + code + " \"" + post_type +
                             "\" \"" + part_number_ + "\" " + weight_ + " " + metric(post_base) + metric(post_height) +
                             "0 X X X ES 0 X EOL ";
  return save_settings_record(kPanelPost, record);
}
