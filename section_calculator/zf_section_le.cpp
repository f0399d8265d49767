#include "zf_section_le.h"

#include "zf_section_lc.h"

zf_properties_record zf_section_le::run(std::string_view dimensions)
{
    zf_section_result upright = zf_section_lc().calculate(dimensions);
    upright.values = exchange_axes(upright.values);
    return write_section_record(upright, {8, 8, 8, prop_count});
}
