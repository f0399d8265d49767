// Tests only: an environment variable a test or fixture changes and gives back. Made, it keeps the
// variable's value (or that it was unset); gone, it puts that back. A fixture that points TMPDIR or
// XDG_CONFIG_HOME at a folder of its own holds one as a member, so that the tests after it in the
// same program see the value the runner gave them (the program's own TMPDIR), never an unset one
// that sends them to the shared /tmp.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace testing_support {

class ScopedEnvironmentVariable {
 public:
  explicit ScopedEnvironmentVariable(std::string name) : name_(std::move(name)) {
    if (const char* v = std::getenv(name_.c_str())) kept_ = v;
  }
  ScopedEnvironmentVariable(std::string name, const std::string& value) : ScopedEnvironmentVariable(std::move(name)) {
    Set(value);
  }
  ~ScopedEnvironmentVariable() {
    if (kept_)
      ::setenv(name_.c_str(), kept_->c_str(), 1);
    else
      ::unsetenv(name_.c_str());
  }
  ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
  ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

  void Set(const std::string& value) const { ::setenv(name_.c_str(), value.c_str(), 1); }
  void Unset() const { ::unsetenv(name_.c_str()); }

 private:
  std::string name_;
  std::optional<std::string> kept_;
};

}  // namespace testing_support
