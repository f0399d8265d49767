// The Dolv variant of the Wendo and KTL file "<stem>-J.out" for a floor layout's bearers and
// joists: in the Wendo writer's file frame, a line per machine-made bearer, then per joist, with
// the positions where other members cross it, its service holes and its length; then the
// customer's converter is started on it.
#pragma once

#include <string>
#include <vector>

#include "cnc_wendo.h"

class cnc_dolv : public wendo_frame {
 public:
  void run();

 private:
  void write_members(bool bearers);
  std::string member_line(const sds_name member, const kept_record& record, bool bearer);
  void collect_positions(const sds_name member, bool services, std::string& line);
  std::string system_name_;
};
