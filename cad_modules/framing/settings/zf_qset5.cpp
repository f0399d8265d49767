// The labelling and post settings page.
#include "zf_qset5.h"

zf_qset5::zf_qset5() : qset_page("zf_qset5", 5, 351) {}
