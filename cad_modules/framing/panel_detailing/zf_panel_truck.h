// The truck stacking order: the designer records each truck's stack as a TRACE carrying the
// application "TRUCK_STACK", whose record lists the panel numbers on that truck in stacking order.
// The panel build lists its panels in that order when its filter asks for it.
#pragma once

#include <string>
#include <vector>

class zf_panel_truck {
 public:
  static constexpr const char* kApp = "TRUCK_STACK";

  // Reads every stack record of the drawing into the stack list, in drawing order and within a
  // record in its own order: 5100 when at least one record was read, else -5002.
  int read_stacks();
  // Moves the panels the stacks name to the front in stack order (a panel named twice at its first
  // place, a number without a panel passed over); the rest follow in their previous order. The
  // list is left as it is when the drawing has no stack record.
  void order_by_stacks(std::vector<std::string>& panels);
  const std::vector<std::string>& stacks() const { return stacks_; }

 private:
  std::vector<std::string> stacks_;
};

// The index of the first panel line whose first field, read as a whole number and written again,
// equals the stack entry exactly ("012" matches nothing); 99999 when none does.
int find_panel_by_number(const std::string& entry, const std::vector<std::string>& panels);
