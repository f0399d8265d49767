#include "owned_selection.h"

#include <memory>

#include "common/data_records.h"

int owned_selection::select(const char* mode, const std::string& types, const std::string& apps, const void* p1,
                            const void* p2) {
  release();
  sds_resbuf* filter = nullptr;
  if (!types.empty() && !apps.empty())
    filter = sds_buildlist(RTDXF0, types.c_str(), -3, 1001, apps.c_str(), 0);
  else if (!types.empty())
    filter = sds_buildlist(RTDXF0, types.c_str(), 0);
  else if (!apps.empty())
    filter = sds_buildlist(-3, 1001, apps.c_str(), 0);
  resbuf_owner owner(filter, sds_relrb);
  return select_with(mode, filter, p1, p2);
}

int owned_selection::select_with(const char* mode, const sds_resbuf* filter, const void* p1, const void* p2) {
  release();
  int rc = sds_ssget(mode, p1, p2, filter, ss_);
  held_ = rc == RTNORM;
  if (!held_) ss_[0] = ss_[1] = 0;
  return rc;
}

long owned_selection::count() const {
  long n = 0;
  if (!held_ || sds_sslength(ss_, &n) != RTNORM) return 0;
  return n;
}

void owned_selection::add(const sds_name ent) {
  if (held_) {
    sds_ssadd(ent, ss_, ss_);
  } else {
    held_ = sds_ssadd(ent, nullptr, ss_) == RTNORM;
  }
}

void owned_selection::release() {
  if (held_) sds_ssfree(ss_);
  held_ = false;
  ss_[0] = ss_[1] = 0;
}

bool same_entity(const sds_name a, const sds_name b) { return a[0] == b[0] && a[1] == b[1]; }
