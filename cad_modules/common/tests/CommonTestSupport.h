// A fresh host session with a private registry store for each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "host/Host.h"
#include "host/Input.h"
#include "system/Registry.h"

class HostSession : public ::testing::Test {
 protected:
  void SetUp() override {
    registry_ = ::testing::TempDir() + "/common-registry-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
    std::remove(registry_.c_str());
    sys::Registry::Instance().SetFile(registry_);
    host::Host::reset();
  }
  void TearDown() override {
    host::Host::reset();
    sys::Registry::Instance().SetFile("");
    std::remove(registry_.c_str());
  }
  host::Host& h() { return host::Host::instance(); }
  void script(const std::string& text) { h().input().set_source(host::ScriptInput::from_text(text)); }
  std::string log() const {
    std::string s;
    for (const std::string& l : host::Host::instance().command_log) s += l + "\n";
    return s;
  }
  std::string registry_;
};
