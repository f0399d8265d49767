// Reversing wall panels and beams: a panel's start becomes its end and its sides change places.
// The trace's corners run the other way, the start and end fields of its records change
// places, and its label moves beside its new second side. A locked job is left alone.
#pragma once

#include <string>

#include "host/sds.h"
#include "selection.h"

class zf_reverse {
 public:
  static void run_prf();  // c:prf
  void reverse_picked();
  // The list dialogs' "Reverse Frame": a selection the caller keeps and releases.
  void reverse_panels(const sds_name selection);

  // 5100 when the job is unlocked; else tells the user and answers -5002.
  int check_job_unlocked() const;
  int select_panels();
  void reverse_selection(const sds_name selection);
  // False, with the alert of the damaged record, when a record of the entity lacks its "EOL".
  bool records_reversible(const sds_name ent) const;
  void reverse_code_record(const sds_name ent);
  static std::string reverse_code_fields(std::string record);
  void reverse_beam_record(const sds_name ent);
  void replace_label(const sds_name ent, const std::string& handle);

 private:
  owned_selection selection_;
};
