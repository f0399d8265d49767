#include "testing/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

std::optional<std::string> Value(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::optional<std::string>(v) : std::nullopt;
}

// Whatever a test does with the variable (sets it, clears it, sets it twice), the value it had
// before, or its being unset, is there again afterwards: an empty value stays a set one.
TEST(ScopedEnvironmentVariable, GivesBackWhatTheVariableWas) {
  const char* const name = "MV_SCOPED_ENVIRONMENT_TEST";
  for (const std::optional<std::string>& before :
       {std::optional<std::string>(), std::optional<std::string>("/run/a"), std::optional<std::string>("")}) {
    before ? ::setenv(name, before->c_str(), 1) : ::unsetenv(name);
    {
      const testing_support::ScopedEnvironmentVariable v(name, "/tmp/own");
      EXPECT_EQ(Value(name), "/tmp/own");
      v.Unset();
      EXPECT_EQ(Value(name), std::nullopt);
      v.Set("/tmp/other");
      EXPECT_EQ(Value(name), "/tmp/other");
    }
    EXPECT_EQ(Value(name), before);
  }
  ::unsetenv(name);
}

}  // namespace
