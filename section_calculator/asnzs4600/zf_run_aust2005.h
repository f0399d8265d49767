// The AS/NZS 4600:2005 design-code family, the default family.
#pragma once

#include <string>
#include <string_view>

#include "zf_text.h"

class zf_run_aust2005 {
public:
    // Sets `result` to the sixteen zeros, then runs the member check of the
    // shape; an unknown shape keeps the zeros. `property_numbers`, when
    // given, is what the words of `properties` read as.
    void dispatch_shape(std::string &result, const std::string &properties, std::string_view shape,
                        std::string_view dimensions, std::string_view member,
                        const zf_number_list *property_numbers = nullptr);
};
