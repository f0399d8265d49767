// Runs cadhost as the modules' end-to-end tests do.
#include "cadhost_runner.h"

#include <fstream>
#include <sstream>

#include "system/Process.h"

std::string read_file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

cadhost_run run_cadhost(const cadhost_request& r) {
  const std::string base = r.folder + "/" + r.name;
  const std::string script = base + ".scr", log = base + ".log", transcript = base + ".txt";
  std::ofstream(script, std::ios::binary) << r.script;
  std::vector<std::string> args;
  for (const std::string& module : r.modules) args.insert(args.end(), {"--load", module});
  args.insert(args.end(),
              {"--script", script, "--log", log, "--transcript", transcript, "--quiet", "--root", r.folder});
  cadhost_run run;
  if (r.save) {
    run.saved = base + ".dxf";
    args.insert(args.end(), {"--save", run.saved});
  }
  args.insert(args.end(), r.options.begin(), r.options.end());
  if (!r.drawing.empty()) args.push_back(r.drawing);
  std::string program = CADHOST_PATH;
  if (!r.environment.empty()) {
    args.insert(args.begin(), program);
    args.insert(args.begin(), r.environment.begin(), r.environment.end());
    program = "/usr/bin/env";
  }
  const sys::ProcessRequest request{program, args, "", true};
  sys::ProcessResult p =
      r.time_limit_ms > 0 ? sys::RunProcess(request, {"", "", r.time_limit_ms, {}}) : sys::StartProcess(request);
  run.exit_code = p.Error ? -1 : p.ExitCode;
  run.timed_out = p.TimedOut;
  run.log = read_file_text(log);
  run.transcript = read_file_text(transcript);
  return run;
}
