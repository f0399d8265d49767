#include <gtest/gtest.h>

#include "CommonTestSupport.h"
#include "common/host_sysvars.h"
#include "host/SysVars.h"

using Sysvars = HostSession;

TEST_F(Sysvars, GettersTouchTheOutputOnlyForTheirType) {
  int i = -1;
  EXPECT_EQ(get_sysvar_integer("dimtxt", i), 0);  // a real
  EXPECT_EQ(i, -1);
  EXPECT_EQ(get_sysvar_integer("nosuchvar", i), 0);
  EXPECT_EQ(get_sysvar_integer("LUNITS", i), RTNORM);
  EXPECT_EQ(i, 2);
  double r = -1;
  get_sysvar_real("osmode", r);
  EXPECT_EQ(r, -1);
  get_sysvar_real("DimTxt", r);
  EXPECT_EQ(r, 2.5);
  sds_point p = {9, 9, 9};
  get_sysvar_point("LIMMAX", p);  // a 2D point
  EXPECT_EQ(p[0], 420);
  EXPECT_EQ(p[2], 0);
  h().sysvars().set("LASTPOINT", host::Group::point(RT3DPOINT, {1, 2, 3}));
  get_sysvar_point("lastpoint", p);
  EXPECT_EQ(p[2], 3);
  std::string s = "keep";
  EXPECT_EQ(get_sysvar_string("osmode", s), RTNORM);
  EXPECT_EQ(s, "keep");
  get_sysvar_string("clayer", s);
  EXPECT_EQ(s, "0");
}

TEST_F(Sysvars, SettersKeepTheVariablesType) {
  EXPECT_EQ(set_sysvar_integer("osmode", 33), RTNORM);
  set_osmode(0);  // every snap off
  EXPECT_EQ(h().sysvars().integer("OSMODE", -1), 0);
  EXPECT_EQ(set_sysvar_real("dimtxt", 100), RTNORM);
  EXPECT_EQ(h().sysvars().real("DIMTXT"), 100);
  // A real into a short variable arrives rounded, a whole number into a real one converted.
  set_sysvar_real("LUPREC", 3.6);
  EXPECT_EQ(h().sysvars().integer("LUPREC"), 4);
  set_sysvar_integer("LTSCALE", 10);
  EXPECT_EQ(h().sysvars().real("LTSCALE"), 10);
  // Refused or unknown: still 5100, nothing changed.
  EXPECT_EQ(set_sysvar_integer("lunits", 9), RTNORM);
  EXPECT_EQ(h().sysvars().integer("LUNITS"), 2);
  EXPECT_EQ(set_sysvar_integer("clayer", 1), RTNORM);
  EXPECT_EQ(h().sysvars().text("CLAYER"), "0");
  EXPECT_EQ(set_sysvar_real("nosuchvar", 1), RTNORM);
}

TEST_F(Sysvars, LongSetterWritesTextVariablesAsText) {
  EXPECT_EQ(set_sysvar_long("users1", 42), RTNORM);
  EXPECT_EQ(h().sysvars().text("USERS1"), "42");
  EXPECT_EQ(set_sysvar_long("USERS1", "zt_2010"), RTNORM);
  EXPECT_EQ(h().sysvars().text("USERS1"), "zt_2010");
  EXPECT_EQ(set_sysvar_long("osmode", 512), RTNORM);
  EXPECT_EQ(h().sysvars().integer("OSMODE"), 512);
  EXPECT_EQ(set_sysvar_long("osmode", "7"), RTNORM);
  EXPECT_EQ(h().sysvars().integer("OSMODE"), 7);
  for (const char* damaged : {"many", "9x", "1,5", "nan"}) {  // not a number: unchanged, never 9 or 1
    EXPECT_EQ(set_sysvar_long("osmode", damaged), RTNORM);
    EXPECT_EQ(h().sysvars().integer("OSMODE"), 7) << damaged;
  }
  EXPECT_EQ(set_sysvar_long("nosuchvar", 1), RTNORM);
}
