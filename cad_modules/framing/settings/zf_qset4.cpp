// The brickwork and integrity settings page of the settings sheet (its dialog resource, no controls yet).
#include "zf_qset4.h"

zf_qset4::zf_qset4() : qset_page("zf_qset4", 4, 349) {}
