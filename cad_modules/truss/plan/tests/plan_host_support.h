// What the plan commands' end-to-end tests share: the data scripts of tests/data and one cadhost
// run of the module in a test's folder (also its --root).
#pragma once

#include <string>
#include <vector>

#include "common/tests/cadhost_runner.h"
#include "testing/RunCommand.h"

// The output of a script of tests/data, its errors included.
inline std::string plan_python(const std::string& script, const std::string& args) {
  return testing_support::CommandOutput("/usr/bin/python3 " MV_TEST_DATA_DIR "/" + script + " " + args + " 2>&1");
}

// A plan drawing "<folder>/<name>-in.dxf" made by the script for the kind of plan.
inline std::string make_plan_drawing(const std::string& script, const std::string& folder, const std::string& name,
                                     const std::string& kind) {
  const std::string path = folder + "/" + name + "-in.dxf";
  plan_python(script, "'" + path + "' " + kind);
  return path;
}

inline cadhost_run run_truss_module(const std::string& folder, const std::string& name, const std::string& script,
                                    const std::string& drawing, std::vector<std::string> options = {}) {
  cadhost_request r;
  r.folder = folder;
  r.name = name;
  r.script = script;
  r.modules = {MODULE_PATH};
  r.drawing = drawing;
  r.options = std::move(options);
  return run_cadhost(r);
}
