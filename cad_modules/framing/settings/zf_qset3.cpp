// The robe and garage door settings page of the settings sheet (its dialog resource, no controls yet).
#include "zf_qset3.h"

zf_qset3::zf_qset3() : qset_page("zf_qset3", 3, 348) {}
