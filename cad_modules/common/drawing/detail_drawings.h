// Detail drawings: pieces of a drawing written to files of their own, one per name, in a module's
// folder below the block folder ("zeltwall", "zelttruss"). A name read from a system data file or
// typed by the user becomes a file name that is written and deleted, so a name that could leave
// the folder is refused.
#pragma once

#include <string>

#include "host/sds.h"

// Why the name cannot name a detail drawing (empty, a separator, a drive, "..", a control
// character or a double quote); an empty text for a good name.
std::string drawing_name_refusal(const std::string& name);
std::string detail_drawing_path(const std::string& folder,
                                const std::string& name);  // "<block path><folder>\<name>.dwg"
// Creates the folder below the block folder; an existing folder is no error.
void make_detail_folder(const std::string& folder);
// Lets the user pick the entities and the insertion point at the command line; false when either
// pick is cancelled (the selection is then freed).
bool pick_detail(sds_name selection, sds_point base);
// Scales the selection about the base to millimetres (by 1 / factor) and writes it with "wblock"
// under the name; false when the name is refused or a host command fails.
bool write_detail_drawing(const std::string& folder, const std::string& name, const sds_name selection,
                          const sds_point base, double factor);
// Deletes the drawing of that name; a missing file is no error. Refused names delete nothing.
void delete_detail_drawing(const std::string& folder, const std::string& name);
