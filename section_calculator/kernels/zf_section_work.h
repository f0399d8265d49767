// What the members of one section share whatever their lengths: values a
// family works out from the section alone (effective areas and moduli at
// the yield stress, distortional stresses and the sections at them). A job
// checks a few sections over members of many lengths, in several shapes
// and families: each thread keeps the values of its last sixteen sections
// (fewer would be given up in turn by a mix going round more than they
// hold), each keyed by the family and shape (`kind`, of zf_section_kind)
// and the section's dimension and property texts byte for byte, each value
// with the bits of the stress it was worked out at. A kept value is the one
// the work would give again.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "zf_member_state.h"

// The values kept: effective area and moduli at the yield stress, the
// distortional column and beam stresses and the effective area and modulus
// at them.
enum class zf_shared_value {
    area,
    modulus,
    modulus_negative,
    distortional_column,
    distortional_area,
    distortional_beam,
    distortional_modulus,
    count
};

// The families that keep values, each numbering its own shapes (below
// 2^16).
enum class zf_section_family { aust1996, brit, ansi, euro, aust2005 };

constexpr int zf_section_kind(zf_section_family family, int shape)
{
    return static_cast<int>(family) << 16 | shape;
}

namespace zf_section_work_detail {

struct kept_value {
    bool known = false;
    std::uint64_t stress_bits = 0;
    double value = 0;
};

// The kept value of the section of `s` and `kind` in `slot`, its entry
// made (the least recently used section's given up) when the thread has
// none for it.
kept_value &kept(std::string_view dimensions, std::string_view properties, int kind, zf_shared_value slot);

inline std::uint64_t bits_of(double x)
{
    std::uint64_t b = 0;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

}  // namespace zf_section_work_detail

// `work()`, a value of the section of the dimension and property texts
// alone at the stress f, kept for the thread's next members of the same
// section and kind.
template <class Work>
double zf_section_value(std::string_view dimensions, std::string_view properties, int kind, zf_shared_value slot,
                        double f, Work work)
{
    using namespace zf_section_work_detail;
    const std::uint64_t bits = bits_of(f);
    const kept_value &found = kept(dimensions, properties, kind, slot);
    if (found.known && found.stress_bits == bits)
        return found.value;
    const double value = work();
    // Found again: the work may have asked for another section's values.
    kept_value &k = kept(dimensions, properties, kind, slot);
    k = {true, bits, value};
    return value;
}

// The same for the section of a member state.
template <class Work>
double zf_section_value(const zf_member_state &s, int kind, zf_shared_value slot, double f, Work work)
{
    return zf_section_value(s.dims_text, s.props_text, kind, slot, f, work);
}
