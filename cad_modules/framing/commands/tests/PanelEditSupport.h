// A host session with the drawing pieces the panel edit commands work on: wall panels and other
// framing items as TRACEs with their records, named views, the current view centre, and message
// boxes recorded with their icon.
#pragma once

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "common/module_frame.h"
#include "common/tests/CommonTestSupport.h"
#include "common/tests/output_records.h"
#include "gui/Headless.h"
#include "host/Database.h"
#include "host/sds.h"

// Message boxes answered OK, each kept with its icon.
class RecordingDriver : public gui::THeadlessDriver {
 public:
  int MessageBox(const gui::TMessageRequest& r) override {
    boxes.push_back(r);
    return gui::mrOk;
  }
  std::vector<gui::TMessageRequest> boxes;
};

class PanelEdit : public HostSession {
 public:
  using records = std::vector<std::pair<std::string, std::string>>;

 protected:
  struct ent {
    sds_name name = {0, 0};
    std::string record(const char* app) const {
      std::string r;
      get_xdata_text(name, r, 1000, app);
      return r;
    }
    std::string field(const char* app, int n) const { return get_record_field(record(app), n); }
    std::string handle() const {
      std::string h;
      get_entity_string(name, h, 5);
      return h;
    }
  };

  // A TRACE from its four corners, with its records.
  ent trace(const sds_point c1, const sds_point c2, const sds_point c3, const sds_point c4, const records& recs,
            int colour = 0) {
    sds_resbuf* l = colour ? sds_buildlist(RTDXF0, "TRACE", 62, colour, 10, c1, 11, c2, 12, c3, 13, c4, 0)
                           : sds_buildlist(RTDXF0, "TRACE", 10, c1, 11, c2, 12, c3, 13, c4, 0);
    EXPECT_EQ(sds_entmake(l), RTNORM);
    sds_relrb(l);
    ent e;
    sds_entlast(e.name);
    for (const auto& [app, text] : recs) set_xdata_text(e.name, app, text);
    return e;
  }
  // A panel of the width along its centre line from (x0, y0) to (x1, y1); corner 1 on the left.
  ent panel(double x0, double y0, double x1, double y1, double width, const records& recs, int colour = 0) {
    double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    sds_point c1 = {x0 + nx, y0 + ny, 0}, c2 = {x0 - nx, y0 - ny, 0}, c3 = {x1 + nx, y1 + ny, 0},
              c4 = {x1 - nx, y1 - ny, 0};
    return trace(c1, c2, c3, c4, recs, colour);
  }
  void view(const std::string& name, double x, double y, double size) {
    using host::Group;
    h().drawing().add_record("VIEW", name,
                             {Group::str(2, name), Group::integer(70, 0), Group::real(40, size),
                              Group::point(10, {x, y, 0}, 2), Group::real(41, size)});
  }
  void centre_view(double x, double y) {
    sds_point c = {x, y, 0};
    sds_command(RTSTR, "zoom", RTSTR, "c", RTPOINT, c, RTREAL, 1000.0, 0);
  }
  // Every entity of the type, in drawing order.
  std::vector<ent> all(const char* type) { return entities_of_type<ent>(type); }
  std::string said() { return h().transcript.text(); }
  static std::string pick(const ent& e) { return "<handle " + e.handle() + ">\n"; }
};
