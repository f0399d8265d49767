// The DMR values of the joist-line writer.
#include "cnc_dmr.h"

cnc_dmr::cnc_dmr()
    : joist_line_writer({"-F.out",
                         false,
                         "JOIST PLATES for ",
                         "JOIST WEBS for ",
                         {"LP", "P"},
                         " BOTTOM ",
                         " TOP ",
                         " WEB ",
                         true,
                         {"P", "LP"},
                         20.5,
                         17.5,
                         20,
                         false,
                         "\nCNC in Progress...Please Wait...\n",
                         "\nCNC in Now Complete...\n"}) {}
