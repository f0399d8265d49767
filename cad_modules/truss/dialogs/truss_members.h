// The member window of the truss builder (window 341): a member picked in the truss picture, its
// material on the "Materials" page (truss_members1: material, single or doubled, profile,
// section dimensions, mass, strengths, cut length, weight) and the 21 section properties of its
// section from the section calculator on the "Properties" page (truss_members2). A choice of
// material or quantity changes only the window's own copy of the member record, refreshes both
// pages and enables Save; Save and Cancel hide the window and store nothing.
#pragma once

#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"
#include "truss/dialogs/truss_set_page.h"
#include "truss/model/truss_globals.h"

class truss_members1 : public truss_set_page {
 public:
  static constexpr int kMaterial = 1050, kQuantity = 1055, kUsage = 1004, kProfile = 1005, kHeight = 1000,
                       kWidth = 1008, kLip = 1001, kRadius = 1010, kThickness = 1011, kMass = 1014, kYield = 1017,
                       kTensile = 1019, kLength = 1009, kWeight = 1007, kMassLabel = 1116, kYieldLabel = 1117,
                       kTensileLabel = 1122, kWeightLabel = 1123;
  truss_members1() : truss_set_page("truss_members1", 0) {}

  void load_member(const truss_globals& t, const std::string& kind, double length);
  void show_member_values();
  void fill_material_list();
  void fill_quantity_list();
  void update_lip_field();
  // The first material of the list whose short name (field 1) and description (field 2) the
  // display text "<description> [<short name>]" holds; empty when none does.
  std::string find_material(const std::string& display) const;

  std::string record, dimensions, usage, material, quantity, profile, height, width, lip, radius, thickness, mass,
      yield, tensile, length_text, weight;
  double length = 0;
  std::vector<std::string> materials;

 protected:
  void build() override;

 private:
  void on_material_changed();
  void on_quantity_changed();
};

class truss_members2 : public truss_set_page {
 public:
  static constexpr int kList = 1033, kRows = 21;
  truss_members2() : truss_set_page("truss_members2", 1) {}

  // The section calculator's properties of the profile and dimensions, one row each.
  void refresh_properties();

  std::string profile, dimensions, properties;

 protected:
  void build() override;
};

// A property as the page shows it: 3 decimals, 2 above 100, none above 1000.
std::string section_property_text(const std::string& word);

class truss_members : public module_dialog {
 public:
  static constexpr int kSave = kOk, kTabs = 1040;
  truss_members();

  void initialise();
  void show_page(int index);
  // Member `index` of the table of the kind ("Bottom Chord", "Top Chord", "Horizontal Chord", "Web", "Rail").
  void set_member(const truss_globals& t, const member_table& members, int index, const std::string& kind);
  // The Materials page changed the member: Save enabled and the properties refreshed; answers 1.
  int on_page_changed(int code);
  void OnOK() override;      // hides the window, storing nothing
  void OnCancel() override;  // the same

  truss_members1 materials;
  truss_members2 properties;
  std::string record;
  double unit_factor = 1, length = 0;
  int lunits = 2, luprec = 0;
};
