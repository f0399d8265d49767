// Detailed frames drawn by hand against the host in-process for the machine-output writers: a
// numbered view with its mark height, a frame's members as traces with their "detail material"
// records, its panel data text, hole marks and service lines; the machine output folder and
// the drawing's name; the marks and number texts the writers leave.
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "framing/reports/tests/MaterialReportSupport.h"

class OutputSession : public ReportSession {
 protected:
  void SetUp() override {
    ReportSession::SetUp();
    h().drawing().path = folder_ + "Job7.dwg";
  }
  // View n framing the window, carrying "detail text" (none when height < 0).
  static void view(int n, double x0, double y0, double x1, double y1, double height) {
    const std::string name = std::to_string(n);
    sds_point centre = {(x0 + x1) / 2, (y0 + y1) / 2, 0};
    sds_resbuf* list = sds_buildlist(RTDXF0, "VIEW", 2, name.c_str(), 70, 0, 10, centre, 40, y1 - y0, 41, x1 - x0, 0);
    EXPECT_EQ(sds_entmake(list), RTNORM);
    sds_relrb(list);
    sds_name v;
    ASSERT_EQ(sds_tblobjname("VIEW", name.c_str(), v), RTNORM);
    if (height >= 0) set_xdata_real(v, "detail text", height);
  }
  // The panel data text of a frame named W + number: C.8 the letter, C.11 the service heights,
  // L.1 "N" or not, B.22 the hole flags, T.0 the system.
  static void panel_text(double x, double y, const std::string& number, const std::string& heights,
                         const std::string& flags, const std::string& system) {
    std::string c = "0 2400 0 x x W " + number + " x C x x \"" + heights + "\"";
    for (int i = 12; i <= 24; ++i) c += " x";
    std::string b;
    for (int i = 0; i < 22; ++i) b += "x ";
    b += flags + " EOL";
    text(x, y,
         {{"detail label", "1"},
          {"detail cdata", c + " EOL"},
          {"detail ldata", "x Y EOL"},
          {"detail bdata", b},
          {"detail tdata", system + " x EOL"}});
  }
  // "detail material" of a member: kind, width, inset, profile code, material name.
  static std::string material(const std::string& kind, const std::string& width, const std::string& inset,
                              const std::string& tool, const std::string& name) {
    return kind + " 1 " + width + " 0 " + inset + " " + tool + " 0 " + name + " EOL";
  }
  // A hole mark: a text whose alignment point is the hole.
  static void hole_mark(double x, double y, const char* app) {
    sds_point p = {x, y, 0};
    sds_resbuf* list = sds_buildlist(RTDXF0, "TEXT", 8, "0", 10, p, 11, p, 72, 1, 40, 10.0, 1, "H", 0);
    EXPECT_EQ(sds_entmake(list), RTNORM);
    sds_relrb(list);
    sds_name last;
    sds_entlast(last);
    set_xdata_text(last, app, "1");
  }
  // The texts carrying xdata of `app`, each as `describe` puts its entity list, in the drawing's
  // order.
  template <typename Describe>
  static std::vector<std::string> texts_of(const char* app, Describe describe) {
    return entities_with_app("TEXT", app, [&](const sds_name, const sds_resbuf* list) { return describe(list); });
  }
  // The mark texts of the drawing ("zf_cnc_mark"), in the drawing's order.
  static std::vector<std::string> marks() {
    return texts_of("zf_cnc_mark", [](const sds_resbuf* list) {
      std::string text;
      for (const sds_resbuf* rb = list; rb; rb = rb->rbnext)
        if (rb->restype == 1) text = rb->resval.rstring;
      return text;
    });
  }
  // The marks ("zf_cnc_mark") as "text layer colour", sorted.
  static std::vector<std::string> mark_properties() {
    std::vector<std::string> out = texts_of("zf_cnc_mark", [](const sds_resbuf* list) {
      std::string text, layer;
      int colour = 256;
      for (const sds_resbuf* rb = list; rb; rb = rb->rbnext) {
        if (rb->restype == 1) text = rb->resval.rstring;
        if (rb->restype == 8) layer = rb->resval.rstring;
        if (rb->restype == 62) colour = rb->resval.rint;
      }
      return text + " " + layer + " " + std::to_string(colour);
    });
    std::sort(out.begin(), out.end());
    return out;
  }
  // The number texts of the marker writers ("zt_cnc_mark") as "text@x,y" at their alignment
  // points rounded to whole units, sorted.
  static std::vector<std::string> numbers() { return texts_at("zt_cnc_mark"); }
  // The texts carrying `app` as "text@x,y" at their alignment points rounded to whole units,
  // sorted.
  static std::vector<std::string> texts_at(const char* app) {
    std::vector<std::string> out = texts_of(app, [](const sds_resbuf* list) {
      std::string text;
      double x = 0, y = 0;
      for (const sds_resbuf* rb = list; rb; rb = rb->rbnext) {
        if (rb->restype == 1) text = rb->resval.rstring;
        if (rb->restype == 11) x = rb->resval.rpoint[0], y = rb->resval.rpoint[1];
      }
      return text + "@" + std::to_string(std::lround(x)) + "," + std::to_string(std::lround(y));
    });
    std::sort(out.begin(), out.end());
    return out;
  }
  // A case of a customer writer's span rule: the crossing a..b on a member `length` long, with
  // the member's half width 24, and the punch positions it gives.
  struct span_case {
    double a, b, length;
    std::vector<double> want;
  };
  using divide_span_fn = void (*)(double a, double b, double half_width, double member_length,
                                  std::vector<double>& out);
  static void expect_spans(divide_span_fn divide, std::initializer_list<span_case> cases) {
    for (const span_case& c : cases) {
      std::vector<double> got;
      divide(c.a, c.b, 24, c.length, got);
      EXPECT_EQ(got, c.want) << c.a << ".." << c.b;
    }
  }
  // The lines of a machine file, each ended by CR LF (an unended tail is not a line).
  static std::vector<std::string> crlf_lines(const std::string& file) {
    std::vector<std::string> out;
    std::string line;
    for (std::size_t i = 0; i < file.size(); ++i) {
      if (file[i] == '\r' && i + 1 < file.size() && file[i + 1] == '\n') {
        out.push_back(line), line.clear(), ++i;
      } else {
        line += file[i];
      }
    }
    return out;
  }
  static std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\r\n";
    return s;
  }
};
