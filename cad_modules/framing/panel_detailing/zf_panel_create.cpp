#include "framing/panel_detailing/zf_panel_create.h"

zf_panel_create::zf_panel_create() : materials(kMaterialSlots, "NA") {}

zf_panel_create::~zf_panel_create() = default;
