// What several object dialogs share: the amendment questions, the default materials record, the
// colours and record reads of their boxes, and the number formats of their texts.
#pragma once

#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "common/data_records.h"
#include "common/files/module_files.h"
#include "common/records/kept_records.h"
#include "common/text/text_functions.h"
#include "framing/settings/panel_records.h"
#include "framing/settings/wall_system_file.h"
#include "gui/Controls.h"
#include "host/sds.h"

// The confirmation asked before each picked object is amended.
inline constexpr const char* kAmendPanelPrompt = "\nAmend This Panel...Y for Yes, N for No or A for All...< N >...";
inline constexpr const char* kAmendOpeningPrompt = "\nAmend This Opening...Y for Yes, N for No or A for All...< N >...";
// The materials record of a panel that has none: every member kind "Auto".
inline constexpr const char* kDefaultMaterials =
    "Auto Auto Auto Auto Auto Auto Auto Auto Auto Auto Auto Auto Auto 0 EOL";
inline constexpr double kPi = std::numbers::pi;
inline constexpr gui::TColor kBlue = 0xFF0000;
inline constexpr gui::TColor kWhite = 0xFFFFFF;

inline void colour_text(gui::TControl& c, gui::TColor colour) {
  gui::TFont font = c.Font();
  font.Color = colour;
  c.SetFont(font);
}

inline std::string three_places(double value) { return format_real(value, 2, 3); }

// The text of an entity's one record of `app` ("" when it has none); one given twice or empty is
// refused naming the entity and the record.
inline std::string entity_record(const sds_name ent, const char* app) { return kept_text(ent, app, "the item"); }

// A panel's materials record: its two parts joined.
inline std::string materials_of(const sds_name ent) {
  return entity_record(ent, panel_records::kMaterial) + entity_record(ent, panel_records::kMaterialB);
}

// The table record of layer "0".
inline bool layer_zero_record(sds_name out) { return sds_tblobjname("LAYER", "0", out) == RTNORM; }
