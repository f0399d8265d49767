// The floor systems a first job starts from: the files shipped beside the module
// ("<module folder>/zeltfloor/library/") are copied into the user's library folder on load, each
// only when the folder does not hold it yet, the folder made when it is missing.
#pragma once

void start_floor_library();
