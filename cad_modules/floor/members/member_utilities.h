// Small commands on the drawing's floor members: shrink or expand between drawn and section
// width, find the members of a joint number, mark members over their section's maximum length,
// draw a service-hole line, and show the starting and finishing ends. Each lives for one run.
#pragma once

struct zf_expand {
  static void run_jex();
};

struct zf_find {
  static void run_jfj();
};

struct zj_integrity {
  static void run_jic();
};

struct zj_service {
  static void run_jis();
};

// c:jss and c:jsw.
struct zj_show {
  static void run_jss();
};
