// The design-code dispatcher: chooses a design-code family by the leading
// characters of the code name and lets it write the capacity_result.
#pragma once

#include <string>
#include <string_view>

#include "zf_member_dispatch.h"
#include "zf_text.h"

// The design-code families: each runs the capacities of the codes whose
// names start with its prefixes.
enum class zf_family { aust2005, aust1996, brit1998, ansi2001, euro3 };

// The family of a code name by its leading characters; a name matching no
// known prefix is AS/NZS 4600:2005.
zf_family code_family_of(std::string_view code);

// What a member check made of its inputs.
enum class zf_dispatch_status {
    ok,
    invalid_input,    // no real member: every value word is the invalid word
    no_member_check,  // the family has no check of the shape: the sixteen zeros
};

// Sets `result` to the sixteen zeros, then runs the chosen family's shape
// dispatcher. Names matching no known prefix run AS/NZS 4600:2005. Throws
// zf_short_record when a member check runs out of words (fewer than seven
// dimension words in every family); `result` then holds the sixteen zeros.
// Answers invalid_input, with every value word of the capacity record written
// as the invalid word, when the section, the steel (yield stress and tensile
// strength, dimension words 5 and 6, positive and at most 1e5 MPa) or the
// member data describe no real member (see member_inputs_sound).
zf_dispatch_status dispatch_design_code(std::string_view code, std::string_view shape, std::string_view dimensions,
                                        std::string_view member, const std::string &properties, std::string &result);

// The same, for properties already checked with properties_sound; `known`,
// when given, is what the caller has already read of the properties and
// dimensions (its member list is not taken: the member data are read here).
zf_dispatch_status dispatch_design_code(std::string_view code, std::string_view shape, std::string_view dimensions,
                                        std::string_view member, const std::string &properties, bool sound_properties,
                                        std::string &result, const zf_known_numbers *known = nullptr);

// Whether a member check may run on these inputs: every section property a
// finite number (an unsound section writes the invalid word), the area
// positive, the effective
// lengths lex and ley (member words 0 and 1) finite and 0 or at least 0.001 mm, and Cb
// (word 2) finite and positive; absent member words read as 0.
bool member_inputs_sound(std::string_view member, std::string_view properties);

// The part of member_inputs_sound that reads the section properties alone.
bool properties_sound(std::string_view properties);

// The moment factor Cb of a segment from its greatest moment and those at its
// quarter points, within the range member_inputs_sound accepts (VdMomentFactor).
double zf_moment_factor(double m_max, double m_quarter, double m_middle, double m_three_quarter);

// Replaces every value word of a capacity_result (all but the label) with the
// invalid word; the word count stays.
void invalidate_capacities(std::string &result);
