// The module's starter data, laid into the user's data folder on its first load.
#pragma once

// Copies each shipped data file (bin/zelttools/data/ beside the module) that the data folder does
// not hold yet into it, once per user (the setting "starter data" of the section "Zelttools"), so
// that a file the user has, or removed later, is never replaced or brought back; says what it
// copied on the command line.
void start_tools_data();
