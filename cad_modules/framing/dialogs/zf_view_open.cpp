// The opening library browser, laid out as its resource: 280 by 150 dialog units.
#include "zf_view_open.h"

#include "common/data_records.h"
#include "common/records/kept_records.h"
#include "common/text/number_text.h"
#include "common/text/text_functions.h"
#include "dialog_units.h"
#include "framing/dialogs/dialog_fields.h"

using gui::TControl;
using gui::TControlKind;
using gui::TTreeNode;

namespace {

bool is_code_item(const TTreeNode& node) { return node.Level() == 1; }

// What the drawing's window settings give each kind: its name, the field of its head (none for
// doors, which stand on the floor) and the fields of its top, bottom and side clearances.
struct kind_fields {
  const char* label;
  const char* type;
  int head, top, bottom, side;
};
constexpr kind_fields kKinds[] = {{"AW", "Aluminium Window", 2, 3, 4, 5},
                                  {"AD", "Aluminium Door", -1, 6, 7, 8},
                                  {"TW", "Timber Window", 9, 10, 11, 12},
                                  {"TD", "Timber Door", -1, 13, 14, 15}};

}  // namespace

zf_view_open::zf_view_open() : zf_dialog("zf_view_open") {
  SetLayout(gui::TLayoutStyle::lsAbsolute);
  SetClientSize(dlu_x(280), dlu_y(150));
  place(add_control(TControlKind::TreeView, kTree), 7, 7, 101, 136);
  TControl& group = add_control(TControlKind::GroupBox, -1, "Opening Properties");
  group.SetLayout(gui::TLayoutStyle::lsAbsolute);
  place(group, 115, 7, 158, 112);
  const struct {
    int id;
    const char* label;
    std::string* text;
  } rows[] = {{kLibraryName, "Library Name", &library_name},       {kOpeningType, "Opening Type", &opening_type},
              {kNominalHeight, "Nominal Height", &nominal_height}, {kNominalWidth, "Nominal Width", &nominal_width},
              {kHeadLocation, "Head Location", &head_location},    {kOpeningHeight, "Opening Height", &opening_height},
              {kOpeningWidth, "Opening Width", &opening_width}};
  int top = 14;
  for (const auto& row : rows) {
    place(add_control(TControlKind::Label, -1, row.label, &group), 7, top + 2, 58, 8);
    place(add_control(TControlKind::Edit, row.id, {}, &group), 68, top, 83, 12).SetReadOnly(true);
    bind_text(row.id, *row.text);
    top += 14;
  }
  place(add_control(TControlKind::Button, kOk, "Select"), 115, 129, 50, 14);
  place(add_control(TControlKind::Button, kCancel, "Close"), 223, 129, 50, 14);
  on_user(kTree, notification::selection_changed, [this] { on_tree_selchanged(); });
  on_user(kTree, notification::double_clicked, [this] { on_tree_dblclk(); });
}

void zf_view_open::run_dialog(const std::string& library, const std::string& kind, std::string& code) {
  auto dialog = gui::CreateForm<zf_view_open>();
  dialog->library_name = library;
  dialog->kind_label = kind;
  dialog->code = code;
  dialog->DoModal();
  code = dialog->code;
}

bool zf_view_open::OnInitDialog() {
  zf_dialog::OnInitDialog();
  load_window_settings();
  read_library();
  fill_tree();
  show_properties();
  show_values();
  return true;
}

void zf_view_open::OnOK() {
  zf_dialog::OnOK();
  code = selected_code();
}

// No registry or built-in fallback: without the drawing's record every clearance reads as 0.
void zf_view_open::load_window_settings() {
  sds_name layer;
  window_settings.clear();
  if (sds_tblobjname("LAYER", "0", layer) == RTNORM)
    window_settings = read_kept_record(layer, "window settings", kLayerZeroEntity, record_need::optional).text;
}

// A library name that could leave the library folder reads as a missing file.
void zf_view_open::read_library() { library = da2_kind_sections(read_da2_library(library_name), kind_label); }

// The starting code's item is selected: the first of its height and width entries, whose sizes
// the library windows commands place.
void zf_view_open::fill_tree() {
  TControl& tree = control(kTree);
  tree.SetSelected(nullptr);
  tree.Root().Clear();
  TTreeNode* selected = nullptr;
  for (const std::string& h : library.heights) {
    TTreeNode& series = tree.Root().Add(da2_entry_code(h) + "    " + kind_label + " Series");
    for (const std::string& w : library.widths) {
      TTreeNode& item = series.Add(da2_entry_code(h) + da2_entry_code(w));
      if (item.Text == code && !selected) selected = &item;
    }
  }
  find_nominal_sizes();
  if (selected) selected->Parent()->Expanded = true;
  tree.TreeChanged();
  quiet q(*this);
  tree.SetSelected(selected);
}

void zf_view_open::show_properties() {
  opening_type = head_location = opening_height = opening_width = "";
  for (const kind_fields& k : kKinds) {
    if (kind_label != k.label) continue;
    // Each size read whole: one that is no number leaves the size it makes empty, never the sum of
    // leading digits. A nominal size is the first word of the library's entry ("1210 (nominal)"); a
    // window setting the record lacks adds nothing.
    bool numbers = true;
    const auto number = [&numbers](const std::string& text) {
      double v = 0;
      if (!text.empty() && read_number_text(text, v) != number_reading::number) numbers = false;
      return v;
    };
    // The window settings written before a kind's clearances were added end before them.
    const kept_record settings =
        window_settings.empty() ? kept_record{} : kept_record_of(window_settings, "window settings", kLayerZeroEntity);
    const auto field = [&](int n) { return number(settings.trailing_field(n)); };
    const auto nominal = [](const std::string& entry) {
      return entry.empty() ? entry : dialog_fields::field_text(entry, 0, "the library entry");
    };
    opening_type = k.type;
    const double height = number(nominal(nominal_height)) + field(k.top) + field(k.bottom);
    opening_height = numbers ? format_real(height, 2, 0) : std::string();
    numbers = true;
    const double width = number(nominal(nominal_width)) + 2 * field(k.side);
    opening_width = numbers ? format_real(width, 2, 0) : std::string();
    head_location = k.head < 0 ? opening_height : settings.trailing_field(k.head);
  }
}

// The sizes shown are those the library windows commands place for the code; a series item is
// no code, so the sizes keep what they showed.
void zf_view_open::find_nominal_sizes() {
  for (const std::string& h : library.heights)
    for (const std::string& w : library.widths)
      if (da2_entry_code(h) + da2_entry_code(w) == code) {
        nominal_height = da2_entry_nominal(h);
        nominal_width = da2_entry_nominal(w);
        return;
      }
}

void zf_view_open::on_tree_selchanged() {
  UpdateData(true);
  code = selected_code();
  find_nominal_sizes();
  show_properties();
  show_values();
}

// A double click on a series only opens or closes it.
void zf_view_open::on_tree_dblclk() {
  const TTreeNode* node = control(kTree).Selected();
  if (!node || !is_code_item(*node)) return;
  code = node->Text;
  EndDialog(kOk);
}

std::string zf_view_open::selected_code() const {
  const TTreeNode* node = control(kTree).Selected();
  if (!node) return {};
  return is_code_item(*node) ? node->Text : code;
}
