// The object list command ("c:cf" and "c:pli"): the designer picks a framing object and the dialog
// of its kind opens on the whole pick; Return lists every detailed member of the drawing. The
// command itself writes nothing; "Sortents" is 0 while it runs and has its old value afterwards,
// whatever the outcome.
#pragma once

#include "host/sds.h"

class zf_list {
 public:
  // What a picked entity is taken for, by the first of these tests that holds, in this order.
  enum class object_kind {
    none,
    reference,
    code_frame,  // a wall panel without a frame code yet
    special_noggin,
    wall_panel,
    stud,
    beam,
    brace,
    post,
    opening,
    bath,
    member,
    ceiling,
    panel_3d
  };
  static object_kind kind_of(const sds_name ent);

  // The handler of both command rows.
  static void run_cf();

  void list_objects();
  // The host's result of the interactive pick; the set is kept in the object.
  int pick_objects();
  int select_all_members();
  // Recognises the first entity of the set and opens its dialog on the whole set.
  void open_object_dialog();
  // Replaces the set by the plan entity the 3D panel was made from, and recognises that.
  void follow_3d_panel(const sds_name panel);

  // The fourteen applications a pick may carry (one filter text, alternatives by commas).
  static const char* pick_filter();

 private:
  void release();
  sds_name selection_ = {0, 0};
  int depth_ = 0;  // a 3D panel refers to its plan entity, never to another 3D panel
};
