// A process launcher for tests: records the programs it is asked to start and answers "cannot
// start" (`error`, an errno value) when told to, so that converter starts are checked, not made.
#pragma once

#include <vector>

#include "system/Process.h"

class RecordingLauncher : public sys::ProcessLauncher {
 public:
  explicit RecordingLauncher(int error_code = 0) : error(error_code) {}
  sys::ProcessResult Start(const sys::ProcessRequest& request) override {
    started.push_back(request);
    sys::ProcessResult r;
    r.Error = error;
    r.Pid = error ? 0 : 4242;
    return r;
  }
  std::vector<sys::ProcessRequest> started;
  int error;
};

// A test fixture over Session whose converter starts are recorded by `launcher_`, not made.
template <class Session>
class recording_launcher_session : public Session {
 protected:
  void SetUp() override {
    Session::SetUp();
    sys::SetLauncher(&launcher_);
  }
  void TearDown() override {
    sys::SetLauncher(nullptr);
    Session::TearDown();
  }
  RecordingLauncher launcher_;
};
