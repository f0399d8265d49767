#include "host_sysvars.h"

#include "common/text/number_text.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Reads a variable; texts the host handed out are released here.
int read_var(const std::string& name, sds_resbuf& rb, std::string* text = nullptr) {
  std::memset(&rb, 0, sizeof rb);
  rb.restype = RTNONE;
  int r = sds_getvar(name.c_str(), &rb);
  if (r == RTNORM && rb.restype == RTSTR) {
    if (text && rb.resval.rstring) *text = rb.resval.rstring;
    std::free(rb.resval.rstring);
    rb.resval.rstring = nullptr;
  }
  return r;
}

// Puts a number into a buffer of the variable's own type (a real into a short variable is
// rounded, a whole number into a real variable converted), so that what the host receives is
// always the number given. A variable of another type is not set.
bool put_number(sds_resbuf& rb, double value) {
  switch (rb.restype) {
    case RTREAL:
    case RTANG:
    case RTORINT: rb.resval.rreal = value; return true;
    case RTSHORT: rb.resval.rint = static_cast<short>(std::lround(value)); return true;
    case RTLONG: rb.resval.rlong = std::lround(value); return true;
    default: return false;
  }
}

}  // namespace

void get_sysvar_real(const std::string& name, double& out) {
  sds_resbuf rb;
  if (read_var(name, rb) == RTNORM && rb.restype == RTREAL) out = rb.resval.rreal;
}

void get_sysvar_point(const std::string& name, sds_point out) {
  sds_resbuf rb;
  if (read_var(name, rb) == RTNORM && (rb.restype == RTPOINT || rb.restype == RT3DPOINT)) {
    out[0] = rb.resval.rpoint[0];
    out[1] = rb.resval.rpoint[1];
    out[2] = rb.restype == RT3DPOINT ? rb.resval.rpoint[2] : 0.0;
  }
}

int get_sysvar_integer(const std::string& name, int& out) {
  sds_resbuf rb;
  if (read_var(name, rb) == RTNORM && rb.restype == RTSHORT) {
    out = rb.resval.rint;
    return RTNORM;
  }
  return 0;
}

int get_sysvar_string(const std::string& name, std::string& out) {
  sds_resbuf rb;
  std::string text;
  if (read_var(name, rb, &text) == RTNORM && rb.restype == RTSTR) out = text;
  return RTNORM;
}

int set_sysvar_real(const std::string& name, double value) {
  sds_resbuf rb;
  if (read_var(name, rb) == RTNORM && put_number(rb, value)) sds_setvar(name.c_str(), &rb);
  return RTNORM;
}

int set_sysvar_integer(const std::string& name, int value) {
  sds_resbuf rb;
  if (read_var(name, rb) == RTNORM && put_number(rb, value)) sds_setvar(name.c_str(), &rb);
  return RTNORM;
}

int set_sysvar_long(const std::string& name, long value) {
  sds_resbuf rb;
  if (read_var(name, rb) != RTNORM) return RTNORM;
  if (rb.restype == RTSTR) return set_sysvar_long(name, std::to_string(value));
  if (put_number(rb, static_cast<double>(value))) sds_setvar(name.c_str(), &rb);
  return RTNORM;
}

int set_sysvar_long(const std::string& name, const std::string& value) {
  sds_resbuf rb;
  if (read_var(name, rb) != RTNORM) return RTNORM;
  if (rb.restype == RTSTR) {
    std::string text = value;
    rb.resval.rstring = text.data();
    sds_setvar(name.c_str(), &rb);
    return RTNORM;
  }
  // A numeric variable takes the text only when it is a number as a whole ("7"); "7x" or "many"
  // leave it as it was, never set to its leading digits.
  double number = 0;
  if (read_number_text(value, number) == number_reading::number && put_number(rb, number))
    sds_setvar(name.c_str(), &rb);
  return RTNORM;
}

void set_osmode(int value) { set_sysvar_integer("OSMODE", value); }
