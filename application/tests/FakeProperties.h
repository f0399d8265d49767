// A property dialog for tests: its fields as a map of values (with their captions), its buttons
// kept to be pressed, and a count of the times it was asked to show its fields again.
#pragma once

#include "Plotwell/Object2D.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

class TFields : public IObjectProperties {
 public:
  std::map<std::string, std::string, std::less<>> Values;
  std::map<std::string, std::string, std::less<>> Captions;
  std::map<std::string, std::function<void()>, std::less<>> Buttons;
  int Invalidated = 0;
  void AddButton(std::string_view Caption, std::function<void()> OnClick) override {
    Buttons[std::string(Caption)] = std::move(OnClick);
  }
  void AddField(std::string_view Key, std::string_view Caption, bool, std::string_view Value) override {
    Values[std::string(Key)] = Value;
    Captions[std::string(Key)] = Caption;
  }
  void AddLabel(std::string_view, std::string_view, std::string_view) override {}
  std::string GetFieldValue(std::string_view Key) override {
    auto it = Values.find(Key);
    return it == Values.end() ? std::string() : it->second;
  }
  std::string GetLabelValue(std::string_view) override { return {}; }
  void InvalidateFields() override { ++Invalidated; }
  void SetFieldValue(std::string_view Key, std::string_view Value) override { Values[std::string(Key)] = Value; }
  void SetLabelValue(std::string_view, std::string_view) override {}
  void SetOnPropertyChanged(std::function<void(IObjectProperties&, std::string_view)>) override {}
};
