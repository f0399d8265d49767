// The AS/NZS 4600:2005 design-code family, the default family.
#pragma once

#include <string>
#include <string_view>

#include "zf_member_dispatch.h"
#include "zf_text.h"

class zf_run_aust2005 {
public:
    // Sets `result` to the sixteen zeros, then runs the member check of the
    // shape; an unknown shape keeps the zeros. `known`, when given, is what
    // the caller has already read of the records.
    void dispatch_shape(std::string &result, const std::string &properties, std::string_view shape,
                        std::string_view dimensions, std::string_view member, const zf_known_numbers *known = nullptr);
};
