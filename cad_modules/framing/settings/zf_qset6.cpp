// The ceiling panel and stud array settings page.
#include "zf_qset6.h"

zf_qset6::zf_qset6() : qset_page("zf_qset6", 6, 354) {}

void zf_qset6::choose_auto_material() {}
