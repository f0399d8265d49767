// The Pelmorn stock-length order file "<dwg>-W.csv": over all numbered views together, the short
// studs and noggins cut from stock lengths with the expected waste of each stock material, the
// standard studs with their quantities, and the plates, heads and sills with their holes. The
// members are read from the marker records drawings bring from outside ("vd_mc" code, "vd_nu"
// number, kind records "VD_TPLATE", "VD_BPLATE", "VD_BLOCK", "VD_HEAD", "VD_SILL", "VD_NOGG",
// "VD_*STUD", hole mark lines "vd_hmark"); every member taken gets a number text "vd_cp".
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "writer_frame.h"

class zf_pelmorn : public output_writer {
 public:
  zf_pelmorn();
  void write_output();

  struct member_ref {
    sds_name name;
  };
  using member_list = std::vector<member_ref>;
  // A piece to cut from stock: a short stud or one of a noggin's two pieces.
  struct piece {
    std::string name, material;
    double length;
    std::string crossings;  // noggins: distance to the first stud crossed, then the gaps
  };

  // One view (the border found already): the members of the view by kind, into the five lists;
  // the old number texts of the view are erased. Answers the status of the selection.
  int select_view_members();
  void take_top_plates();
  void take_bottom_plates();
  void take_heads_sills();
  void take_short_studs();
  void count_standard_studs();
  void take_noggins();
  // ",A,<distance from c1>," for each hole mark line of the view, in position order.
  std::string collect_hole_marks(const sds_point c1, const sds_point c2) const;
  // The entities of `types` carrying `app` crossing the view window, in position order.
  int select_in_view(const char* types, const char* app, sds_name found, long& count) const;
  std::string noggin_stud_crossings(const sds_name noggin) const;
  // C75xx and C75xxR become 75Cxx; other codes stay as they are.
  static std::string normalise_stud_code(const std::string& code);

  void add_header_lines();
  // The cutting lists of the short studs (into main_lines) and of the noggins (noggin_lines);
  // each takes the pieces it cuts out of its list.
  void cut_stud_bars();
  void cut_noggin_bars();
  // The longest piece of current_material not longer than `remaining`, the first of equal
  // ones; -1 when none fits.
  int find_best_stud_piece(double remaining) const;
  int find_best_noggin_piece(double remaining) const;
  // The whole file: title, header and cutting lists, "END", then the sections.
  std::vector<std::string> file_lines();

  double min_length = 200.0;
  double kerf = 10.0;
  member_list bottom_plates, top_plates, heads_sills, studs, noggins;
  std::vector<std::pair<std::string, double>> stock;  // material, stock length, in writing order
  std::vector<std::string> stud_materials, plate_materials;
  std::vector<std::string> standard_studs;
  std::vector<double> standard_stud_counts;
  std::vector<piece> short_studs, noggin_pieces;
  std::vector<std::string> main_lines, noggin_lines, head_sill_lines;  // plate records: plate_lines
  std::string current_material;
  double stock_length = 0, waste = 0;

 private:
  bool take_view(int n);
  enum class label_kind { plate, head_sill, short_stud, noggin };
  // The member's number text ("vd_cp") beside it; answers the number.
  std::string draw_label(const sds_name member, label_kind kind);
  // A plate, head or sill record's start: code, length, ",", code, " W", vd_nu, " ", number.
  std::string record_start(const sds_name member, double length, const std::string& label);
  std::string member_name(const sds_name member, const std::string& label);
  bool has_pieces(const std::vector<piece>& pieces) const;
  // Pieces of current_material that no stock length of `usable` length can hold are named to
  // the user and taken out, so that cutting the rest ends.
  void set_aside_uncuttable(std::vector<piece>& pieces, double usable, const char* what);
  int find_best_piece(const std::vector<piece>& pieces, double remaining) const;
};
