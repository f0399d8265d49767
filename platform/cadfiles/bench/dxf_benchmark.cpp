// Open-and-save benchmark: makes drawings of lines, polylines, texts, circles and lines with
// extended data (a fifth each), then times cadhost opening and saving each file against ezdxf
// reading and writing the same file, in the same run, and prints medians, peak memory and the
// ratio. On a shared machine the wall times follow its load, which is printed with them, as are
// the processor times (user and system) that do not.
//
// Usage: cadfiles_bench [--entities N]... [--runs R] [--ezdxf-runs R] [--folder DIR]
//                       [--cadhost PATH] [--python PATH] [--no-ezdxf] [--keep]
// Defaults: --entities 100000 --entities 1000000 --runs 3 --ezdxf-runs 3, the system's
// temporary folder, the cadhost built with this program and /usr/bin/python3.
// Exit status 0 when every run succeeded, 1 when one failed, 2 for a bad command line.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/Database.h"
#include "host/DrawingIo.h"
#include "system/OptionNumber.h"

extern char** environ;

namespace {

struct Options {
  std::vector<long> entities;
  int runs = 3, ezdxf_runs = 3;
  std::string folder = std::filesystem::temp_directory_path().string();
  std::string cadhost = CADHOST_PATH;
  std::string python = "/usr/bin/python3";
  bool ezdxf = true, keep = false;
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (a == "--entities" && (v = value()))
      o.entities.push_back(sys::WholeOption("--entities", v, 1, 100000000));
    else if (a == "--runs" && (v = value()))
      o.runs = static_cast<int>(sys::WholeOption("--runs", v, 1, 1000000));
    else if (a == "--ezdxf-runs" && (v = value()))
      o.ezdxf_runs = static_cast<int>(sys::WholeOption("--ezdxf-runs", v, 1, 1000000));
    else if (a == "--folder" && (v = value()))
      o.folder = v;
    else if (a == "--cadhost" && (v = value()))
      o.cadhost = v;
    else if (a == "--python" && (v = value()))
      o.python = v;
    else if (a == "--no-ezdxf")
      o.ezdxf = false;
    else if (a == "--keep")
      o.keep = true;
    else
      return false;
  }
  if (o.entities.empty()) o.entities = {100000, 1000000};
  for (long n : o.entities)
    if (n <= 0) return false;
  return o.runs > 0 && o.ezdxf_runs > 0;
}

// The drawing: five kinds of entity in turn, on a grid.
void make_drawing(long count, const std::string& path) {
  auto d = host::new_drawing(1);
  d->ensure_layer("lines");
  d->ensure_layer("texts");
  d->ensure_appid("BENCH_DATA");
  for (long i = 0; i < count; ++i) {
    double x = static_cast<double>(i % 1000) * 1200.0, y = static_cast<double>(i / 1000) * 500.0;
    host::DbObject o;
    switch (i % 5) {
      case 0:
      case 4:
        o.type = "LINE";
        o.groups = {host::Group::str(8, "lines"), host::Group::point(10, {x, y, 0}),
                    host::Group::point(11, {x + 1000.5, y + 0.25, 0})};
        if (i % 5 == 4)
          o.xdata.push_back(
              {"BENCH_DATA",
               {host::Group::str(1000, "GWN " + std::to_string(i) + " 2400 90 ext wall"),
                host::Group::real(1040, 2400.5), host::Group::integer(1070, 7), host::Group::point(1010, {x, y, 0})}});
        break;
      case 1:
        o.type = "LWPOLYLINE";
        o.groups = {host::Group::str(8, "0"),
                    host::Group::integer(90, 4),
                    host::Group::integer(70, 1),
                    host::Group::point(10, {x, y, 0}, 2),
                    host::Group::point(10, {x + 900, y, 0}, 2),
                    host::Group::point(10, {x + 900, y + 90, 0}, 2),
                    host::Group::point(10, {x, y + 90, 0}, 2)};
        break;
      case 2:
        o.type = "TEXT";
        o.groups = {host::Group::str(8, "texts"), host::Group::point(10, {x, y, 0}), host::Group::real(40, 100.0),
                    host::Group::str(1, "P" + std::to_string(i))};
        break;
      default:
        o.type = "CIRCLE";
        o.groups = {host::Group::str(8, "0"), host::Group::point(10, {x + 500, y + 200, 0}),
                    host::Group::real(40, 75.25)};
    }
    d->place_entity(d->add_object(std::move(o)));
  }
  host::save_drawing(*d, path);
}

struct Run {
  double seconds = 0;
  double cpu = 0;  // user and system seconds
  long peak_kb = 0;
  bool ok = false;
};

// Runs a program to its end: wall time and the child's peak resident memory.
Run run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  Run r;
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int err = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (err != 0) return r;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) < 0) return r;
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.peak_kb = usage.ru_maxrss;
  auto secs = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  r.cpu = secs(usage.ru_utime) + secs(usage.ru_stime);
  r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return r;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

struct Summary {
  double median = 0;
  double cpu = 0;  // median
  long peak_kb = 0;
  bool ok = true;
};

Summary measure(const std::vector<std::string>& args, int runs) {
  std::vector<double> times, cpu;
  Summary s;
  for (int i = 0; i < runs; ++i) {
    Run r = run(args);
    s.ok = s.ok && r.ok;
    times.push_back(r.seconds);
    cpu.push_back(r.cpu);
    s.peak_kb = std::max(s.peak_kb, r.peak_kb);
  }
  s.median = median(times);
  s.cpu = median(cpu);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: cadfiles_bench [--entities N]... [--runs R] [--ezdxf-runs R] [--folder DIR]\n"
                 "                      [--cadhost PATH] [--python PATH] [--no-ezdxf] [--keep]\n");
    return 2;
  }
  const std::string script = o.folder + "/cadfiles-bench-empty.scr";
  std::FILE* f = std::fopen(script.c_str(), "w");
  if (!f) {
    std::fprintf(stderr, "cannot write in %s\n", o.folder.c_str());
    return 1;
  }
  std::fclose(f);
  bool ok = true;
  std::printf("%10s %9s %16s %12s %16s %12s %8s\n", "entities", "file MB", "cadhost median s", "cadhost MB",
              "ezdxf median s", "ezdxf MB", "ratio");
  for (long n : o.entities) {
    const std::string in = o.folder + "/cadfiles-bench-" + std::to_string(n) + ".dxf";
    const std::string out_host = o.folder + "/cadfiles-bench-" + std::to_string(n) + "-cadhost.dxf";
    const std::string out_ezdxf = o.folder + "/cadfiles-bench-" + std::to_string(n) + "-ezdxf.dxf";
    make_drawing(n, in);
    double mb = static_cast<double>(std::filesystem::file_size(in)) / 1e6;
    Summary host = measure({o.cadhost, in, "--script", script, "--save", out_host, "--quiet"}, o.runs);
    Summary py;
    if (o.ezdxf)
      py =
          measure({o.python, "-c", "import sys, ezdxf; ezdxf.readfile(sys.argv[1]).saveas(sys.argv[2])", in, out_ezdxf},
                  o.ezdxf_runs);
    ok = ok && host.ok && py.ok;
    if (o.ezdxf)
      std::printf("%10ld %9.1f %16.3f %12.0f %16.3f %12.0f %8.1f\n", n, mb, host.median, host.peak_kb / 1024.0,
                  py.median, py.peak_kb / 1024.0, py.median / host.median);
    else
      std::printf("%10ld %9.1f %16.3f %12.0f %16s %12s %8s\n", n, mb, host.median, host.peak_kb / 1024.0, "-", "-",
                  "-");
    std::printf("%10s peak memory of cadhost: %.2f times the file size%s\n", "", host.peak_kb / 1024.0 * 1.048576 / mb,
                host.ok && py.ok ? "" : "  (a run FAILED)");
    double load[3] = {0, 0, 0};
    if (getloadavg(load, 3) < 0) load[0] = load[1] = load[2] = -1;
    std::printf("%10s processor seconds (median): cadhost %.3f, ezdxf %s; load average %.2f %.2f %.2f\n", "", host.cpu,
                o.ezdxf ? std::to_string(py.cpu).c_str() : "-", load[0], load[1], load[2]);
    // The same figures as one row of scripts/bench's table.
    std::printf("row\tDXF open+save, %ld entities (ezdxf)\t%.4f\t%s\tcadhost peak %.2f x the file, load %.1f\n", n,
                host.median, o.ezdxf ? std::to_string(py.median).c_str() : "-", host.peak_kb / 1024.0 * 1.048576 / mb,
                load[0]);
    std::fflush(stdout);
    if (!o.keep)
      for (const std::string& p : {in, out_host, out_ezdxf}) std::filesystem::remove(p);
  }
  std::filesystem::remove(script);
  return ok ? 0 : 1;
}
