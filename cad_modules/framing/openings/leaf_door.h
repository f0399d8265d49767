// Doors sized by their leaf: passage, external, cavity-slider and face-of-wall doors (class
// `zf_pdoor`, the "padoor settings" record) and hinged and sliding robe doors (`zf_rdoor`,
// "rbdoor settings"). The designer types the leaf width; the opening is the leaf width times the
// kind's leaf count, plus any side lites, plus the kind's width factor, and its head height is
// the kind's head field, with a clearance of 5 mm.
#pragma once

#include <string>

#include "opening_placement.h"

// One command row: what a kind of door reads and shows.
struct door_kind {
  const char* kind_text;  // shown in the leaf width prompt
  int head_field;         // of the settings record
  int width_factor_field;
  const char* label_prefix;  // "2x" or ""
  const char* label_code;    // "Pd", "Hr", ...
  int leaf_multiple;
  int side_lites = 0;
};

class leaf_door : public opening_placement {
 public:
  // What tells the door family from the robe family.
  struct family {
    const char* settings_app;
    const char* settings_default;
    const char* missing_tail;  // appended in memory when the auto insert offset field is empty
    const char* code_key;
    const char* default_leaf;
    const char* record_kind;
    int settings_page;
  };
  const std::string& leaf_width() const { return leaf_; }
  double opening_width() const { return width_; }  // drawing units

 protected:
  leaf_door(const opening_policy& policy, const family& fam, const door_kind& kind);

  void load_opening_settings() override;
  int load_prompt_defaults() override;
  int ask_size() override;
  opening_values record_values() const override;

  int ask_leaf_width();
  void compute_width();
  double leaf_millimetres() const;  // leaf_ read whole

 private:
  const family& family_;
  const door_kind& kind_;
  std::string leaf_;  // millimetres, as typed and converted
};

class zf_pdoor : public leaf_door {
 public:
  // "c:pd", "c:ed", "c:pdd", "c:edc", "c:cs", "c:csd", "c:fs", "c:fsd", "c:eda", "c:edb", "c:edd"
  static const door_kind kPd, kEd, kPdd, kEdc, kCs, kCsd, kFs, kFsd, kEda, kEdb, kEdd;
  static void run_pd();
  static void run_ed();
  static void run_pdd();
  static void run_edc();
  static void run_cs();
  static void run_csd();
  static void run_fs();
  static void run_fsd();
  static void run_eda();
  static void run_edb();
  static void run_edd();
  static void run(const door_kind& kind);
  explicit zf_pdoor(const door_kind& kind);
};

class zf_rdoor : public leaf_door {
 public:
  // "c:r1" to "c:r3", "c:s2" to "c:s4" and their "c:p" forms
  static const door_kind kR1, kR2, kR3, kS2, kS3, kS4;
  static void run_r1();
  static void run_r2();
  static void run_r3();
  static void run_s2();
  static void run_s3();
  static void run_s4();
  static void run(const door_kind& kind);
  explicit zf_rdoor(const door_kind& kind);
};
