// The portal-frame building's blocks.
#include "zt_lcblk.h"

#include "common/drawing/owned_selection.h"
#include "common/host_sysvars.h"
#include "host/sds.h"

namespace {

const struct {
  const char* name;
  const char* layers;
} kBlocks[] = {
    {"lch_setout",
     "lch_outline,lch_gridline,lch_roofline,lch_dim,lchm_mullion,lchm_stump,lchm_column,lch_ctext,lch_mtext"},
    {"lch_bearers", "lch_outline,lch_gridline,lchm_bearer,lch_dim,lchm_mullion,lchm_stump,lchm_column,lch_btext"},
    {"lch_joists", "lch_outline,lch_gridline,lchm_joist,lch_jtext,lchm_mullion,lchm_stump,lchm_column"},
    {"lch_portals", "lch_outline,lch_gridline,lchm_rafter,lch_dim,lch_roofline,lch_rtext"},
    {"lch_ties", "lch_outline,lch_gridline,lchm_tie,lch_dim,lchm_king,lchm_column,lch_ttext"},
    {"lch_battens", "lch_gridline,lch_dim,lch_rbtext,lch_roofline,lchm_batten"},
    // The roof sheets are drawn on "lchm_rsheet".
    {"lch_rsheet", "lch_roofline,lchm_rsheet,lch_rstext,lch_ridge"},
};
constexpr const char* kIsoLayers =
    "lchm_column,lchm_rafter,lchm_king,lchm_tie,lchm_collar,lchm_stump,lchm_bearer,lchm_mullion,lch_plate,"
    "lch_outline,lchm_joist";

bool select_layers(owned_selection& set, const char* layers) {
  sds_resbuf* filter = sds_buildlist(8, layers, 0);
  const int status = set.select_with("x", filter);
  sds_relrb(filter);
  return status == RTNORM && !set.empty();
}

void block_of(const char* name, const sds_point at, owned_selection& set) {
  // A block of that name from an earlier build is redefined.
  sds_resbuf* old = sds_tblsearch("BLOCK", name, 0);
  if (old) {
    sds_relrb(old);
    sds_command(RTSTR, "block", RTSTR, name, RTSTR, "y", RT3DPOINT, at, RTPICKS, set.name(), RTSTR, "", 0);
  } else {
    sds_command(RTSTR, "block", RTSTR, name, RT3DPOINT, at, RTPICKS, set.name(), RTSTR, "", 0);
  }
  sds_command(RTSTR, "oops", 0);
}

}  // namespace

zt_lcblk& zt_lcblk::instance() {
  static zt_lcblk one;
  return one;
}

bool zt_lcblk::make_block(const char* name, const char* layers, const sds_point at) {
  owned_selection set;
  if (!select_layers(set, layers)) return false;
  block_of(name, at, set);
  return true;
}

void zt_lcblk::build(std::string record) {
  settings = std::move(record);
  get_sysvar_point("viewctr", base);
  for (const auto& b : kBlocks) make_block(b.name, b.layers, base);
  owned_selection set;
  if (!select_layers(set, kIsoLayers)) return;
  sds_command(RTSTR, "vpoint", RTSTR, "1,1,0.5", 0);
  sds_command(RTSTR, "view", RTSTR, "s", RTSTR, "iso", 0);
  // A host that keeps no UCS axes of its own (no UCSXDIR) makes the block in the world's axes and
  // is not asked to turn the UCS to the view, which it would refuse with a message of its own in
  // the middle of a build that succeeds.
  sds_resbuf axes{};
  const bool keeps_axes = sds_getvar("UCSXDIR", &axes) == RTNORM;
  const bool turned = keeps_axes && sds_command(RTSTR, "ucs", RTSTR, "v", 0) == RTNORM;
  sds_point iso_base = {base[0], base[1], base[2]};
  get_sysvar_point("viewctr", iso_base);
  block_of("lch_isoleft", iso_base, set);
  if (turned) sds_command(RTSTR, "ucs", RTSTR, "p", 0);
  // Back to the plan view.
  sds_command(RTSTR, "vpoint", RTSTR, "0,0,1", 0);
}
