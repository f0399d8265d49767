#include "zf_section_oe.h"

#include "zf_section_oc.h"

zf_properties_record zf_section_oe::run(std::string_view dimensions)
{
    zf_section_result upright = zf_section_oc().calculate(dimensions);
    upright.values = exchange_axes(upright.values);
    return write_section_record(upright, {8, 8, 8, prop_count});
}
