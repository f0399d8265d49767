// The door settings page of the settings sheet (its dialog resource, no controls yet).
#include "zf_qset2.h"

zf_qset2::zf_qset2() : qset_page("zf_qset2", 2, 347) {}
