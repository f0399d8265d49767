// The folder and drawing settings page.
#include "zf_qset7.h"

zf_qset7::zf_qset7() : qset_page("zf_qset7", 7, 355) {}
