// The Gorsen values of the joist-line writer.
#include "gorsen_cnc.h"

// The values fill joist_line_values by position, so their order must follow its fields: 21 and 18
// are the plate and other insets, the next 18 the notch, and the true after it puts the quantity
// on the joist line.
gorsen_cnc::gorsen_cnc()
    : joist_line_writer({"-J.job",
                         true,
                         "Plates for ",
                         "Studs for ",
                         {"P"},
                         " BPlate ",
                         " TPlate ",
                         " Web ",
                         false,
                         {"P"},
                         21,
                         18,
                         18,
                         true,
                         "\nCNC Takeoff in Progress...Please Wait...\n",
                         "\nCNC Takeoff Complete...\n"}) {}
