#include "zf_section_zb.h"

#include "zf_section_zd.h"

zf_properties_record zf_section_zb::run(std::string_view dimensions)
{
    return zf_section_zd().run_nested(dimensions);
}
