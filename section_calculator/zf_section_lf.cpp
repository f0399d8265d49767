#include "zf_section_lf.h"

#include "zf_section_lb.h"

zf_properties_record zf_section_lf::run(std::string_view dimensions)
{
    zf_section_result upright = zf_section_lb().calculate(dimensions);
    upright.values = exchange_axes(upright.values);
    return write_section_record(upright, {8, 6, 6, prop_count});
}
