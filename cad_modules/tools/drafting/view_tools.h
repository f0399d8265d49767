// View presets (c:svv: plan, then the four isometric corners in turn, each zoomed to the extents)
// and the dimension integrity check (c:icd: dimensions whose text was typed over are marked).
#pragma once

namespace view_tools {

void run_svv();
void run_icd();

}  // namespace view_tools
