#include "zu_elayer.h"

#include "common/registry_key.h"
#include "common/text/text_functions.h"
#include "dialog_layout.h"
#include "tools/calculators/tools_settings.h"

using gui::TControlKind;

namespace {

constexpr std::size_t kMostLayers = 256;

const struct {
  int id;
  const char* word;
} kBoxes[] = {{zu_elayer::kSelection, zu_elayer::kSelectionWord},
              {zu_elayer::kVisible, zu_elayer::kVisibleWord},
              {zu_elayer::kWholeDrawing, zu_elayer::kWholeDrawingWord},
              {zu_elayer::kEverything, zu_elayer::kEverythingWord}};

}  // namespace

zu_elayer::zu_elayer(std::vector<std::string> names) : zf_dialog("zu_elayer") {
  SetCaption("Zelt Series Software");
  for (const std::string& name : names)
    if (find_string_in_array(layers, name) == 9999) layers.push_back(name);
  const gui::TDialogUnits& du = tools_dialog_units();
  du.Apply(*this, 230, 170);
  du.Place(add_control(TControlKind::GroupBox, -1, "Erase By Layer"), 7, 7, 216, 136);
  du.Place(add_control(TControlKind::ListBox, kLayers), 15, 20, 90, 116).SetMultiSelect(true);
  du.Place(add_control(TControlKind::CheckBox, kSelection, "User Selection Only"), 112, 22, 105, 10);
  du.Place(add_control(TControlKind::CheckBox, kVisible, "Current Visible Screen"), 112, 38, 105, 10);
  du.Place(add_control(TControlKind::CheckBox, kWholeDrawing, " Entire Drawing"), 112, 54, 105, 10);
  du.Place(add_control(TControlKind::CheckBox, kEverything, "Delete All Entities All Layers"), 112, 70, 105, 10);
  du.Place(add_control(TControlKind::Button, kOk, "Erase"), 7, 150, 50, 14);
  du.Place(add_control(TControlKind::Button, kCancel, "Close"), 173, 150, 50, 14);
  bind_check(kSelection, selection);
  bind_check(kVisible, visible);
  bind_check(kWholeDrawing, whole_drawing);
  bind_check(kEverything, everything);
  for (const auto& box : kBoxes) on_user(box.id, notification::clicked, [this, id = box.id] { tick(id); });
}

bool zu_elayer::OnInitDialog() {
  gui::TControl& list = control(kLayers);
  list.ClearItems();
  std::vector<std::string> sorted = layers;
  sort_string_array(sorted);
  for (const std::string& name : sorted) list.AddItem(name);
  for (int i = 0; i < list.ItemCount(); ++i) list.SetItemSelected(i, true);
  std::string method;
  if (read_setting("zelttools", tools_settings::kLayerMethod.name, method) != 1)
    method = tools_settings::kLayerMethod.fallback;
  selection = method == kSelectionWord;
  visible = method == kVisibleWord;
  whole_drawing = method == kWholeDrawingWord;
  everything = method == kEverythingWord;
  zf_dialog::OnInitDialog();
  return true;
}

// The boxes are one choice: the one clicked is ticked, the others cleared, and the choice stored.
void zu_elayer::tick(int id) {
  for (const auto& box : kBoxes) {
    bool& flag = box.id == kSelection      ? selection
                 : box.id == kVisible      ? visible
                 : box.id == kWholeDrawing ? whole_drawing
                                           : everything;
    flag = box.id == id;
    if (box.id == id) write_setting("zelttools", tools_settings::kLayerMethod.name, box.word);
  }
  show_values();
}

void zu_elayer::OnOK() {
  chosen.clear();
  const gui::TControl& list = control(kLayers);
  for (int i = 0; i < list.ItemCount() && chosen.size() < kMostLayers; ++i)
    if (list.ItemSelected(i)) chosen.push_back(list.Item(i).Caption);
  zf_dialog::OnOK();
}
