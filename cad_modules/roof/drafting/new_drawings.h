// New drawings from the block folder's templates and the roof system's detail drawings.
#pragma once

#include <string>
#include <vector>

namespace zeltroof {

// A new drawing from block folder + template; with_view restores the view "1" of the template.
void new_drawing_from(const std::string& template_name, bool with_view);
void run_vd_new();
void run_vd_new6();
void run_vd_new9();
void run_vd_new12();
void run_vd_new15();
void run_vd_new18();
void run_vd_new20();
void run_vd_new25();
void run_vd_new3();

// The roof system: "zr_system" of layer "0", else the setting, else "Generic".
std::string read_roof_system();
// The "DD" lines of "<library><system>.da10": the names shown and the drawings' file names. False
// when the file gives one name twice (told, naming the file and both lines, and the command fails):
// nothing is to be offered then.
bool load_detail_list(const std::string& system, std::vector<std::string>& names, std::vector<std::string>& files);
// Block folder + "Zeltroof\" + file + ".dwg" at a point the user gives, scaled by the unit factor.
void insert_detail(const std::string& file);

}  // namespace zeltroof
