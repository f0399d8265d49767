// The ENV 1993-1-3 design-code family.
#pragma once

#include <string>
#include <string_view>

// The family writes its capacities with 1/γM1 = 0.91 applied.
inline constexpr double zf_euro_capacity_factor = 0.91;

class zf_run_euro3 {
public:
    void dispatch_shape(std::string &result, const std::string &properties, std::string_view shape,
                        std::string_view dimensions, std::string_view member);
};
