// The folder and drawing settings page.
#include "zf_qset7.h"

#include <algorithm>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/registry_key.h"
#include "common/settings/module_settings.h"
#include "common/text/text_functions.h"
#include "framing/settings/record_fields.h"
#include "gui/Dialogs.h"
#include "host/sds.h"

using gui::TControlKind;

namespace {

struct folder {
  int id;
  const char* label;
  int label_id;
  const char* value_name;
  const char* below_main;  // the sub-folder a new main folder gives it
  std::string (*get)();
  const char* tip;
};

const folder kFolders[] = {
    {zf_qset7::kMainFolder, "System", -1, "main path", "", get_main_path,
     "This is the location of the main software folder, this folder contains the softwares operating system and "
     "files. To change the field, click on this field."},
    {zf_qset7::kLibraryFolder, "Library Files", -1, "library path", "Library\\", get_library_path,
     "This is the location of the framing system data files. These data files contain the definitions and geometry "
     "of your framing system. To change the field, click on this field."},
    {zf_qset7::kDataFolder, "Data Folder", -1, "data path", "Data\\", get_data_path,
     "This is the location of the software system data files. To change the field, click on this field."},
    {zf_qset7::kExeFolder, "Exe Folder", -1, "exe path", "Exe\\", get_exe_path,
     "This is the location of various EXE type files. To change the field, click on this field."},
    {zf_qset7::kMenuFolder, "Menu Folder", -1, "menu path", "Menu\\", get_menu_path,
     "This is the location of where the menu settings and tool bars are kept. To change the field, click on this "
     "field."},
    {zf_qset7::kManualFolder, "Manuals", -1, "manual path", "Manual\\", get_manual_path,
     "This is the location of where the manuals and release notes are kept. To change the field, click on this "
     "field."},
    {zf_qset7::kCncFolder, "CNC Outputs", 1044, "cnc path", "CNC\\", get_cnc_path,
     "This is the location of where the CNC and file outputs are located. To change the field, click on this field."},
    {zf_qset7::kBlockFolder, "Block Folder", 1045, "block path", "Blocks\\", get_block_path,
     "This is the location of where the blocks specific to the software are kept. This includes detailed drawings, "
     "custon borders etc. To change the field, click on this field."},
    {zf_qset7::kPrintFolder, "Print Settings", 1046, "print path", "Menu\\", get_print_path,
     "This is the location of where pen settings and other data relating to printing is kept. To change the field, "
     "click on this field."},
};

const char* const kLineTypes[] = {"Center", "DashDot", "Dashed", "Dot", "Hidden", "Phantom"};

// A picked folder as stored: without surrounding white space, ending in a backslash.
std::string folder_text(std::string path) {
  const char* blanks = " \t\r\n";
  path.erase(0, path.find_first_not_of(blanks));
  path.erase(path.find_last_not_of(blanks) + 1);
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path;
}

}  // namespace

zf_qset7::zf_qset7() : qset_page("zf_qset7", 7, 355) {}

void zf_qset7::build() {
  gui::TControl& folders = add_group("Folder Settings", 4, 4, 604, 278);
  const row_layout at{10, 110, 476};
  int top = 22;
  for (const folder& f : kFolders) {
    add_row(folders, at, top, f.label, TControlKind::Label, f.id, f.label_id).SetCaption("System");
    on(f.id, notification::clicked,
       [this, id = f.id] { id == kMainFolder ? choose_main_folder() : choose_folder(id); });
    top += 28;
  }
  gui::TControl& drawing = add_group("Drawing Settings", 4, 290, 604, 112);
  const row_layout left{10, 150, 110}, right{310, 150, 110};
  add_row(drawing, left, 22, "Aperture Size", TControlKind::Edit, kAperture);
  add_row(drawing, left, 50, "PickBox Size", TControlKind::Edit, kPickBox);
  add_row(drawing, left, 78, "Roof Line Type", TControlKind::ComboBox, kRoofLineType)
      .SetComboStyle(gui::TComboStyle::csDropDownList);
  add_row(drawing, right, 22, "Roof Line Colour", TControlKind::Label, kRoofColour);
  add_row(drawing, right, 50, "Support Line Colour", TControlKind::Label, kSupportColour);
  bind_text(kAperture, aperture);
  bind_text(kPickBox, pick_box);
  bind_text(kRoofLineType, roof_line_type);
  for (int id : {kAperture, kPickBox, kRoofLineType}) on_value(id, {}, true);
  for (int id : {kRoofColour, kSupportColour}) on(id, notification::clicked, [this, id] { choose_colour(id); });
  for (const folder& f : kFolders) set_tool_tips({{f.id, f.tip}});
  set_tool_tips({
      {kAperture,
       "This is the size of the square box that is drawn at the centre of the cross hairs. It is size is defined in "
       "pixels."},
      {kPickBox,
       "This is the size of the square box that is drawn at the centre of the cross hairs when selecting items. It is "
       "size is defined in pixels."},
      {kRoofColour,
       "This is the colour that all roof lines will be drawn in. To change this value, click on this field."},
      {kSupportColour,
       "This is the colour that all support lines will be drawn in. To change this value, click on this field."},
      {kRoofLineType,
       "This is the type of line used for drawing of all roof lines. Select a linetype from the dropdown list as "
       "required."},
  });
}

void zf_qset7::load_page() {
  read_values();
  for (const folder& f : kFolders) control(f.id).SetCaption(f.get());
  // Only the registry holds the drawing settings; a value short of its 13 fields is replaced here.
  std::string options;
  if (!read_setting("Zelttruss", "sheet options", options) || kept_trailing_field(options, 12).empty())
    options = kDefaultSheetOptions;
  roof_line_type = kept_field(options, 9);
  control(kRoofColour).SetCaption(kept_field(options, 8));
  control(kSupportColour).SetCaption(kept_field(options, 10));
  aperture = kept_field(options, 11);
  pick_box = kept_field(options, 12);
  std::vector<std::string> types(std::begin(kLineTypes), std::end(kLineTypes));
  if (std::find(types.begin(), types.end(), roof_line_type) == types.end()) types.push_back(roof_line_type);
  control(kRoofLineType).SetItems(types);
  show_values();
}

bool zf_qset7::save_page() {
  read_values();
  bool stored = true;
  for (const folder& f : kFolders)
    stored = write_setting("Zeltseries", f.value_name, control(f.id).Caption()) == 1 && stored;
  const std::string options = "x x x x x x x x  " + control(kRoofColour).Caption() + " " + roof_line_type + " " +
                              control(kSupportColour).Caption() + " " + reformat_number(aperture, 2, 0) + " " +
                              reformat_number(pick_box, 2, 0);
  return write_setting("Zelttruss", "sheet options", options) == 1 && stored;
}

void zf_qset7::choose_main_folder() {
  std::string picked = control(kMainFolder).Caption();
  if (!gui::SelectFolder("", picked)) return;
  picked = folder_text(picked);
  // A pick without a file-system path leaves the folders as they were.
  if (picked.empty() || picked == control(kMainFolder).Caption()) return;
  for (const folder& f : kFolders) {
    control(f.id).SetCaption(picked + f.below_main);
    set_colour(f.id, f.id == kMainFolder ? kBlue : kRed);
  }
  mark_changed();
}

void zf_qset7::choose_folder(int id) {
  std::string picked = control(id).Caption();
  if (!gui::SelectFolder("", picked)) return;
  picked = folder_text(picked);
  if (picked.empty() || picked == control(id).Caption()) return;
  control(id).SetCaption(picked);
  mark_changed();
  set_colour(id, kBlue);
}

void zf_qset7::choose_colour(int id) {
  std::string colour = control(id).Caption();
  if (choose_colour_text(colour) == RTNORM) control(id).SetCaption(colour);
  set_colour(id, kBlue);
  mark_changed();
}
