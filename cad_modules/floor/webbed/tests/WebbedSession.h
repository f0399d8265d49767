// A host session for the webbed joist tests: the library folder holds the floor system
// "Pelmorn_CJoist" of tests/data, and the drawing gets title block borders on demand.
#pragma once

#include <string>
#include <vector>

#include "floor/library/tests/FloorLibrarySession.h"
#include "host/sds.h"

class WebbedSession : public FloorLibrary {
 protected:
  void SetUp() override;
  // A "bor7" insert of scale 1 whose sheet (13300 x 9447) is centred on the point; the block
  // is defined on first use.
  void make_border(const sds_point centre);
  void make_border_at_view();
  // The record of a joist of type RA2515, 4000 long, with the supports, end types and
  // extensions ("<left> <right> <left extension> <right extension>"), quantity and status given.
  struct joist {
    std::string supports = "0 4000", ends = "0 0 0 0", quantity = "1", type = "RA2515", status = "x", length = "4000";
  };
  static std::string record(const joist& j);
};

struct found_entity {
  sds_name name;
};
// Every entity of the type carrying the application ("" for any), in drawing order.
std::vector<found_entity> entities_with(const char* type, const char* app);
// The text (group 1) of each TEXT carrying the application, in drawing order.
std::vector<std::string> texts_with(const char* app);
std::string text_of(const sds_name ent);
