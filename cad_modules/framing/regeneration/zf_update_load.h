// Imposed load update: the loads the roof, the floors, the beams and the wall itself put on every
// wall panel, worked out over one selection and written into each panel's "panel load" record
// and into the "panel opening" record of every opening in it. One object lives for one run.
#pragma once

#include "host/sds.h"
#include "load_update_data.h"

class zf_update_load {
 public:
  zf_update_load();
  ~zf_update_load();
  zf_update_load(const zf_update_load&) = delete;
  zf_update_load& operator=(const zf_update_load&) = delete;

  // The entry of the wall engineering update: runs over the caller's selection, which the caller
  // keeps and frees.
  void update_selection(const sds_name selection);

  // Selects every wall, beam, truss, floor member, eave, brace and opening line of the drawing
  // into the object's own selection; returns the host status (RTNORM when something was found).
  int select_entities();

  // Runs the steps in their fixed order over the selection and writes the records back.
  void update_loads();

  // Command c:pul: the update over the whole drawing.
  static void run_pul();

  const load_update_data& data() const { return data_; }

 private:
  void assign_reference_offsets();
  void write_panel_loads();
  void write_opening_loads();
  void write_truss_points();
  void stamp_version();

  load_update_data data_;
  sds_name selection_ = {0, 0};
  bool own_selection_ = false;
};
