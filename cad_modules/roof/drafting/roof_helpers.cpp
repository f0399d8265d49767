#include "roof_helpers.h"

#include <cstdlib>
#include <cstring>

#include "common/host_sysvars.h"
#include "common/registry_key.h"
#include "common/text/number_text.h"

namespace zeltroof {

void assign_formatted_real(double value, int mode, int precision, std::string& out) {
  char buffer[516] = {};
  out = sds_rtos(value, mode, precision, buffer) == RTNORM ? buffer : "";
}

int apply_entity_properties(const sds_name ent, std::string layer, std::string linetype, int colour) {
  if (layer.size() > 511) layer.resize(511);
  if (linetype.size() > 511) linetype.resize(511);
  if (sds_resbuf* list = sds_entget(ent)) {
    for (sds_resbuf* rb = list; rb; rb = rb->rbnext) {
      if (rb->restype == 8) {
        std::free(rb->resval.rstring);
        rb->resval.rstring = strdup(layer.c_str());
      } else if (rb->restype == 6) {
        std::free(rb->resval.rstring);
        rb->resval.rstring = strdup(linetype.c_str());
      } else if (rb->restype == 62) {
        rb->resval.rint = static_cast<short>(colour);
      }
    }
    sds_entmod(list);
    sds_relrb(list);
  }
  sds_name e = {ent[0], ent[1]};
  sds_command(RTSTR, "change", RTENAME, e, RTSTR, "", RTSTR, "P", RTSTR, "c", RTSHORT, colour, RTSTR, "", 0);
  return RTNORM;
}

int set_sysvar_string(const std::string& name, const std::string& value) { return set_sysvar_long(name, value); }

void add_last_entity_to_selection_unchecked(sds_name ss) {
  sds_name last{};
  if (sds_entlast(last) == RTNORM) sds_ssadd(last, ss, ss);
}

int real_to_int(double value) { return static_cast<int>(value); }

double next_snap_angle(double radians) {
  constexpr double kDegree = 3.14159265358979323846 / 180.0;
  const double next = radians + 30.0 * kDegree;
  return next > 61.0 * kDegree ? 0.0 : next;
}

int read_setting_integer(const std::string& section, const std::string& name, int& value) {
  std::string text;
  if (!read_setting(section, name, text)) return 0;
  // Read whole: a kept value that is no number is told and the value left as it was, never taken
  // as its leading digits ("3O" rows as 3).
  double read = 0;
  const std::string why = number_refusal(text, read, {-1e9, 1e9});
  if (!why.empty()) {
    sds_printf("\nThe registry's setting \"%s\" of \"%s\" (\"%s\")%s: it is not used...\n", name.c_str(),
               section.c_str(), text.c_str(), why.c_str());
    return 0;
  }
  value = static_cast<int>(read);
  return 1;
}

}  // namespace zeltroof
