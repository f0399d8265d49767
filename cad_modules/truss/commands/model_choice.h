// The rows whose work depends on the drawing model: a drawing whose job record (the record of
// layer "0") carries "zt_2010" was made with the current truss model, one without it with the
// older one; row c:tal asks for "zt_2007" the same way. The test is made each time a command
// runs. Until the work of a branch is built, the row names the branch it took and changes nothing;
// the current model's c:tan rechecks the truss in view, c:tar, c:tanb and btx open the main truss
// dialog, and the edits of drawn trusses (web holes, webs, boxes, splices, on-page lists) run,
// those of editing/ for the current model and those of detailing/ for the older one.
#pragma once

#include <string>

namespace zelttruss {

constexpr const char* kCurrentModelMark = "zt_2010";
constexpr const char* kModel2007Mark = "zt_2007";

// True when the job record carries extended data of the application.
bool job_record_has(const std::string& app);
// Prompts "\n<branch> is not built yet...\n" and changes nothing.
void branch_not_built(const std::string& branch);

void run_twh();   // web holes
void run_taw();   // adds a web
void run_tbp();   // boxed member, first form
void run_tbm();   // boxed member, second form
void run_tsc();   // splices a chord
void run_tus();   // on-page lists of selected trusses
void run_tua();   // on-page lists of all trusses
void run_tal();   // analysis result diagrams
void run_tan();   // analyses trusses
void run_tar();   // main dialog, or the analysis with argument 1
void run_tanb();  // main dialog, or the analysis with argument 2
void run_btx();   // main dialog, or the build truss dialog

}  // namespace zelttruss
