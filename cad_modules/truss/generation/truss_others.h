// The two simple shapes without a generator of their own: code 7, a single straight member, and
// code 5, a straight member with an optional post at its end.
#pragma once

#include "truss/model/truss_globals.h"

class truss_others {
 public:
  void generate(truss_globals& t);

 private:
  void single_member(truss_globals& t);
  void member_with_post(truss_globals& t);
};
