// The neutral-axis iterations of the effective sections: passes from a
// starting depth until a pass leaves the depth unchanged in magnitude, at
// most `passes` of them. `pass` works out one pass's widths from the depth
// alone (keeping them for its caller) and gives the next depth.
#pragma once

#include <array>
#include <cmath>
#include <cstring>

// Once the depth comes back, bit for bit, to one a few passes before, the
// passes run in a cycle that never settles and would go on to the limit:
// the passes in between are skipped, and the last pass is run from the depth
// it would have started from (the widths kept are those of that pass, as
// without the skip).
template <int passes, class Pass>
double zf_settle_depth(double yn, Pass &&pass)
{
    constexpr int last = passes - 1;
    constexpr int remembered = 4;              // cycles up to this long are found
    std::array<double, remembered> started{};  // pass p started from started[p % remembered]
    bool skipped = false;
    for (int count = 0; count <= last; ++count) {
        started[count % remembered] = yn;
        const double previous = yn;
        yn = pass(previous);
        if (std::fabs(yn) == std::fabs(previous))
            break;
        if (skipped || count + 1 >= last)
            continue;
        for (int back = 1; back <= remembered && back <= count + 1; ++back) {
            const int from = count + 1 - back;  // yn equals the depth pass `from` started from
            if (std::memcmp(&started[from % remembered], &yn, sizeof yn) != 0)
                continue;
            yn = started[(from + (last - from) % back) % remembered];
            count = last - 1;
            skipped = true;
            break;
        }
    }
    return yn;
}
