// The customer converter programs some machine writers hand their file to.
#pragma once

#include <string>

// Starts `program` (a module path, mapped by the host) with the machine file `file` as its one
// argument, not waited for. No command line is built, so no character of the drawing's name can
// change what runs. When it cannot start, the user is told which program and that `file` is
// kept (both in the drive form the user types), and the command fails; false then.
bool start_converter(const std::string& program, const std::string& file);
