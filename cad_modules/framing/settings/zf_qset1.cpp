// The window settings page of the settings sheet (its dialog resource, no controls yet).
#include "zf_qset1.h"

zf_qset1::zf_qset1() : qset_page("zf_qset1", 1, 346) {}
