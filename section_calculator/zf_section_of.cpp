#include "zf_section_of.h"

#include "zf_section_ob.h"

// The boxed pair's values in the turned frame: every x word changes places
// with its y counterpart.
zf_properties_record zf_section_of::run(std::string_view dimensions)
{
    zf_section_result turned = zf_section_ob().calculate(dimensions);
    turned.values = exchange_axes(turned.values);
    return write_section_record(turned, {8, 8, 8, prop_count});
}
