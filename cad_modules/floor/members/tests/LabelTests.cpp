// The member labels on members drawn by make_member, over the whole drawing (Return at the
// selection): the label key's kind prefix, direction-dependent parts, keys differing in letter
// case and the webbed joists' end conditions of the floor-layout mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/data_records.h"
#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "common/tests/output_records.h"
#include "floor/library/tests/FloorLibrarySession.h"
#include "floor/members/floor_member.h"
#include "floor/members/zf_label.h"

namespace {

struct Entity {
  sds_name name;
};

std::string member_record(const std::string& name, const std::string& kind) {
  return "MEMBER \"" + name + "\" \"" + kind + "\" 75 10000 0 0 0 0 0 2 200 ESIJ 0000 \"NA\" 4.44 75 1 x ENDMV";
}

class Labels : public FloorLibrary {
 protected:
  void SetUp() override {
    FloorLibrary::SetUp();
    set_sysvar_real("DIMTXT", 50);
  }
  // A member from a to b; answers its entity.
  void member(double x0, double y0, double x1, double y1, member_usage usage, const std::string& record,
              double level = 2450, double width = 75) {
    sds_point a = {x0, y0, 0}, b = {x1, y1, 0};
    ASSERT_TRUE(make_member(a, b, width, usage, record, settings_of("Generic"), level, "Continuous"));
  }
  void line(double x0, double y0, double x1, double y1, const char* app) {
    const sds_point a = {x0, y0, 0}, b = {x1, y1, 0};
    sds_resbuf* list = sds_buildlist(RTDXF0, "LINE", 10, a, 11, b, 0);
    ASSERT_EQ(sds_entmake(list), RTNORM);
    sds_relrb(list);
    set_xdata_on_last_entity(app, "1");
  }
  // The labels of the members, in drawing order, after labelling the whole drawing.
  std::vector<std::string> labelled() {
    script("\n");
    zf_label::run_jla();
    std::vector<std::string> out;
    for (const Entity& e : entities_of_type<Entity>("TRACE")) {
      std::string label;
      get_xdata_text(e.name, label, 1000, "zf_label");
      out.push_back(label);
    }
    return out;
  }
  void last_xdata(const char* app, const std::string& text) { set_xdata_on_last_entity(app, text); }
};

}  // namespace

// A member carrying both the internal bearer and the joist marker takes the joist prefix. Two
// equal members drawn in opposite directions with a service off their middle differ: services
// are measured from the second end. Keys differing only in letter case share a label, and a
// stale label is replaced.
TEST_F(Labels, PrefixesDirectionsAndLetterCase) {
  member(0, 0, 4000, 0, member_usage::internal_bearer, member_record("C20015", "Lipped Cee"));
  last_xdata("zf_joist", "1");
  member(0, 600, 4000, 600, member_usage::joist, member_record("C20015", "Lipped Cee"));
  last_xdata("zf_label", "J9");  // a stale label
  member(4000, 1200, 0, 1200, member_usage::joist, member_record("C20015", "Lipped Cee"));
  member(0, 1800, 4000, 1800, member_usage::joist, member_record("c20015", "LIPPED CEE"));
  line(1000, -100, 1000, 1900, "zf_service");
  // Sorted from the upper left: the lower-case member first (J1), the reversed one (J2), the
  // joist equal to the first but for case (J1), the internal bearer with its own layer (J3).
  EXPECT_EQ(labelled(), (std::vector<std::string>{"J3", "J1", "J2", "J1"}));
}

// Webbed joists take their end conditions into the key only with FLOOR_LAYOUT field 2 "1": one
// joist level with its bearer (1 0), one resting on a lower bearer (3 and its width).
TEST_F(Labels, WebbedJoistEndsCountInTheFloorLayoutMode) {
  write_setting("Zeltfloor", "Zf_labels", "E S I J 1 1 1 0 1 1 180 1 0");  // joining members off
  const std::string webbed = member_record("WJ300", "Webbed Joist");
  member(-20, -200, -20, 200, member_usage::end_bearer, member_record("C20019", "Lipped Cee"), 2450, 40);
  member(-20, 300, -20, 700, member_usage::end_bearer, member_record("C20019", "Lipped Cee"), 2250, 40);
  member(0, 0, 3000, 0, member_usage::joist, webbed);
  member(0, 500, 3000, 500, member_usage::joist, webbed);
  struct Case {
    const char* layout;
    bool joists_apart;
  } cases[] = {{"FLOOR_LAYOUT 200 0 0 0", false}, {"FLOOR_LAYOUT 200 1 0 0", true}, {"", false}};
  for (const Case& c : cases) {
    write_file("Generic", std::string("[MEMBER]\r\n") + c.layout + "\r\n");
    const std::vector<std::string> labels = labelled();
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[2] != labels[3], c.joists_apart) << c.layout << ": " << labels[2] << " " << labels[3];
  }
}
