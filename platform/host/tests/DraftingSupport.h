// The fixture of the drafting and editing tests: a host with the support folder, and the drawing
// saved and listed by ezdxf.
#pragma once

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "HostTestSupport.h"
#include "host/DrawingIo.h"
#include "host/Selection.h"
#include "testing/RunCommand.h"

class Drafting : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    h().support_path = {MV_SUPPORT_DIR};
  }
  // The four sides of the square (0,0)-(1000,1000).
  void square() {
    for (auto [x1, y1, x2, y2] :
         {std::array<double, 4>{0, 0, 1000, 0}, {1000, 0, 1000, 1000}, {1000, 1000, 0, 1000}, {0, 1000, 0, 0}})
      make(line_list(x1, y1, x2, y2));
  }
  std::size_t live_entities() { return host::select_all(h().drawing(), nullptr).size(); }
  // The drawing saved and listed by ezdxf: the audit first, then one line per entity.
  std::vector<std::string> dump() {
    std::string file =
        ::testing::TempDir() + "/drafting-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".dxf";
    host::save_drawing(h().drawing(), file);
    std::string cmd = "/usr/bin/python3 " MV_TEST_DATA_DIR "/ezdxf_dump.py '" + file + "' 2>&1";
    std::string out = testing_support::CommandOutput(cmd);
    std::vector<std::string> lines;
    std::stringstream ss(out);
    for (std::string l; std::getline(ss, l);) lines.push_back(l);
    return lines;
  }
  std::vector<std::string> of_type(const std::vector<std::string>& lines, const std::string& type) {
    std::vector<std::string> out;
    for (const std::string& l : lines)
      if (l.rfind(type + " ", 0) == 0) out.push_back(l.substr(type.size() + 1));
    return out;
  }
  // Lines of the drawing: start and end points.
  std::vector<std::array<double, 4>> lines_now() {
    std::vector<std::array<double, 4>> out;
    for (std::uint32_t id : host::select_all(h().drawing(), nullptr)) {
      const host::DbObject& o = h().drawing().obj(id);
      if (o.type != "LINE") continue;
      host::Point3 a = o.point(10), b = o.point(11);
      out.push_back({a.x, a.y, b.x, b.y});
    }
    return out;
  }
};
