// The label and status texts of drawn trusses: the truss label (a TEXT carrying "zt_data", the
// truss's record, often in parentheses) found in a window, and the status texts of the truss in
// view ("zt_status" the analysis, "engineer data" the engineering) marked failed once its
// geometry has been edited, so that it is engineered again.
#pragma once

#include <string>

#include "host/sds.h"

// The first label text crossing the window: field 27 of its record as a whole number (0 when it
// is none) and field 7; 1 and "??" when there is no label.
void find_truss_label(const sds_point a, const sds_point b, int& number, std::string& text);
// The same in the window of the saved view of that number; nothing looked up without it.
void find_truss_label_in_view(int view, int& number, std::string& text);
// The same in the drawing border at the centre of the current view; nothing without one.
void find_truss_label_in_border(int& number, std::string& text);
// The first status text in the border at the view centre reads "Analysis Status = Failed" and
// "zt_status" "F", or "Engineering Status = Failed" and "engineer data" "F" (both when it carries
// both, the engineering wording last), in red; a "Non Structural" status is left alone.
void mark_analysis_failed();
// The same for the engineering status text only.
void mark_engineering_failed();
// A status (the words after "Engineering Status = " or "Analysis Status = ") that lets the truss be
// made: passed, or not a structure to engineer ("Non Structural"). A failure of any kind, a span
// too short to build, "Unknown" (marked for engineering again) and no status hold it back.
bool engineering_status_clears(const std::string& status);
