#include "zf_section_calculator.h"

#include "zf_formulas.h"

void zf_section_calculator::read_dimensions(std::string_view dimensions, double sheets)
{
    dims_.read(dimensions);
    t_ = sheets * list_number(dims_, 4);
    ri_ = list_number(dims_, 3);
    depth_ = list_number(dims_, 0);
    width_ = list_number(dims_, 1);
    rm_ = ri_ + t_ / 2.0;
    u_ = zf_pi * rm_ / 2.0;
}

void zf_section_calculator::area_from_length()
{
    area_ = t_ * lc_;
    mass_ = 0.00785 * area_;
}
