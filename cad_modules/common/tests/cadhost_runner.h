// The one way the modules' end-to-end tests run cadhost: a module (and any stand-ins) loaded, a
// script of answers, an optional drawing opened first, the log, transcript and saved drawing in
// a folder of the test's own.
#pragma once

#include <string>
#include <vector>

struct cadhost_request {
  std::string folder;                     // the script, log, transcript and saved drawing go here; --root
  std::string name;                       // base name of those files
  std::string script;                     // the answers, one per line
  std::vector<std::string> modules = {};  // loaded in this order
  std::string drawing = {};               // opened first when not empty
  bool save = true;                       // the drawing is saved as <folder>/<name>.dxf at the end
  std::vector<std::string> options = {};  // further cadhost options
  int time_limit_ms = 0;                  // cadhost is killed when it runs longer (0: no limit)
  // Variables set for this cadhost only ("XDG_CONFIG_HOME=..."), so that runs side by side keep
  // their settings apart.
  std::vector<std::string> environment = {};
};

struct cadhost_run {
  int exit_code = -1;  // -1 when cadhost could not be started
  std::string log, transcript;
  std::string saved;       // the saved drawing's path (empty when not saved)
  bool timed_out = false;  // killed at the request's time limit
};

cadhost_run run_cadhost(const cadhost_request& request);
// The file's bytes; empty when it cannot be read.
std::string read_file_text(const std::string& path);
