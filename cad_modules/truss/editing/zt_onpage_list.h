// The on-page list commands: on drawings of the current truss model (the job record's
// "zt_2010") they draw the member and part lists of the truss in view (c:tus) or of every drawn
// truss (c:tua); the older model's list module is still to come. The edits and the recheck call
// run_tus to redraw the lists after a change.
#pragma once

namespace zt_onpage_list {

void run_tus();
void run_tua();

}  // namespace zt_onpage_list
