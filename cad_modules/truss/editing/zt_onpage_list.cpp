#include "zt_onpage_list.h"

#include "host/sds.h"
#include "truss/editing/edit_helpers.h"
#include "truss/editing/truss_onpage.h"

namespace zt_onpage_list {

void run_tus() {
  if (truss_edit::is_current_model_drawing())
    truss_onpage().draw_lists_for_selected();
  else
    sds_prompt("\nzt_onpage_list selected is not built yet...\n");
  sds_redraw(nullptr, 1);
}

void run_tua() {
  if (truss_edit::is_current_model_drawing())
    truss_onpage().draw_lists_for_all();
  else
    sds_prompt("\nzt_onpage_list all is not built yet...\n");
  sds_redraw(nullptr, 1);
}

}  // namespace zt_onpage_list
