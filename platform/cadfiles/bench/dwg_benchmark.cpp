// DWG open benchmark: times cadhost opening a DWG drawing (the converter run by Node, then the
// DXF it wrote read by the host) against cadhost opening the DXF of the same drawing, in the same
// run, and prints the medians as a row of scripts/bench (row<TAB>work<TAB>ours s<TAB>peer s<TAB>
// note). The DXF is the one cadhost saves of the DWG first.
//
// Usage: dwg_benchmark [--dwg PATH] [--runs R] [--cadhost PATH]
// Defaults: example_2010.dwg of the shared test drawings, 7 runs, the cadhost built with this
// program. Exit status 0 when every run succeeded, 1 when one failed, 2 for a bad command line.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "system/Folders.h"
#include "system/OptionNumber.h"
#include "system/Process.h"

namespace {

struct Options {
  std::string dwg = MV_DWG_DATA_DIR "/example_2010.dwg";
  std::string cadhost = CADHOST_PATH;
  int runs = 7;
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    if (!v) return false;
    if (a == "--dwg")
      o.dwg = v;
    else if (a == "--runs")
      o.runs = static_cast<int>(sys::WholeOption("--runs", v, 1, 1000000));
    else if (a == "--cadhost")
      o.cadhost = v;
    else
      return false;
    ++i;
  }
  return o.runs > 0;
}

// Seconds cadhost takes to open the drawing and end (an empty script); negative when it failed.
double open_time(const Options& o, const std::string& drawing, const std::string& script, const std::string& log) {
  const auto start = std::chrono::steady_clock::now();
  const sys::ProcessResult r =
      sys::RunProcess({o.cadhost, {drawing, "--script", script, "--quiet"}, "", true}, {log, log, 120000, {}});
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return r.Error == 0 && r.ExitCode == 0 ? s : -1;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::fprintf(stderr, "usage: dwg_benchmark [--dwg PATH] [--runs R] [--cadhost PATH]\n");
    return 2;
  }
  if (!std::filesystem::exists(o.dwg)) {
    std::printf("DWG open: skipped, no drawing at %s\n", o.dwg.c_str());
    return 0;
  }
  const std::string folder = sys::CreateUniqueFolder(sys::TempDir() + "dwg-bench-");
  if (folder.empty()) return 1;
  const std::string script = folder + "/none.scr", dxf = folder + "/same.dxf", log = folder + "/log";
  std::ofstream(script) << "";
  const sys::ProcessResult saved = sys::RunProcess(
      {o.cadhost, {o.dwg, "--script", script, "--save", dxf, "--quiet"}, "", true}, {log, log, 120000, {}});
  int status = saved.ExitCode == 0 ? 0 : 1;
  std::vector<double> dwg, same;
  for (int i = 0; status == 0 && i < o.runs; ++i) {
    const double a = open_time(o, o.dwg, script, log), b = open_time(o, dxf, script, log);
    if (a < 0 || b < 0) status = 1;
    dwg.push_back(a);
    same.push_back(b);
  }
  if (status == 0) {
    const std::string name = std::filesystem::path(o.dwg).filename().string();
    std::printf("row\tDWG open in cadhost, %s (peer: its DXF)\t%.6f\t%.6f\t%d runs, Node and the converter included\n",
                name.c_str(), median(dwg), median(same), o.runs);
  } else {
    std::fprintf(stderr, "dwg_benchmark: cadhost failed on %s (see %s)\n", o.dwg.c_str(), log.c_str());
  }
  if (status == 0) std::filesystem::remove_all(folder);
  return status;
}
