// The truss property window of the truss builder (window 246): the take-off record of the picked
// truss on "Properties" (truss_props1), its shape record on "Materials" (truss_props2) and its
// load and batten records on "Loadings" (truss_props3). A changed page stars its tab and enables
// Save; Save stores the three pages' records at the truss's index and asks the owner to rebuild.
// Page changes reach the window as direct calls with the codes of the page message (0, 1, 2 a
// page changed, 11 the truss type, 12 the web pattern); the window's requests reach its owner
// with the codes 0 save, 1 reload the shape record, 2 rebuild.
//
// Values the user changed are blue, values changed with them red, black again after a save.
// Distances are stored in millimetres and shown in the drawing's units; loads are stored in kPa
// and shown in psf in drawings that are not decimal.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"
#include "truss/dialogs/truss_set_page.h"
#include "truss/model/truss_globals.h"

class truss_props_page : public truss_set_page {
 public:
  using truss_set_page::truss_set_page;
  void reset_colours();
  // A typed value as a number: empty is not given (0); one that is no number is refused
  // (record_error) naming the field.
  static double typed_number(const std::string& text, const char* caption);

 protected:
  // A value that changed when it reads as another number (or another text).
  static bool differs(const std::string& before, const std::string& after, bool as_number);
  gui::TControl& add_row(gui::TControlKind kind, int id, int label_id, const char* label, int column, int row);
  std::vector<int> value_ids_;
};

class truss_props1 : public truss_props_page {
 public:
  static constexpr int kSystem = 1050, kType = 1055, kLabel = 1014, kQuantity = 1017, kSpacing = 1007, kSpan = 1004,
                       kLeftPitch = 1005, kRightPitch = 1006, kLeftCeiling = 1000, kRightCeiling = 1002,
                       kLeftEave = 1008, kRightEave = 1009, kHeight = 1001, kRailHeight = 1012, kLeftCut = 1010,
                       kRightCut = 1015, kLeftToe = 1011, kRightToe = 1016, kOncoming = 1018, kSupports = 1013,
                       kLeftBridge = 1034, kRightBridge = 1035, kLeftTrussedEave = 1036, kRightTrussedEave = 1037;
  truss_props1() : truss_props_page("truss_props1", 0) {}

  void load_page();
  // The record built from the page, stored as the take-off record of truss `index` (record_error
  // outside the list).
  void save_page(truss_globals& t, int index);
  std::string type_code_of_name() const;
  void update_enabled_fields();

  std::string record, left_eave_record, right_eave_record;
  std::string system, type_name, label, quantity, spacing, span, left_pitch, right_pitch, left_ceiling, right_ceiling,
      left_eave, right_eave, height, rail_height, left_cut, right_cut, left_toe, right_toe, oncoming, supports;
  bool left_bridge = false, right_bridge = false, left_trussed = false, right_trussed = false;
  bool type_changed = false;
  // The trussed eave dialog (edit_truss_eave); tests answer it.
  std::function<int(std::string& record, double factor, int lunits, int luprec)> edit_eave;

 protected:
  void build() override;

 private:
  void on_edit(int id, std::string& value, bool as_number, std::function<void(const std::string&)> rule = {});
  void on_bridge(int id, bool& flag, std::string& eave, int eave_id);
  void on_trussed_eave(int id, std::string& eave_record, bool& ticked);
  std::string shown_distance(const std::string& mm) const;
  std::string stored_distance(const std::string& shown) const;
  std::string shown_supports(const std::string& field) const;
  std::string stored_supports() const;
};

class truss_props2 : public truss_props_page {
 public:
  static constexpr int kBottom = 1050, kTop = 1055, kWeb = 1056, kRail = 1057, kMainFastener = 1058,
                       kWebFastener = 1059, kRailFastener = 1060, kExtraFastener = 1061, kBoxFastener = 1065,
                       kPanelSpacing = 1019, kPattern = 1064, kRailSpacing = 1023, kBottomMethod = 1051,
                       kTopMethod = 1062, kBoxLength = 1024, kMainQuantity = 1020, kWebQuantity = 1021,
                       kRailQuantity = 1022, kDiagram = 1136;
  truss_props2() : truss_props_page("truss_props2", 1) {}

  void load_page(const truss_globals& t);
  void save_page(truss_globals& t, int index);
  // The system data file's "SHAPE_<type code>" line as the new shape record, the page reloaded;
  // nothing changes without one.
  void load_shape_from_system(const truss_globals& t);
  static std::string truss_class_number(const std::string& code);
  std::string material_display_name(const std::string& name) const;
  std::string material_name_of_display(const std::string& display) const;
  std::string fixing_display_name(const std::string& name) const;
  std::string fixing_name_of_display(const std::string& display) const;

  std::string record, type_code, system_name;
  std::string bottom, top, web, rail, main_fastener, web_fastener, rail_fastener, extra_fastener, box_fastener,
      panel_spacing, pattern, rail_spacing, bottom_method, top_method, box_length, main_quantity, web_quantity,
      rail_quantity;
  std::vector<std::string> materials, fixings;

 protected:
  void build() override;

 private:
  void fill_lists();
};

class truss_props3 : public truss_props_page {
 public:
  static constexpr int kDesignCode = 1050, kRoofLoad = 1055, kWind = 1056, kWindLabel = 1140, kSnow = 1025,
                       kTopLive = 1026, kBottomLive = 1027, kTopDead = 1028, kBottomDead = 1029, kServices = 1032,
                       kTopRestraints = 1030, kBottomRestraints = 1031, kShuttered = 1034, kCeilings = 1035,
                       kPressure = 1033, kExternalUp = 1036, kInternalUp = 1037, kExternalDown = 1038,
                       kInternalDown = 1039, kDiagram = 1136;
  truss_props3() : truss_props_page("truss_props3", 2) {}

  void load_page(const truss_globals& t);
  void save_page(truss_globals& t, int index);
  void compute_wind_values();
  void fill_load_lists();

  std::string load_record, batten_record, pattern, takeoff_field3;
  std::string design_code, roof_load, wind, snow, top_live, bottom_live, top_dead, bottom_dead, services,
      top_restraints, bottom_restraints, pressure, external_up, internal_up, external_down, internal_down;
  bool shuttered = false, ceilings = false;
  std::vector<std::string> availability;

 protected:
  void build() override;

 private:
  std::string metric_wind() const;
  std::string shown_load(const std::string& kpa) const;
  std::string stored_load(const std::string& shown) const;
  void select_load_record();
  void select_batten_record();
  void show_loads_from_record();
  void apply_units();
  void on_list(int id, std::string& value, std::function<void()> react);
};

class truss_props : public module_dialog {
 public:
  static constexpr int kSave = kOk, kTabs = 1040;
  truss_props();

  void initialise();
  void show_page(int index);
  void set_tab_caption(const std::string& text, int index);
  // The records of truss `index` loaded into the pages (record_error outside a list: no page loaded).
  void show_truss(truss_globals& t, int index);
  void save_truss(truss_globals& t, int index);
  void check_typed_values() const;
  int on_page_changed(int code);
  void OnOK() override;  // Save: hidden, the owner asked to save, the marks cleared
  void OnCancel() override;

  truss_props1 properties;
  truss_props2 materials;
  truss_props3 loadings;
  // The owner's requests: 0 save, 1 reload the shape record, 2 rebuild.
  std::function<void(int request)> owner_request;
};
