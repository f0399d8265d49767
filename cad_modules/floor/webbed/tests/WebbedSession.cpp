#include "WebbedSession.h"

#include <fstream>
#include <sstream>

#include "common/drawing/entity_helpers.h"

void WebbedSession::SetUp() {
  FloorLibrary::SetUp();
  std::ifstream in(MV_WEBBED_DATA_DIR "/Pelmorn_CJoist.da7", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  write_file("Pelmorn_CJoist", bytes.str());
}

void WebbedSession::make_border(const sds_point centre) {
  sds_name block;
  if (sds_tblobjname("BLOCK", "bor7", block) != RTNORM) {
    const sds_point base = {0, 0, 0};
    sds_resbuf* head = sds_buildlist(RTDXF0, "BLOCK", 2, "bor7", 70, 2, 10, base, 0);
    sds_entmake(head);
    sds_relrb(head);
    const double w = 13300, h = 9447;
    const sds_point corners[5] = {{0, 0, 0}, {w, 0, 0}, {w, h, 0}, {0, h, 0}, {0, 0, 0}};
    for (int i = 0; i < 4; ++i) {
      sds_resbuf* edge = sds_buildlist(RTDXF0, "LINE", 10, corners[i], 11, corners[i + 1], 0);
      sds_entmake(edge);
      sds_relrb(edge);
    }
    sds_resbuf* end = sds_buildlist(RTDXF0, "ENDBLK", 0);
    sds_entmake(end);
    sds_relrb(end);
  }
  const sds_point at = {centre[0] - 6650, centre[1] - 4723.5, 0};
  sds_resbuf* insert = sds_buildlist(RTDXF0, "INSERT", 2, "bor7", 10, at, 41, 1.0, 42, 1.0, 0);
  sds_entmake(insert);
  sds_relrb(insert);
}

void WebbedSession::make_border_at_view() {
  sds_resbuf centre;
  sds_getvar("VIEWCTR", &centre);
  make_border(centre.resval.rpoint);
}

std::string WebbedSession::record(const joist& j) {
  return "Pelmorn_CJoist \"Webbed Joist\" " + j.type + " " + j.length + " J1 ??? ??? (" + j.supports + ") () 0.0 " +
         j.ends + " \"" + j.status + "\" x x x x 600 " + j.quantity;
}

std::vector<found_entity> entities_with(const char* type, const char* app) {
  std::vector<found_entity> out;
  sds_resbuf* filter = *app ? sds_buildlist(RTDXF0, type, -3, 1001, app, 0) : sds_buildlist(RTDXF0, type, 0);
  sds_name ss;
  if (sds_ssget("X", nullptr, nullptr, filter, ss) == RTNORM) {
    long n = 0;
    sds_sslength(ss, &n);
    for (long i = 0; i < n; ++i) {
      out.emplace_back();
      sds_ssname(ss, i, out.back().name);
    }
    sds_ssfree(ss);
  }
  sds_relrb(filter);
  return out;
}

std::string text_of(const sds_name ent) {
  std::string text;
  get_entity_string(ent, text, 1);
  return text;
}

std::vector<std::string> texts_with(const char* app) {
  std::vector<std::string> out;
  for (const found_entity& e : entities_with("TEXT", app)) out.push_back(text_of(e.name));
  return out;
}
