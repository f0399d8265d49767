// The folders a first job needs, made when the module loads for a user who has none yet: the wall
// system library, started with the systems shipped beside the module; the machine output folder;
// and the block folder with the drawing template the panel sheets start from. Nothing that exists
// is replaced, and a user whose library folder exists is left as they are.
#pragma once

#include <string>

// The folder of shipped files beside the module ("<module folder>/zeltwall/").
std::string shipped_folder();
// Starts the user's folders on a first load; tells the user on the command line what it made.
void start_user_folders();
