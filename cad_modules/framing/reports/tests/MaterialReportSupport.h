// In-process host sessions for the material reports' tests: a private temporary folder (TEMP) and
// machine output folder, members drawn as traces, lines and texts with their records, the bytes
// of a written file, and Python's csv module as the outside reader of the comma files.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>

#include "common/data_records.h"
#include "common/registry_key.h"
#include "common/tests/HelperTestSupport.h"
#include "host/HostPaths.h"
#include "testing/RunCommand.h"

using records = std::initializer_list<std::pair<const char*, std::string>>;

class ReportSession : public HostSession {
 protected:
  void SetUp() override {
    HostSession::SetUp();
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = ::testing::TempDir() + "/reports-" + test->test_suite_name() + "-" + test->name() + "-" +
              std::to_string(::getpid()) + "/";
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ + "temp");
    std::filesystem::create_directories(folder_ + "cnc");
    setenv("TEMP", (folder_ + "temp").c_str(), 1);
    write_setting("Zeltseries", "cnc path", folder_ + "cnc/");
  }
  void TearDown() override {
    unsetenv("TEMP");
    std::filesystem::remove_all(folder_);
    HostSession::TearDown();
  }
  static void with_records(const sds_name ent, records apps) {
    for (const auto& [app, text] : apps) set_xdata_text(ent, app, text);
  }
  // A member from (x0, y0) to (x1, y1), `width` wide, corners 1 and 3 on its left side.
  static void trace(double x0, double y0, double x1, double y1, double width, records apps, sds_name out = nullptr) {
    double len = std::hypot(x1 - x0, y1 - y0), nx = -(y1 - y0) / len * width / 2, ny = (x1 - x0) / len * width / 2;
    sds_point c1 = {x0 + nx, y0 + ny, 0}, c2 = {x0 - nx, y0 - ny, 0}, c3 = {x1 + nx, y1 + ny, 0},
              c4 = {x1 - nx, y1 - ny, 0};
    sds_resbuf* list = sds_buildlist(RTDXF0, "TRACE", 8, "0", 10, c1, 11, c2, 12, c3, 13, c4, 0);
    EXPECT_EQ(sds_entmake(list), RTNORM);
    sds_relrb(list);
    finish(apps, out);
  }
  static void line(double x0, double y0, double x1, double y1, records apps, sds_name out = nullptr) {
    sds_point a = {x0, y0, 0}, b = {x1, y1, 0};
    sds_resbuf* list = sds_buildlist(RTDXF0, "LINE", 8, "0", 10, a, 11, b, 0);
    EXPECT_EQ(sds_entmake(list), RTNORM);
    sds_relrb(list);
    finish(apps, out);
  }
  static void text(double x, double y, records apps, sds_name out = nullptr) {
    sds_point p = {x, y, 0};
    sds_resbuf* list = sds_buildlist(RTDXF0, "TEXT", 8, "0", 10, p, 40, 10.0, 1, "data", 0);
    EXPECT_EQ(sds_entmake(list), RTNORM);
    sds_relrb(list);
    finish(apps, out);
  }
  static std::string bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // The rows as Python's csv module reads them: fields joined by "|", one row a line.
  static std::string csv_rows(const std::string& path) {
    return testing_support::CommandOutput(
        "/usr/bin/python3 -c \"import csv,sys\n"
        "for row in csv.reader(open(sys.argv[1], newline='')): print('|'.join(row))\" '" +
        path + "' 2>&1");
  }
  std::string said() { return h().transcript.text(); }  // what the command line showed
  std::string temp(const std::string& name) const { return folder_ + "temp/" + name; }
  std::string cnc(const std::string& name) const { return folder_ + "cnc/" + name; }
  std::string folder_;

 private:
  static void finish(records apps, sds_name out) {
    sds_name last;
    sds_entlast(last);
    with_records(last, apps);
    if (out) out[0] = last[0], out[1] = last[1];
  }
};
