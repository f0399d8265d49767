#include "zf_aust_th.h"

// Word 0 is the depth of the webs, word 1 the width of the top plate; a
// hole is deducted in each brim; the member's lex is its length about the
// axis of symmetry, and its walls distort as it buckles.
zf_aust_th::zf_aust_th() : zf_aust_le(outline{"TH", 1, 0, 2.0, true, true}) {}
