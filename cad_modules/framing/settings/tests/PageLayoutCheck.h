// What a person sees of a settings page: the sheet opened at the page and rendered offscreen to
// "<build>/zeltseries_qset<page><suffix>.png", its tab selected, every control of the page inside
// its parent and the page, no two sibling controls overlapping, and every caption fitting its
// control. `prepare` may change the page before it is rendered (another mode of a diagram).
#pragma once

#include <functional>
#include <string>

class zf_qset;

void expect_page_layout(int page, const std::function<void(zf_qset&)>& prepare = {}, const std::string& suffix = {});
