// Detailed truss sheets drawn through the host in-process for the output writers' tests: numbered
// views, label texts, members as traces or lines with their applications, box screws; a private
// machine output folder; the bytes and CR LF lines of a written file.
#pragma once

#include <gtest/gtest.h>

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

using apps = std::vector<std::pair<const char*, std::string>>;

class TrussOutputSession : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = ::testing::TempDir() + "/truss-output-" + test->test_suite_name() + "-" + test->name() + "-" +
              std::to_string(::getpid()) + "/";
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ + "cnc");
    std::filesystem::create_directories(folder_ + "library");
    write_setting("Zeltseries", "cnc path", folder_ + "cnc/");
    write_setting("Zeltseries", "library path", folder_ + "library/");
    h().drawing().path = folder_ + "job12.dwg";
  }
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    HostSession::TearDown();
  }
  // View n over the window.
  static void view(int n, double x0, double y0, double x1, double y1) {
    const std::string name = std::to_string(n);
    sds_point centre = {(x0 + x1) / 2, (y0 + y1) / 2, 0};
    sds_resbuf* list = sds_buildlist(RTDXF0, "VIEW", 2, name.c_str(), 70, 0, 10, centre, 40, y1 - y0, 41, x1 - x0, 0);
    EXPECT_EQ(sds_entmake(list), RTNORM);
    sds_relrb(list);
  }
  // A truss record: field 7 the label, field 27 the quantity (left out when empty).
  static std::string truss_record(const std::string& label, const std::string& quantity) {
    std::string r = "STD 0 0 0 0 0 0 " + label;
    for (int i = 8; i < 27; ++i) r += " x";
    if (!quantity.empty()) r += " " + quantity;
    return r;
  }
  static void label_text(double x, double y, const std::string& record) { text(x, y, {{"zt_data", record}}); }
  // A member from (x0, y0) to (x1, y1), `width` wide, c1 and c3 on its left side.
  static void trace(double x0, double y0, double x1, double y1, double width, const apps& data,
                    sds_name out = nullptr) {
    double len = std::hypot(x1 - x0, y1 - y0), nx = -(y1 - y0) / len * width / 2, ny = (x1 - x0) / len * width / 2;
    sds_point c1 = {x0 + nx, y0 + ny, 0}, c2 = {x0 - nx, y0 - ny, 0}, c3 = {x1 + nx, y1 + ny, 0},
              c4 = {x1 - nx, y1 - ny, 0};
    sds_resbuf* list = sds_buildlist(RTDXF0, "TRACE", 8, "0", 10, c1, 11, c2, 12, c3, 13, c4, 0);
    EXPECT_EQ(sds_entmake(list), RTNORM);
    sds_relrb(list);
    finish(data, out);
  }
  static void line(double x0, double y0, double x1, double y1, const apps& data, sds_name out = nullptr) {
    sds_point a = {x0, y0, 0}, b = {x1, y1, 0};
    sds_resbuf* list = sds_buildlist(RTDXF0, "LINE", 8, "0", 10, a, 11, b, 0);
    EXPECT_EQ(sds_entmake(list), RTNORM);
    sds_relrb(list);
    finish(data, out);
  }
  static void text(double x, double y, const apps& data) {
    sds_point p = {x, y, 0};
    sds_resbuf* list = sds_buildlist(RTDXF0, "TEXT", 8, "0", 10, p, 40, 10.0, 1, "T", 0);
    EXPECT_EQ(sds_entmake(list), RTNORM);
    sds_relrb(list);
    finish(data, nullptr);
  }
  static void circle(double x, double y, double r, const apps& data) {
    sds_point p = {x, y, 0};
    sds_resbuf* list = sds_buildlist(RTDXF0, "CIRCLE", 8, "0", 10, p, 40, r, 0);
    EXPECT_EQ(sds_entmake(list), RTNORM);
    sds_relrb(list);
    finish(data, nullptr);
  }
  static std::vector<double> corners(const sds_name e) {
    std::vector<double> out;
    sds_resbuf* list = sds_entget(e);
    for (int code : {10, 11, 12, 13})
      for (sds_resbuf* rb = list; rb; rb = rb->rbnext)
        if (rb->restype == code) out.insert(out.end(), {rb->resval.rpoint[0], rb->resval.rpoint[1]});
    sds_relrb(list);
    return out;
  }
  static std::string bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // The lines of a file whose every line ends in CR LF (an unended tail or a bare LF fails).
  static std::vector<std::string> crlf_lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', start)) {
      EXPECT_TRUE(i > start && text[i - 1] == '\r') << "line " << out.size() + 1 << " does not end in CR LF";
      out.push_back(text.substr(start, i > start ? i - start - 1 : 0));
      start = i + 1;
    }
    EXPECT_EQ(start, text.size()) << "unended last line";
    return out;
  }
  // The rows as Python's csv module reads them: fields joined by "|", one row a line.
  static std::string csv_rows(const std::string& path) {
    return testing_support::CommandOutput(
        "/usr/bin/python3 -c \"import csv,sys\n"
        "for row in csv.reader(open(sys.argv[1], newline='')): print('|'.join(row))\" '" +
        path + "' 2>&1");
  }
  std::string said() { return h().transcript.text(); }
  std::string cnc(const std::string& name) const { return folder_ + "cnc/" + name; }
  std::string folder_;

 private:
  static void finish(const apps& data, sds_name out) {
    sds_name last;
    sds_entlast(last);
    for (const auto& [app, t] : data) set_xdata_text(last, app, t);
    if (out) out[0] = last[0], out[1] = last[1];
  }
};

// A session whose converter starts are recorded, not made.
using ConverterSession = recording_launcher_session<TrussOutputSession>;
