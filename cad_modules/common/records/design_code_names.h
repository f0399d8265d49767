// A loading set's design code (its field 0) as the section calculator names it. The loading
// sets name their codes as the load combinations do ("AS/NZS 4600:2005-S", "BS5950-5:1998-D",
// "AISI S100-2007 LRFD"); the calculator chooses its family and edition by leading characters and
// runs a name it does not know as AS/NZS 4600:2005, so a set's code is passed to it only through
// this one rule, and a code it does not hold is designed to by nothing.
#pragma once

#include <string>

// The calculator's name of `code`, or false when the calculator holds no code and edition of
// that name:
//   "AS/NZS 4600:2005", "AS/NZS 4600:1996", "BS5950" (and "BS5950-5:1998"), "CSA S136-2007",
//   "ENV 1993-1-3:1996", "ENV 1993-1-3:2006", each with any suffix after its edition's year
//   whole ("-S", "-N", " LSD": no digit straight after it), and "AISI S100-07 LSD", "LRFD" or
//   "ASD" with its method word whole, as they stand;
//   "AISI S100-2007 LSD", "AISI S100-2007 LRFD" and "AISI S100-2007 ASD", the names the walls'
//   load combinations take whole, as the calculator's "AISI S100-07" of the same method;
//   "ANSI S100-07 LSD" (with any suffix after its method word whole), the trusses' name of it, as
//   the calculator's "AISI S100-07 LSD";
//   "SASFA:2007" and "RUSSIA" (with any suffix), whose members have always been designed to
//   AS/NZS 4600:2005, the calculator's own rule for them, as "AS/NZS 4600:2005".
// Any other name ("AISI S100-2007 LRFD/LSD", "AS/NZS 4600:2018-N", "EN 1993-1-3:2006-D", "ANSI
// S100-07 LRFD", an empty one) is none the calculator holds.
bool calculator_design_code(const std::string& code, std::string& calculator_code);
