// A panel whose data would make the layout run without end or read outside its lists is refused
// as a whole: the step throws this, and the member creation reports the panel as not built.
#pragma once

#include <stdexcept>
#include <string>

class frame_refusal : public std::runtime_error {
 public:
  explicit frame_refusal(const std::string& reason) : std::runtime_error(reason) {}
};
