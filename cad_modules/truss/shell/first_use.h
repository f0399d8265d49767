// The folders a first truss job needs, made when the module loads. The files shipped beside the
// module ("<module folder>/zelttruss/") are copied where their readers look: those of "library/"
// (the ".da6" truss and ".lch" portal systems) into the user's library folder for each kind of
// system file it holds none of yet; with the portal system the names file of "data/" goes into the
// data folder and its sheets' border drawing of "blocks/" into the block folder where each is
// missing; the machine output folder is made when it is missing. Nothing that exists is replaced,
// and a library that already holds a kind of file is left as it is for that kind: the wall module
// shares the library folder, so its existence alone says nothing.
#pragma once

#include <string>

// The folder of shipped files beside the module ("<module folder>/zelttruss/").
std::string truss_shipped_folder();
// Starts the user's truss library on a load; tells the user on the command line what it copied.
void start_truss_folders();
