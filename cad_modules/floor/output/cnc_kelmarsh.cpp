// The Kelmarsh family's values of the joist-line writer.
#include "cnc_kelmarsh.h"

cnc_kelmarsh::cnc_kelmarsh()
    : joist_line_writer({".cnc",
                         false,
                         "Plates for ",
                         "Studs for ",
                         {"P"},
                         " BPlate ",
                         " TPlate ",
                         " Web ",
                         false,
                         {"P"},
                         21,
                         17.5,
                         18,
                         false,
                         "\nCNC Takeoff in Progress...Please Wait...\n",
                         "\nCNC Takeoff Complete...\n"}) {}
