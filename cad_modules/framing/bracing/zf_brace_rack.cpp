#include "zf_brace_rack.h"
