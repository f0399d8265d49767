// The folders a first truss job needs, made when the module loads: the truss systems shipped beside
// the module ("<module folder>/zelttruss/library/") are copied into the user's library folder for
// each kind of system file (".da6" truss systems, ".lch" portal systems, ".da1" names files) that
// the library holds none of yet, and the machine output folder is made when it is missing. Nothing
// that exists is replaced, and a library that already holds a kind of file is left as it is for
// that kind: the wall module shares the library folder, so its existence alone says nothing.
#pragma once

#include <string>

// The folder of shipped files beside the module ("<module folder>/zelttruss/").
std::string truss_shipped_folder();
// Starts the user's truss library on a load; tells the user on the command line what it copied.
void start_truss_folders();
