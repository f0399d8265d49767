// The question asked between report previews: go on with the next preview, optionally without
// asking again in this run, or stop.
#pragma once

#include <cstdint>

#include "forms/InternationalForm.h"

class TPreviewControl : public TInternationalForm {
 public:
  TPreviewControl();
  // 0: "Yes"; 1: "Yes" with "Dont ask again" checked; 2: anything else.
  static std::uint8_t Execute();
};
