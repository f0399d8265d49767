#include "BraceDrawingSupport.h"

#include <set>
#include <sstream>

#include "common/host_sysvars.h"
#include "host/DrawingIo.h"
#include "host/Host.h"
#include "testing/RunCommand.h"

void BraceSession::SetUp() {
  LibrarySession::SetUp();
  set_sysvar_real("DIMTXT", 100);
  set_sysvar_integer("LUNITS", 2);
  set_sysvar_integer("LUPREC", 0);
}

void BraceSession::trace(std::vector<double> c, const records& recs, const char* layer, int colour, sds_name out) {
  sds_point p[4];
  for (int i = 0; i < 4; ++i) p[i][0] = c[2 * i], p[i][1] = c[2 * i + 1], p[i][2] = 0;
  sds_resbuf* l = colour
                      ? sds_buildlist(RTDXF0, "TRACE", 8, layer, 10, p[0], 11, p[1], 12, p[2], 13, p[3], 62, colour, 0)
                      : sds_buildlist(RTDXF0, "TRACE", 8, layer, 10, p[0], 11, p[1], 12, p[2], 13, p[3], 0);
  ASSERT_EQ(sds_entmake(l), RTNORM);
  sds_relrb(l);
  sds_name e;
  sds_entlast(e);
  for (const auto& [app, text] : recs) set_xdata_text(e, app, text);
  if (out) out[0] = e[0], out[1] = e[1];
}

void BraceSession::panel(double x0, double x1, double y, double width, const records& recs, sds_name out) {
  const double h = width / 2;
  trace({x0, y + h, x0, y - h, x1, y + h, x1, y - h}, recs, "walls", 0, out);
}

void BraceSession::stud(double x0, bool opens_right, const char* app) {
  const double k = stud_scale, web = (opens_right ? x0 : x0 + 41) * k, tip = (opens_right ? x0 + 41 : x0) * k;
  sds_point v[6] = {{tip, -35 * k, 0}, {tip, -45 * k, 0}, {web, -45 * k, 0},
                    {web, 45 * k, 0},  {tip, 45 * k, 0},  {tip, 35 * k, 0}};
  sds_resbuf* l = sds_buildlist(RTDXF0, "LWPOLYLINE", 8, "panel_stud", 90, 6, 10, v[0], 10, v[1], 10, v[2], 10, v[3],
                                10, v[4], 10, v[5], 62, 3, 70, 0, 0);
  ASSERT_EQ(sds_entmake(l), RTNORM);
  sds_relrb(l);
  set_xdata_on_last_entity(app, "STUD 90 41 X EOL");
}

void BraceSession::view(const std::string& name, double x, double y, double size) {
  using host::Group;
  h().drawing().add_record("VIEW", name,
                           {Group::str(2, name), Group::integer(70, 0), Group::real(40, size),
                            Group::point(10, {x, y, 0}, 2), Group::real(41, size)});
}

std::string BraceSession::saved(const std::string& layers) {
  const std::string path = library_ + "braces.dxf";
  host::save_drawing(h().drawing(), path);
  return testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/read_brace_drawing.py '" + path + "' '" +
                                        layers + "' 2>&1");
}

::testing::AssertionResult has_lines(const std::string& seen, const std::string& expected) {
  std::set<std::string> lines;
  std::istringstream in(seen);
  for (std::string line; std::getline(in, line);) lines.insert(line);
  std::istringstream want(expected);
  for (std::string line; std::getline(want, line);)
    if (!line.empty() && !lines.count(line))
      return ::testing::AssertionFailure() << "missing: " << line << "\n" << seen;
  return ::testing::AssertionSuccess();
}
