/*
 * Turns picked entities into layer names and feeds these to the host's layer command or to an
 * erase by layer. Freezing and isolating join the names into one comma list, so a single command
 * handles them together. Erasing passes the names through a dialog, then builds a new selection
 * for each chosen scope and deletes only the entities whose layer is in the list. Sets are freed
 * by the function that asked for them.
 */
#include "layer_tools.h"

#include "common/drawing/entity_helpers.h"
#include "common/host_sysvars.h"
#include "common/text/text_functions.h"
#include "drafting_helpers.h"
#include "tools/dialogs/zu_elayer.h"

namespace layer_tools {

namespace {

// The layers of the user's selection; false when nothing was selected.
bool selected_layers(std::vector<std::string>& layers, sds_name ss) {
  // On true the caller owns ss and must free it; on false there is nothing to free.
  if (sds_ssget(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) return false;
  layers = drafting::layers_of(ss);
  return true;
}

// The mode sets the scope: "W" with two corners, "X" for the whole drawing, null for a pick by the
// user. An empty selection ends quietly.
void erase_in(const char* mode, const void* a, const void* b, const std::vector<std::string>& layers) {
  sds_name ss;
  if (sds_ssget(mode, a, b, nullptr, ss) != RTNORM) return;
  erase_on_layers(ss, layers);
  sds_ssfree(ss);
}

// The window of the visible screen: VIEWSIZE high about VIEWCTR, as wide as the screen's shape.
void erase_on_screen(const std::vector<std::string>& layers) {
  sds_point centre = {0, 0, 0}, screen = {1, 1, 0};
  double height = 0;
  get_sysvar_point("viewctr", centre);
  get_sysvar_real("viewsize", height);
  get_sysvar_point("screensize", screen);
  // A view 100 high on a 1600 x 800 screen is 200 wide; centred at (50, 50) it spans (-50, 0) to
  // (150, 100). A screen height of 0 would divide by zero, so the window is then square.
  const double width = screen[1] != 0 ? height * screen[0] / screen[1] : height;
  sds_point low = {centre[0] - width / 2, centre[1] - height / 2, 0},
            high = {centre[0] + width / 2, centre[1] + height / 2, 0};
  erase_in("W", low, high, layers);
}

}  // namespace

std::string layer_list(const std::vector<std::string>& layers) {
  std::string list;
  for (const std::string& layer : layers) list += layer + ",";
  return list;
}

int erase_on_layers(const sds_name ss, const std::vector<std::string>& layers) {
  int erased = 0;
  for (const auto& e : drafting::entities_of(ss)) {
    const sds_name ent = {e[0], e[1]};
    // 9999 is the search's answer for a name that is not in the list.
    if (find_string_in_array(layers, drafting::layer_of(ent)) == 9999) continue;
    if (sds_entdel(ent) == RTNORM) ++erased;
  }
  return erased;
}

void run_ta() { sds_command(RTSTR, "layer", RTSTR, "T", RTSTR, "*", RTSTR, "on", RTSTR, "*", RTSTR, "", 0); }

void run_fl() {
  sds_printf("\nSelect Layer(s) to Freeze...\n");
  std::vector<std::string> layers;
  sds_name ss;
  if (!selected_layers(layers, ss)) return;
  sds_ssfree(ss);
  const std::string list = layer_list(layers);
  sds_command(RTSTR, "layer", RTSTR, "F", RTSTR, list.c_str(), RTSTR, "", 0);
}

void run_il() {
  sds_printf("\nSelect Layer(s) to Isolate...\n");
  std::vector<std::string> layers;
  sds_name ss;
  if (!selected_layers(layers, ss)) return;
  sds_ssfree(ss);
  const std::string list = layer_list(layers);
  // Freezing comes before thawing: in the other order "*" would freeze the isolated layers again.
  sds_command(RTSTR, "layer", RTSTR, "F", RTSTR, "*", RTSTR, "T", RTSTR, list.c_str(), RTSTR, "", 0);
}

void run_cl() {
  sds_name ent;
  sds_point pick;
  if (sds_entsel("\nSelect an Entity to Make Current Layer...", ent, pick) != RTNORM) return;
  const std::string layer = drafting::layer_of(ent);
  sds_command(RTSTR, "layer", RTSTR, "M", RTSTR, layer.c_str(), RTSTR, "", 0);
  sds_printf("\nLayer %s Now Current...\n", layer.c_str());
}

void run_se() {
  sds_printf("\nSelect Layers to Erase...\n");
  std::vector<std::string> layers;
  sds_name ss;
  if (!selected_layers(layers, ss)) return;
  auto dialog = gui::CreateForm<zu_elayer>(layers);
  if (dialog->DoModal() == zu_elayer::kOk) {
    const std::vector<std::string>& chosen = dialog->chosen;
    // The scopes are separate tests, not alternatives, so several can run in turn; what one erases
    // is gone before the next selects.
    if (dialog->visible) erase_on_screen(chosen);
    if (dialog->selection) {
      sds_printf("\nSelect Entities to Erase...\n");
      erase_in(nullptr, nullptr, nullptr, chosen);
    }
    if (dialog->whole_drawing) erase_in("X", nullptr, nullptr, chosen);
    // This scope ignores the chosen layers and erases whatever "X" selects.
    if (dialog->everything) {
      sds_name all;
      if (sds_ssget("X", nullptr, nullptr, nullptr, all) == RTNORM) {
        erase_selection(all);
        sds_ssfree(all);
      }
    }
  }
  sds_ssfree(ss);
  sds_redraw(nullptr, 1);
}

}  // namespace layer_tools
