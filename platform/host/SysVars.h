// System variables. Names ignore letter case. Variables saved in the drawing live in the current
// drawing's header ($LUNITS ...); the others belong to the session; a few are computed (CDATE,
// DWGNAME, VIEWCTR ...). Values are groups whose code is the SDS result type (RTSHORT, RTREAL,
// RTSTR, RTPOINT or RT3DPOINT).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Group.h"

namespace host {

class Host;

class SysVars {
 public:
  explicit SysVars(Host& h);
  std::optional<Group> get(std::string_view name) const;
  // RTNORM, or RTERROR with a message for an unknown or read-only variable, a value of the
  // wrong type or out of range.
  int set(std::string_view name, const Group& value, std::string* error = nullptr);
  // Shorthands for the host's own use.
  int integer(std::string_view name, int fallback = 0) const;
  double real(std::string_view name, double fallback = 0) const;
  std::string text(std::string_view name) const;
  Point3 point(std::string_view name) const;
  bool exists(std::string_view name) const;
  // A value given as text (cadhost --setvar NAME=VALUE): a number, an integer, a text or "x,y[,z]".
  // Read-only variables keep it for the session, so that scripts can test the branches that
  // read them (_VENDORNAME, SCREENSIZE, ...); the others are set as by setvar.
  int set_from_text(std::string_view name, std::string_view text, std::string* error = nullptr);

 private:
  Host& h_;
  std::map<std::string, Group> session_;
  std::map<std::string, Group> fixed_;  // read-only variables given a value for the session
};

}  // namespace host
