// The exported C functions of ZeltCodes. Each one builds its calculators,
// runs them and releases them before it returns (only the properties of the
// last few sections and the last few capacity records stay, per thread); no
// exception leaves.
#include "ZeltCodes.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "zf_check_code.h"
#include "zf_design_code.h"
#include "zf_export_util.h"
#include "zf_records.h"
#include "zf_run_properties.h"
#include "zf_screw.h"
#include "zf_text.h"

namespace {

// Properties of the shape into the caller's text; null on a short record
// (the text is then empty) or when no memory is left. An unsound section's
// record holds the invalid word: the status and the record say so. The
// record given back holds until the thread's next call.
const zf_known_section *properties_step(std::string_view shape, std::string_view dimensions, VdText *out, int *status)
{
    const zf_known_section *section = nullptr;
    try {
        section = &zf_section_properties(shape, dimensions);
    } catch (const zf_short_record &) {
        *status = zf_assign_text(out, std::string_view()) ? VD_SHORT_RECORD : VD_OUT_OF_MEMORY;
        return nullptr;
    }
    if (!zf_assign_text(out, section->properties.text)) {
        *status = VD_OUT_OF_MEMORY;
        return nullptr;
    }
    if (!section->properties.sound)
        *status = VD_INVALID_INPUT;
    return section;
}

// The last capacity records a thread worked out (64 at most), with their
// statuses, keyed by every input byte for byte: a job checks the same
// members of a few sections again and again, in every shape and family
// alike, and a kept record is the one the check would write again. A key's
// hash of its code, shape, dimension and member texts picks one of 16 sets
// of four; the least recently used of the set goes first.
class kept_capacities {
public:
    struct key {
        std::string_view code, shape, dimensions, member, properties;
        bool sound, through_code;
    };

    const std::string *find(const key &k, int *status)
    {
        ++clock_;
        // The same call again (a job asking one member over and over) is
        // answered by the last record found or kept, before any hashing.
        if (last_ && matches(*last_, k))
            return found(*last_, status);
        for (entry &e : set_of(k)) {
            if (matches(e, k))
                return found(e, status);
        }
        return nullptr;
    }

    void keep(const key &k, const std::string &result, int status)
    {
        std::array<entry, ways> &set = set_of(k);
        entry *slot = &set[0];
        for (entry &e : set) {
            if (!e.valid) {
                slot = &e;
                break;
            }
            if (e.last_used < slot->last_used)
                slot = &e;
        }
        // Not found again until all of it is in place (an assignment may throw).
        slot->valid = false;
        slot->code.assign(k.code);
        slot->shape.assign(k.shape);
        slot->dimensions.assign(k.dimensions);
        slot->member.assign(k.member);
        slot->properties.assign(k.properties);
        slot->result = result;
        slot->sound = k.sound;
        slot->through_code = k.through_code;
        slot->status = status;
        slot->last_used = clock_;
        slot->valid = true;
        last_ = slot;
    }

private:
    struct entry {
        bool valid = false, sound = false, through_code = false;
        std::string code, shape, dimensions, member, properties, result;
        int status = VD_OK;
        std::uint64_t last_used = 0;
    };
    static constexpr std::size_t sets = 16, ways = 4;

    static bool matches(const entry &e, const key &k)
    {
        return e.valid && e.member == k.member && e.dimensions == k.dimensions && e.shape == k.shape &&
               e.code == k.code && e.sound == k.sound && e.through_code == k.through_code &&
               e.properties == k.properties;
    }

    const std::string *found(entry &e, int *status)
    {
        e.last_used = clock_;
        last_ = &e;
        *status = e.status;
        return &e.result;
    }

    // Each text's length and its first and last eight bytes (where members
    // and sections differ: lengths, depths, thickness and steel), multiplied
    // and folded: a call spends a few nanoseconds on it. Keys alike there
    // share a set.
    std::array<entry, ways> &set_of(const key &k)
    {
        std::uint64_t h = 0x9e3779b97f4a7c15ull;
        const auto mix = [&h](std::uint64_t v) {
            h = (h ^ v) * 0xff51afd7ed558ccdull;
            h ^= h >> 29;
        };
        // Eight bytes at a time where the text has them: a copy of a length
        // known only at run time is a call or a loop of its own.
        const auto ends = [](std::string_view text) {
            std::uint64_t head = 0, tail = 0;
            const std::size_t n = text.size();
            if (n >= 8) {
                std::memcpy(&head, text.data(), 8);
                std::memcpy(&tail, text.data() + n - 8, 8);
            } else {
                for (std::size_t i = 0; i < n; ++i)
                    head |= std::uint64_t(static_cast<unsigned char>(text[i])) << (8 * i);
                tail = head;
            }
            return head ^ (tail * 0x9e3779b97f4a7c15ull) ^ n;
        };
        mix(ends(k.code) ^ (ends(k.shape) << 1));
        mix(ends(k.dimensions));
        mix(ends(k.member));
        return entries_[h % sets];
    }

    std::array<std::array<entry, ways>, sets> entries_{};
    entry *last_ = nullptr;  // the record last found or kept
    std::uint64_t clock_ = 0;
};

// The calling thread's own, found once a call.
[[gnu::noinline]] kept_capacities &thread_capacities()
{
    thread_local kept_capacities kept;
    return kept;
}

// Capacities into the caller's text; the sixteen zeros stay on a short record,
// every value word is the invalid word for inputs of no real member.
// `known`, when given, is what has already been read of the records.
int capacity_step(std::string_view code, std::string_view shape, std::string_view dimensions, std::string_view member,
                  const std::string &properties, bool sound_properties, const zf_known_numbers *known, VdText *out)
{
    kept_capacities &kept = thread_capacities();
    const kept_capacities::key key{code, shape, dimensions, member, properties, sound_properties, known != nullptr};
    int status = VD_OK;
    if (const std::string *result = kept.find(key, &status))
        return zf_assign_text(out, *result) ? status : VD_OUT_OF_MEMORY;
    std::string result;
    try {
        switch (dispatch_design_code(code, shape, dimensions, member, properties, sound_properties, result, known)) {
            case zf_dispatch_status::ok: break;
            case zf_dispatch_status::invalid_input: status = VD_INVALID_INPUT; break;
            case zf_dispatch_status::no_member_check: status = VD_NO_MEMBER_CHECK; break;
        }
    } catch (const zf_short_record &) {
        result.assign(no_capacity_result);
        status = VD_SHORT_RECORD;
    }
    kept.keep(key, result, status);
    return zf_assign_text(out, result) ? status : VD_OUT_OF_MEMORY;
}

// The compliance ratios with every word that is no finite number written as
// the invalid word.
std::string invalid_ratios(const std::string &ratios)
{
    std::string out;
    zf_word_list words;
    split_parameter_list(ratios, words);
    for (const std::string &word : words) {
        out.append(reads_finite(word) ? std::string_view(word) : invalid_capacity_word);
        out += ' ';
    }
    return out;
}

// The compliance check of VdComply (whole percents) and of VdComplyExact
// (the ratios unrounded).
double comply(const char *design_code, const char *capacity_result, const char *orientation, const char *member_actions,
              VdText *compliance_ratios, VdText *governing_check, bool exact)
{
    try {
        std::string ratios, governing;
        const double largest =
            zf_check_code().run(zf_input(design_code), zf_input(capacity_result), zf_input(orientation),
                                zf_input(member_actions), ratios, governing, exact);
        // A check without a usable capacity (zero, negative, not finite, the
        // invalid word) has no utilisation: its ratio is the invalid word and
        // the call fails, naming the check, rather than answering infinity.
        const bool usable = std::isfinite(largest);
        if (!usable)
            ratios = invalid_ratios(ratios);
        if (!zf_assign_text(compliance_ratios, ratios) || !zf_assign_text(governing_check, governing))
            return VD_FAILED;
        return usable ? largest : VD_FAILED;
    } catch (const zf_short_record &) {
        return VD_FAILED;
    } catch (const std::bad_alloc &) {
        return VD_FAILED;
    }
}

}  // namespace

extern "C" {

int VdProp(const char *shape, const char *section_dimensions, VdText *section_properties)
{
    try {
        int status = VD_OK;
        properties_step(zf_input(shape), zf_input(section_dimensions), section_properties, &status);
        return status;
    } catch (const std::bad_alloc &) {
        return VD_OUT_OF_MEMORY;
    }
}

int VdCode(const char *design_code, const char *shape, const char *section_dimensions, const char *member_data,
           VdText *section_properties, VdText *capacity_result)
{
    try {
        int status = VD_OK;
        const zf_known_section *section =
            properties_step(zf_input(shape), zf_input(section_dimensions), section_properties, &status);
        if (!section)
            return status;
        const zf_properties_record &properties = section->properties;
        const zf_known_numbers known{&properties.numbers, &section->dimension_numbers(), nullptr};
        // An unsound section still runs the member check, which writes the
        // capacity record's label, then loses every value to the invalid word.
        return capacity_step(zf_input(design_code), zf_input(shape), zf_input(section_dimensions),
                             zf_input(member_data), properties.text, properties.sound, &known, capacity_result);
    } catch (const std::bad_alloc &) {
        return VD_OUT_OF_MEMORY;
    }
}

int VdCapacity(const char *design_code, const char *shape, const char *section_dimensions, const char *member_data,
               const char *section_properties, VdText *capacity_result)
{
    try {
        const std::string properties(zf_input(section_properties));
        // The dimensions are held to what VdProp and VdCode hold them to:
        // a section they refuse (an inside radius below 0, a sheet too thin
        // for its properties to be numbers) is refused here too, with the
        // same status, whatever properties come with it. A record too short
        // for the section's properties is left to the member check, which
        // finds it short as VdCode does.
        bool dimensions_sound = true;
        try {
            dimensions_sound = zf_section_properties(zf_input(shape), zf_input(section_dimensions)).properties.sound;
        } catch (const zf_short_record &) {
        }
        return capacity_step(zf_input(design_code), zf_input(shape), zf_input(section_dimensions),
                             zf_input(member_data), properties, dimensions_sound && properties_sound(properties),
                             nullptr, capacity_result);
    } catch (const std::bad_alloc &) {
        return VD_OUT_OF_MEMORY;
    }
}

double VdComply(const char *design_code, const char *capacity_result, const char *orientation,
                const char *member_actions, VdText *compliance_ratios, VdText *governing_check)
{
    return comply(design_code, capacity_result, orientation, member_actions, compliance_ratios, governing_check, false);
}

double VdComplyExact(const char *design_code, const char *capacity_result, const char *orientation,
                     const char *member_actions, VdText *compliance_ratios, VdText *governing_check)
{
    return comply(design_code, capacity_result, orientation, member_actions, compliance_ratios, governing_check, true);
}

double VdScrew(const char *design_code, const char *diameter, const char *thickness, const char *tensile_strength)
{
    return zf_screw().run(zf_input(design_code), zf_input(diameter), zf_input(thickness), zf_input(tensile_strength));
}

double VdMomentFactor(double m_max, double m_quarter, double m_middle, double m_three_quarter)
{
    return zf_moment_factor(m_max, m_quarter, m_middle, m_three_quarter);
}

}  // extern "C"
