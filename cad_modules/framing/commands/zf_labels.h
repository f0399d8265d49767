// Panel labelling: every wall panel, ceiling panel, beam and post of the drawing or of a picked
// selection gets a TEXT label on the layer "w_label" (a kind prefix, an optional location marker
// and a running number), and the label's number, prefix and the TEXT's handle are written back
// into the item's own record.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "host/sds.h"
#include "selection.h"

// Where an item's label goes: beside the middle of its second side (corners 2 and 4), 0.75 of
// the text height out from it, at the first free place along the item.
void place_label_beside_second_side(const sds_point c1, const sds_point c2, const sds_point c4, const std::string& text,
                                    double height, sds_point at);

class zf_labels {
 public:
  using item_list = std::vector<std::array<long, 2>>;
  static constexpr const char* kDefaultSettings = "L N S C B P E I M 0 0 EOL";

  zf_labels();
  static void run_gn();  // c:gn, c:pla
  // One run: interactive 1 asks for a selection and a start number; 0 labels the whole
  // drawing from 1.
  void label_panels(int interactive);

  std::string label_text(const sds_name item, const std::string& prefix) const;
  void correct_orientation(const sds_name item) const;
  void place_labels(const item_list& items, const std::string& prefix);
  void label_ceilings();
  void store_panel_label(const sds_name item, std::string record, const std::string& label,
                         const std::string& handle) const;
  void store_beam_label(const sds_name item, std::string record, const std::string& label,
                        const std::string& handle) const;
  void store_post_label(const sds_name item, std::string record, const std::string& label,
                        const std::string& handle) const;
  int next_number() const { return next_number_; }

 private:
  bool check_job_lock() const;
  bool select_entities(int interactive);
  void read_labelling_settings();
  bool ask_start_number();
  int next_free_number() const;
  void sort_selection();
  void classify_selection();
  std::string setting(int field) const;
  void store_label(const sds_name item, const std::string& app, std::string record, const std::string& label,
                   const std::string& handle, const std::array<int, 3>& fields) const;
  std::string make_label_text(const sds_point at, double rotation, const std::string& text) const;

  int next_number_ = 1;
  double text_height_ = 0;
  int disable_sorting_ = 0, use_marker_ = 0;
  std::string mode_ = "I", settings_ = kDefaultSettings;
  owned_selection selection_;
  item_list load_bearing_, structural_, non_load_bearing_, beams_, posts_, ceilings_;
};
