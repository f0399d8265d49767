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
// The status a status text shows: the words after "= " (the whole text when it has none), "not
// engineered" when they are empty.
std::string status_of_text(const std::string& shown);
// The status of the truss drawn in the window, as its first status text crossing the window shows
// it (the engineering's "engineer data" text before the analysis's "zt_status" text). False, the
// status untouched, without a status text. The sheet, its listing and the machine output gate all
// read a truss's status here, so that they say the same of it.
bool read_status_text(const sds_point a, const sds_point b, std::string& status);
// The words a listing gives that status: "Passed" or "Non Structural" when it clears, else the
// status without its percentage ("Failed", "Span Too Short", "Support Failure", ...).
std::string engineering_status_word(const std::string& status);
