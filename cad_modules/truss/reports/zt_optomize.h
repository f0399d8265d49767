// The material optimisation report (c:tor): the members of the picked truss sheets, each as many
// times as there are trusses of its label, cut from their material's stock length by a greedy
// longest-fit rule; per material the cutting lines, the lengths needed and the expected waste.
#pragma once

#include <string>
#include <vector>

#include "common/drawing/owned_selection.h"
#include "truss/reports/report_dialog.h"

class zt_optomize : public report_dialog {
 public:
  zt_optomize();
  static void run();

  int select_borders();
  int collect_pieces();
  void add_member_pieces(const std::string& label, int trusses, bool builder);
  void optimise_all();
  void show_dialog();
  bool OnInitDialog() override;
  std::vector<std::string> list_lines() const;

  // A piece of a material to cut.
  void add_piece(const std::string& material, double length, const std::string& label);
  // The stock length of a material in millimetres from its record's text: above 500 millimetres,
  // else metres.
  void add_material(const std::string& material, const std::string& stock_text);
  static void read_material(const std::string& record, bool boxed, std::string& material, std::string& stock);
  static void read_material_2007(const std::string& record, bool boxed, std::string& material, std::string& stock);

  std::vector<std::string> piece_materials, piece_labels, materials, stock_lengths, report_lines;
  std::vector<double> piece_lengths;
  std::string job;

 private:
  int best_piece(double remaining) const;
  void begin_material();
  void cut_material();
  void cut_piece_by_piece();
  void end_material();
  bool remains() const { return best_piece_of_any() >= 0; }
  int best_piece_of_any() const;
  void take_piece(int i);

  owned_selection borders_, members_;
  std::string m_;
  double s_ = 0, w_ = 0, n_ = 0;
};
