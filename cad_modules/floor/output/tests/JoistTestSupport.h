// Webbed joists drawn by hand against the host in-process for the floor writers' tests, as the
// joist build draws them: chords and webs as traces carrying their section's PROPERTIES record,
// the build data and the part mark, part circles, detail marks and numbered views with their
// placement records; the cnc folder, the written files and Python's csv module as their reader;
// a launcher that records the converter starts.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/data_records.h"
#include "common/registry_key.h"
#include "common/tests/HelperTestSupport.h"
#include "common/tests/recording_launcher.h"
#include "system/Process.h"
#include "testing/RunCommand.h"

using records = std::initializer_list<std::pair<const char*, std::string>>;

class JoistSession : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string temp = ::testing::TempDir();
    if (!temp.empty() && temp.back() == '/') temp.pop_back();
    folder_ =
        temp + "/floor-output-" + test->test_suite_name() + "-" + test->name() + "-" + std::to_string(::getpid()) + "/";
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ + "cnc");
    std::filesystem::create_directories(folder_ + "library");
    write_setting("Zeltseries", "cnc path", folder_ + "cnc/");
    write_setting("Zeltseries", "library path", folder_ + "library/");
    write_setting("Zeltseries", "exe path", folder_ + "exe/");
    h().drawing().path = folder_ + "Job7.dwg";
  }
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    HostSession::TearDown();
  }

  // A section's PROPERTIES record: field 1 the name, 6 the thickness, 23 the part number.
  static std::string section(const std::string& name, const std::string& part, const std::string& thickness = "1.00") {
    std::string r = "PROPERTIES " + name + " \"Lipped Cee\" 75 41 0 " + thickness + " 120";
    for (int f = 8; f <= 22; ++f) r += " 0";
    return r + " " + part + " ENDSP";
  }
  // The joist's build data: field 0 the system key, 4 the mark, 20 the quantity.
  static std::string build_data(const std::string& key, const std::string& mark, const std::string& quantity) {
    std::string r = key + " \"Webbed Joist\" RA2515 4000 " + mark;
    for (int f = 5; f <= 19; ++f) r += " x";
    return r + " " + quantity;
  }
  // A trace of the four corners 10, 11, 12, 13.
  static void trace4(const sds_point c10, const sds_point c11, const sds_point c12, const sds_point c13, records apps,
                     sds_name out = nullptr) {
    sds_resbuf* list = sds_buildlist(RTDXF0, "TRACE", 8, "0", 10, c10, 11, c11, 12, c12, 13, c13, 0);
    EXPECT_EQ(sds_entmake(list), RTNORM);
    sds_relrb(list);
    finish(apps, out);
  }
  // A bottom chord as the build draws it: 10 and 12 on its lower side y, 11 and 13 h above.
  static void bottom_chord(double x0, double x1, double y, double h, records apps, sds_name out = nullptr) {
    const sds_point a = {x0, y, 0}, c = {x0, y + h, 0}, b = {x1, y, 0}, d = {x1, y + h, 0};
    trace4(a, c, b, d, apps, out);
  }
  // A top chord: 10 and 12 on its upper side y, 11 and 13 h below.
  static void top_chord(double x0, double x1, double y, double h, records apps, sds_name out = nullptr) {
    const sds_point a = {x0, y, 0}, c = {x0, y - h, 0}, b = {x1, y, 0}, d = {x1, y - h, 0};
    trace4(a, c, b, d, apps, out);
  }
  // A member along the centre line from (x0, y0) to (x1, y1), `w` wide, corner 10 on its left.
  static void member(double x0, double y0, double x1, double y1, double w, records apps, sds_name out = nullptr) {
    const double len = std::hypot(x1 - x0, y1 - y0), nx = -(y1 - y0) / len * w / 2, ny = (x1 - x0) / len * w / 2;
    const sds_point c10 = {x0 + nx, y0 + ny, 0}, c11 = {x0 - nx, y0 - ny, 0}, c12 = {x1 + nx, y1 + ny, 0},
                    c13 = {x1 - nx, y1 - ny, 0};
    trace4(c10, c11, c12, c13, apps, out);
  }
  static void line(double x0, double y0, double x1, double y1, records apps, sds_name out = nullptr) {
    const sds_point a = {x0, y0, 0}, b = {x1, y1, 0};
    sds_resbuf* list = sds_buildlist(RTDXF0, "LINE", 8, "0", 10, a, 11, b, 0);
    EXPECT_EQ(sds_entmake(list), RTNORM);
    sds_relrb(list);
    finish(apps, out);
  }
  static void circle(double x, double y, records apps) {
    const sds_point c = {x, y, 0};
    sds_resbuf* list = sds_buildlist(RTDXF0, "CIRCLE", 8, "zf_part", 10, c, 40, 3.0, 0);
    EXPECT_EQ(sds_entmake(list), RTNORM);
    sds_relrb(list);
    finish(apps, nullptr);
  }
  // VIEW n over the window, with its placement records (application, text).
  static void view(int n, double x0, double y0, double x1, double y1, records placements = {}) {
    const std::string name = std::to_string(n);
    const sds_point centre = {(x0 + x1) / 2, (y0 + y1) / 2, 0};
    sds_resbuf* list = sds_buildlist(RTDXF0, "VIEW", 2, name.c_str(), 70, 0, 10, centre, 40, y1 - y0, 41, x1 - x0, 0);
    EXPECT_EQ(sds_entmake(list), RTNORM);
    sds_relrb(list);
    sds_name v;
    ASSERT_EQ(sds_tblobjname("VIEW", name.c_str(), v), RTNORM);
    for (const auto& [app, text] : placements) set_xdata_text(v, app, text);
  }
  static void layer_zero(records apps) {
    sds_name layer;
    ASSERT_EQ(sds_tblobjname("LAYER", "0", layer), RTNORM);
    for (const auto& [app, text] : apps) set_xdata_text(layer, app, text);
  }
  // View n over a small joist `mark` of the system `key`: bottom chord B1 over x x0..x0 + 1000 at
  // y 0..41, top chord T1 at y 259..300, and the web W1 centred on x0 + 500 from y -15 to 315
  // (41 wide); chords of section `chord` and webs of `web` (name and part number).
  static void small_joist(int n, double x0, const std::string& key, const std::string& mark,
                          const std::string& quantity, const std::string& chord, const std::string& chord_part,
                          const std::string& web, const std::string& web_part) {
    view(n, x0 - 100, -100, x0 + 1100, 400);
    const std::string bdata = build_data(key, mark, quantity);
    bottom_chord(x0, x0 + 1000, 0, 41,
                 {{"zf_bchord", section(chord, chord_part)}, {"zf_bdata", bdata}, {"zj_cnc_marker", "B1"}});
    top_chord(x0, x0 + 1000, 300, 41,
              {{"zf_tchord", section(chord, chord_part)}, {"zf_bdata", bdata}, {"zj_cnc_marker", "T1"}});
    member(x0 + 500, -15, x0 + 500, 315, 41,
           {{"zf_web", section(web, web_part)}, {"zf_bdata", bdata}, {"zj_cnc_marker", "W1"}});
  }
  static std::string bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // The lines joined with CR LF, each ended by one: the bytes a machine file is expected to hold.
  static std::string crlf(std::initializer_list<std::string> lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
  }
  // The rows as Python's csv module reads them: fields joined by "|", one row a line.
  static std::string csv_rows(const std::string& path) {
    return testing_support::CommandOutput(
        "/usr/bin/python3 -c \"import csv,sys\n"
        "for row in csv.reader(open(sys.argv[1], newline='')): print('|'.join(row))\" '" +
        path + "' 2>&1");
  }
  // The names of the files of the cnc folder, sorted.
  std::vector<std::string> cnc_files() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder_ + "cnc")) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
  }
  std::string said() { return h().transcript.text(); }
  std::string cnc(const std::string& name) const { return folder_ + "cnc/" + name; }
  std::string folder_;

 private:
  static void finish(records apps, sds_name out) {
    sds_name last;
    sds_entlast(last);
    for (const auto& [app, text] : apps) set_xdata_text(last, app, text);
    if (out) out[0] = last[0], out[1] = last[1];
  }
};

// A session whose converter starts go to a recording launcher.
using LauncherSession = recording_launcher_session<JoistSession>;
