// The handlers of the plan commands: each builds its command object for one run (the units of
// plan/ and the forms of dialogs/) and runs it.
#pragma once

namespace zelttruss {

void run_crl();  // roof lines
void run_tce();  // eave lines
void run_tco();  // copy trusses
void run_tmo();  // move trusses
void run_tmi();  // mirror the layout
void run_tof();  // offset a truss
void run_tbr();  // break a truss
void run_ttc();  // cut trusses back one by one
void run_ttm();  // cut trusses across a line
void run_etg();  // erase trusses, labels and markers
void run_ts();   // code support lines
void run_th();   // code hanging beams
void run_dth();  // spacing dimensions along X
void run_dtv();  // spacing dimensions along Y
void run_tvc();  // truss layer visibility
void run_stc();  // truss layout colour
void run_t3d();  // the 3D view of the layout
void run_tvr();  // verandah rafters

}  // namespace zelttruss
