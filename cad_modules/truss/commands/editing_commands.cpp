// The handlers of the edits of drawn trusses that open a form.
#include "editing_commands.h"

#include "truss/dialogs/truss_asupport_form.h"
#include "truss/dialogs/truss_point_form.h"
#include "truss/editing/truss_asupport.h"
#include "truss/editing/truss_point_load.h"

namespace zelttruss {

void run_tas() { truss_asupport().run_tas(truss_asupport_form::show); }

void run_tpl() { truss_point_load().run_tpl(truss_point_form::show); }

}  // namespace zelttruss
