// c:tli: the truss data of what the drawing shows. A drawing holding a "Border size" outline opens
// the main truss dialog; a drawing border in view (a truss sheet) the truss edit dialog, whose
// buttons lead on to the analysis, its report, the status display and the joint list; otherwise
// the truss list of picked plan trusses.
#pragma once

namespace zelttruss {

void run_tli();

}  // namespace zelttruss
