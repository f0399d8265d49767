// The neutral-axis iteration of the effective sections: passes from a
// starting depth until the depth repeats in magnitude exactly, at most
// zf96_max_passes of them (a cycle skipped to its last pass). `pass`
// computes the widths of one pass from the previous depth (keeping them for
// the caller) and returns the new depth.
#pragma once

#include "kernels/zf_settle.h"
#include "zf_aust96_steps.h"

template <class Pass>
double zf96_settle_neutral_axis(double yn, Pass &&pass)
{
    return zf_settle_depth<zf96_max_passes>(yn, pass);
}
