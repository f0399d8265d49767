/*
 * Wraps host selection, entity and command calls for the drafting tools. A selection set is first
 * flattened into plain entity names, which the layer lookup then walks. drawn_set runs alongside a
 * command: take_last must directly follow the drawing call it records, since it acts on the newest
 * entity in the drawing, and the set is grouped once, by group or by the destructor.
 */
#include "drafting_helpers.h"

#include "common/drawing/entity_helpers.h"

namespace drafting {

int select_of_type(const char* mode, const std::string& type, const std::string& layer, sds_name ss) {
  sds_resbuf* filter =
      layer.empty() ? sds_buildlist(RTDXF0, type.c_str(), 0) : sds_buildlist(RTDXF0, type.c_str(), 8, layer.c_str(), 0);
  const int status = sds_ssget(mode, nullptr, nullptr, filter, ss);
  sds_relrb(filter);
  return status;
}

// An entity whose name can't be read is left out, so the result may be shorter than the set; the
// set itself stays with the caller.
std::vector<std::array<long, 2>> entities_of(const sds_name ss) {
  std::vector<std::array<long, 2>> out;
  long count = 0;
  if (sds_sslength(ss, &count) != RTNORM) return out;
  for (long i = 0; i < count; ++i) {
    sds_name ent;
    if (sds_ssname(ss, i, ent) == RTNORM) out.push_back({ent[0], ent[1]});
  }
  return out;
}

std::string layer_of(const sds_name ent) {
  std::string layer;
  get_entity_string(ent, layer, 8);
  return layer;
}

std::vector<std::string> layers_of(const sds_name ss) {
  std::vector<std::string> out;
  for (const auto& e : entities_of(ss)) {
    const sds_name ent = {e[0], e[1]};
    out.push_back(layer_of(ent));
  }
  return out;
}

drawn_set::drawn_set(std::string layer, int colour) : layer_(std::move(layer)), colour_(colour) {
  sds_ssadd(nullptr, nullptr, set_);
}

drawn_set::~drawn_set() { group(); }

void drawn_set::take_last() {
  if (!open_) return;
  set_last_entity_properties(layer_, "continuous", colour_);
  add_last_entity_to_selection(set_);
}

// The flag is cleared first, so the destructor's call after an explicit group does nothing.
void drawn_set::group() {
  if (!open_) return;
  open_ = false;
  group_selection(set_);
}

void text(const char* justification, const sds_point at, double height, const std::string& value) {
  sds_command(RTSTR, "text", RTSTR, justification, RTPOINT, at, RTREAL, height, RTSTR, "0", RTSTR, value.c_str(), 0);
}

}  // namespace drafting
