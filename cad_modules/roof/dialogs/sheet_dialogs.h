// The forms of the sheet tools: the border dialog (149), the client data editor of the other
// modules' title blocks (222), the revision note (181) and the text category editor (180).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/dialogs/module_dialog.h"
#include "common/dialogs/read_only_edit.h"
#include "roof/drafting/borders.h"
#include "roof/drafting/company_file.h"
#include "roof/drafting/title_blocks.h"

namespace zeltroof {

class zr_borders : public module_dialog {
 public:
  static constexpr int kResource = 149, kUpdate = 1001, kCompany = 1082, kDrafter = 1081, kDelivery = 1051, kJob = 1053,
                       kClient = 1054, kAddress = 1055, kAddress1 = 1056, kAddress2 = 1062, kSheet = 1080,
                       kBorder = 1059, kQuantity = 1060, kScale = 1061, kRows = 1063, kImperial = 1028,
                       kAddCompany = 1084, kAddDrafter = 1085, kVersions = 1086;
  explicit zr_borders(border_values values);
  bool OnInitDialog() override;
  void DoDataExchange(bool save) override;
  void OnOK() override;
  border_values values;
  int result = 0;  // kOk (Insert), kUpdate or kCancel

 private:
  // A number of rows typed that is no whole number of at least 1 is refused with the form left
  // open; true when the rows were taken.
  bool rows_taken();
  void list_sheet_sizes();
  void list_names(int id, bool drafters);
  void append_name(bool drafter);
  void show_module_versions();
  std::string rows_, imperial_;
  bool imperial_check_ = false;
  std::vector<std::unique_ptr<CReadOnlyEdit>> edits_;
};

// c:bset: the other modules' title blocks go to their editor; otherwise the border dialog.
void run_border_setup();

class zt_edit_bot7 : public module_dialog {
 public:
  static constexpr int kResource = 222, kCompany = 1000, kClient = 1001, kJob = 1002, kVersion = 1086;
  explicit zt_edit_bot7(std::vector<std::vector<long>> selection);
  void OnOK() override;
  client_data data;

 private:
  void show_module_version();
  std::vector<std::vector<long>> selection_;
  CReadOnlyEdit edits_[3];
};

class zr_release : public module_dialog {
 public:
  static constexpr int kResource = 181, kNote = 1081;
  zr_release();
  void OnOK() override;
  std::string note;
  double height = 2.5;
};
void run_revision();  // c:rev

class zr_addcat : public module_dialog {
 public:
  static constexpr int kResource = 180, kName = 1000, kFont = 1007, kAlignment = 1005, kHeight = 1002, kColour = 1003,
                       kRotation = 1027, kUnderline = 1028, kHeightMode = 1029, kList = 1076, kDelete = 1009,
                       kChooseFont = 1008, kChooseAlignment = 1006, kChooseColour = 1001;
  zr_addcat();
  bool OnInitDialog() override;
  void DoDataExchange(bool save) override;
  void OnOK() override;  // Add/Update: the dialog stays open
  static void edit_categories();

 private:
  void load_category_list();
  void load_category();
  void delete_category();
  void reset_fields();
  void choose_alignment();
  void choose_colour();
  void choose_font();
  text_category category_;
  std::string name_, height_, colour_, selected_;
  bool rotation_ = false, underline_ = false, height_mode_ = false;
  bool height_taken_ = true;  // the typed height read as a length
  double factor_ = 1;
  int lunits_ = 2, luprec_ = 0;
};

}  // namespace zeltroof
