// The wall layout tests' host session and readers: a session with a temporary library folder that
// makes walls and openings as TRACEs with their records, and the drawing read back as the tests see
// it (each entity's type, layer, colour, corner points and handle, and its extended-data texts).
#pragma once

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/data_records.h"
#include "common/drawing/entity_helpers.h"
#include "framing/settings/tests/SettingsTestSupport.h"
#include "host/sds.h"

struct drawn_entity {
  std::array<long, 2> name{};
  std::string type, layer, handle;
  int colour = 0;
  std::vector<std::array<double, 2>> points;  // groups 10, 11, 12, 13 as present
  std::string text(const char* app) const { return text_of(name.data(), app); }
};

// Every entity of the drawing in order, or those of one type ("TRACE").
std::vector<drawn_entity> drawn(const std::string& type = "");
// "(x,y)(x,y)..." of the points, rounded to whole units.
std::string corners(const drawn_entity& d);

class LayoutSession : public LibrarySession {
 public:
  using records = std::vector<std::pair<std::string, std::string>>;
  struct ent {
    sds_name name = {0, 0};
    std::string record(const char* app) const { return text_of(name, app); }
    std::string handle() const {
      std::string h;
      get_entity_string(name, h, 5);
      return h;
    }
    // The corner points (groups 10 to 13) in list order, to a millionth.
    std::vector<std::pair<double, double>> points() const {
      std::vector<std::pair<double, double>> out;
      auto r = [](double v) { return std::round(v * 1e6) / 1e6 + 0.0; };
      sds_resbuf* list = sds_entget(name);
      for (sds_resbuf* rb = list; rb; rb = rb->rbnext)
        if (rb->restype >= 10 && rb->restype <= 13) out.emplace_back(r(rb->resval.rpoint[0]), r(rb->resval.rpoint[1]));
      sds_relrb(list);
      return out;
    }
    int integer(int code) const {
      int v = -1;
      get_entity_integer(name, v, code);
      return v;
    }
    std::string text(int code) const {
      std::string s;
      get_entity_string(name, s, code);
      return s;
    }
  };

 protected:
  // A TRACE from its corners 10, 11, 12, 13 with its records.
  ent trace(std::vector<double> c, const records& recs, const char* layer = "walls") {
    sds_point p[4];
    for (int i = 0; i < 4; ++i) p[i][0] = c[2 * i], p[i][1] = c[2 * i + 1], p[i][2] = 0;
    sds_resbuf* l = sds_buildlist(RTDXF0, "TRACE", 8, layer, 10, p[0], 11, p[1], 12, p[2], 13, p[3], 0);
    EXPECT_EQ(sds_entmake(l), RTNORM);
    sds_relrb(l);
    ent e;
    sds_entlast(e.name);
    for (const auto& [app, text] : recs) set_xdata_text(e.name, app, text);
    return e;
  }
  // Every entity of the type, in drawing order.
  std::vector<ent> all(const char* type) { return entities_of_type<ent>(type); }
  static std::string pick(const ent& e) { return "<handle " + e.handle() + ">\n"; }
  std::string said() { return h().transcript.text(); }
};
