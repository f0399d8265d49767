#include "zf_run_properties.h"

#include <array>
#include <string>

#include "section_tm.h"
#include "zf_section_bx.h"
#include "zf_section_lb.h"
#include "zf_section_lc.h"
#include "zf_section_ld.h"
#include "zf_section_le.h"
#include "zf_section_lf.h"
#include "zf_section_lh.h"
#include "zf_section_ln.h"
#include "zf_section_lo.h"
#include "zf_section_lp.h"
#include "zf_section_ob.h"
#include "zf_section_oc.h"
#include "zf_section_od.h"
#include "zf_section_oe.h"
#include "zf_section_of.h"
#include "zf_section_oh.h"
#include "zf_section_th.h"
#include "zf_section_uc.h"
#include "zf_section_zb.h"
#include "zf_section_zd.h"
#include "zf_text.h"

namespace {

using zf_section_run = zf_properties_record (*)(std::string_view dimensions);

template <class Calculator>
zf_properties_record run_section(std::string_view dimensions)
{
    Calculator calculator;
    return calculator.run(dimensions);
}

struct zf_section_entry {
    std::string_view shape;
    zf_section_run run;
};

// Shape codes in the order they are compared.
constexpr zf_section_entry section_table[] = {
    {"LC", &run_section<zf_section_lc>}, {"OC", &run_section<zf_section_oc>}, {"BX", &run_section<zf_section_bx>},
    {"ZD", &run_section<zf_section_zd>}, {"ZB", &run_section<zf_section_zb>}, {"LE", &run_section<zf_section_le>},
    {"OE", &run_section<zf_section_oe>}, {"LB", &run_section<zf_section_lb>}, {"OB", &run_section<zf_section_ob>},
    {"OD", &run_section<zf_section_od>}, {"OH", &run_section<zf_section_oh>}, {"LH", &run_section<zf_section_lh>},
    {"LD", &run_section<zf_section_ld>}, {"LF", &run_section<zf_section_lf>}, {"OF", &run_section<zf_section_of>},
    {"LN", &run_section<zf_section_ln>}, {"LO", &run_section<zf_section_lo>}, {"UC", &run_section<zf_section_uc>},
    {"TH", &run_section<zf_section_th>}, {"TM", &run_section<section_tm>},    {"LP", &run_section<zf_section_lp>},
};

}  // namespace

zf_properties_record zf_run_properties::dispatch_shape(std::string_view shape, std::string_view dimensions)
{
    for (const zf_section_entry &entry : section_table) {
        if (entry.shape != shape)
            continue;
        return entry.run(dimensions);
    }
    zf_properties_record none;
    none.sound = true;
    return none;
}

namespace {

struct cached_section {
    bool valid = false;
    std::string shape;
    zf_known_section section;  // with the dimension text
};

// Four sections: a roof or wall checks its members in a handful of sections.
struct section_cache {
    std::array<cached_section, 4> entries;
    std::size_t next = 0;  // the entry replaced next, in turn
};

thread_local section_cache sections;

// Whether the words a property calculator reads (the depth, width, lip,
// inside radius and thickness, and the spaced pairs' gap, word 7) are each
// a decimal number: "1OO" is no depth of 1 mm. The steel's words 5 and 6
// are the member checks' to read.
bool geometry_decimal(std::string_view shape, std::string_view dimensions)
{
    if (!leading_words_decimal(dimensions, 5))
        return false;
    if (shape != "LD" && shape != "LH" && shape != "OD" && shape != "OH")
        return true;
    zf_word_list words;
    split_parameter_list(dimensions, words);
    return words.size() < 8 || decimal_number(words[7]);
}

// The record of a section of no real dimensions: every word the invalid word.
zf_properties_record invalid_record(const zf_properties_record &record)
{
    zf_properties_record out;
    out.sound = false;
    for_each_parameter(record.text, [&out](std::string_view) {
        out.text.append(invalid_property_word);
        out.text += ' ';
        out.numbers.push_back(0.0);  // the invalid word reads as 0
        return true;
    });
    return out;
}

}  // namespace

const zf_known_section &zf_section_properties(std::string_view shape, std::string_view dimensions)
{
    section_cache &cache = sections;  // the thread's own, looked up once
    for (const cached_section &entry : cache.entries) {
        if (entry.valid && entry.shape == shape && entry.section.dimensions() == dimensions)
            return entry.section;
    }
    zf_properties_record record = zf_run_properties().dispatch_shape(shape, dimensions);
    if (!record.text.empty() && !geometry_decimal(shape, dimensions))
        record = invalid_record(record);
    cached_section &entry = cache.entries[cache.next];
    cache.next = (cache.next + 1) % cache.entries.size();
    // Not found again until all of it is in place (an assignment may throw).
    entry.valid = false;
    entry.shape.assign(shape);
    entry.section.set_dimensions(dimensions);
    entry.section.properties = std::move(record);
    entry.valid = true;
    return entry.section;
}
