// The handlers of the edits of drawn trusses that open a form: each hands its command object the
// form of dialogs/ it shows and runs it.
#pragma once

namespace zelttruss {

void run_tas();  // additional supports, with the "Support Options" form
void run_tpl();  // point loads, with the "Add Point Load" form

}  // namespace zelttruss
