// The starter sections, template machine and tool actions, made with the program's own writers.
#include "StarterData.h"

#include <filesystem>

#include "AppSettings.h"
#include "ConfigFiles.h"
#include "Configuration.h"
#include "collections/Collections.h"
#include "sections/Sections.h"

namespace {

// Lipped C sections of 89, 70, 150 and 75 mm webs and a track for the 89 mm walls; the 75 is the
// section the wall module's starter system designs its walls in.
void WriteSections(const std::string& FileName) {
  RegisterSectionTypes();
  TDCollection Sections(10, 10);
  Sections.Insert(std::make_unique<TCSection>(41, 41, 89, 12, 1, false));   // "89 S 41"
  Sections.Insert(std::make_unique<TCSection>(41, 41, 70, 10, 2, false));   // "70 S 41"
  Sections.Insert(std::make_unique<TCSection>(41, 41, 150, 15, 3, false));  // "150 S 41"
  Sections.Insert(std::make_unique<TUSection>(41, 41, 92, 4, false));       // "92 U 41"
  Sections.Insert(std::make_unique<TCSection>(41, 41, 75, 11, 5, false));   // "75 S 41"
  WriteSectionsFile(FileName, Sections);
}

struct RStarterTool {
  const char* Name;
  std::uint8_t ID;
  double Length;
  TToolDrawStyle Style;
};

// The machine's tools: dimples for the screws at every joint, service holes, web and lip
// notches and the swage that lets a stud's end slide into a plate.
const RStarterTool kTools[] = {
    {"Dimple1", 1, 0, TToolDrawStyle::dsDimpleHole}, {"Service", 2, 32, TToolDrawStyle::dsLargeService},
    {"WebNotch", 3, 45, TToolDrawStyle::dsCutout},   {"LipNotch", 4, 45, TToolDrawStyle::dsLipcut},
    {"Swage", 5, 45, TToolDrawStyle::dsSwage},       {"Bad", 255, 0, TToolDrawStyle::dsBad},
};

// Tools in use that the user may switch off: the holes and flange cuts that the CAD modules'
// import files ask for by name ("Bolt", "Web", "LeftFlange", "RightFlange"). The chamfer stays
// out: once a machine has it, every stick's ends are chamfered.
const RStarterTool kOptionalTools[] = {
    {"BoltHole", 6, 0, TToolDrawStyle::dsBoltLine},
    {"WebHole", 7, 0, TToolDrawStyle::dsLargeHole},
    {"LeftFlange", 8, 45, TToolDrawStyle::dsLeftFlange},
    {"RightFlange", 9, 45, TToolDrawStyle::dsRightFlange},
};

std::string TemplateText() {
  TConfiguration Machine("Unassigned", TConfigType::ctDefault);
  Machine.FMachineSeries = "Standard";
  Machine.ToolActionFiles = {StarterToolActionsName};
  for (const RStarterTool& T : kTools)
    for (const TToolList* List : {&Machine.ToolList_Active, &Machine.ToolList_All})
      if (TToolData* Tool = List->Find(T.Name)) {
        Tool->ID = T.ID;
        Tool->Length = T.Length;
        Tool->DrawStyle = T.Style;
      }
  for (const RStarterTool& T : kOptionalTools)
    for (TToolList* List : {&Machine.ToolList_Active, &Machine.ToolList_All})
      List->Add(T.Name, std::make_unique<TToolData>(T.Name, T.ID, T.Length, T.Style));
  // An imported frame's tool actions keep their own names on this machine: each explicit tool
  // maps to the machine tool of that name.
  for (const char* Name :
       {"Service", "BoltHole", "WebHole", "WebNotch", "LipNotch", "Swage", "LeftFlange", "RightFlange"})
    Machine.ExplicitToolMapping[Name] = Name;
  return Machine.FileText();
}

// Rows by the sticks that meet (the one tooled first): plate on plate, plate on stud, stud on
// plate, stud on stud; columns by the sides that cross (web/web 1, web/lip 2, lip/web 4,
// lip/lip 8). A stud's end that sits in a plate crosses the plate's lip side only (the plate
// faces it): it is swaged from there to its end, so that it slides into the plate. A stud that
// crosses a plate (a noggin) is swaged over the plate's width, and the plate is notched where the
// stud passes, its web and its lips; a stud crossing a stud fully gets a lip notch.
std::string ToolActionsText() {
  return "[GENERAL]\n"
         "Orientation=0\n"
         "[TOOL_ACTIONS]\n"
         "PlatePlate=PlateOnPlate\n"
         "PlateStud=PlateOnStud\n"
         "StudPlate=StudOnPlate\n"
         "StudStud=StudOnStud\n"
         "[PlateOnPlate]\n"
         "[PlateOnStud]\n"
         "15=WebNotch@ww-wl,LipNotch@lw-ll\n"
         "[StudOnPlate]\n"
         "2=Swage@wl-wend\n"
         "3=Swage@ww-wl\n"
         "7=Swage@ww-wl\n"
         "8=Swage@ll-lend\n"
         "10=Swage@wl-wend\n"
         "11=Swage@ww-wl\n"
         "15=Swage@ww-wl\n"
         "[StudOnStud]\n"
         "15=LipNotch@ww-wl\n";
}

}  // namespace

void WriteStarterData(const std::string& Folder) {
  namespace fs = std::filesystem;
  const fs::path Root(Folder);
  const fs::path Templates = Root / "Configurations" / "Template Machines";
  const fs::path Actions = Root / "Configurations" / "Tool Actions";
  fs::create_directories(Templates);
  fs::create_directories(Actions);
  WriteSections((Root / "Sections.mvs").string());
  // A machine takes its sections from the program's list: the one just written unless a list is
  // loaded already (it is left as it was found).
  const bool Loaded = SectionCollection() != nullptr;
  if (!Loaded) LoadSectionCollection((Root / "").string());
  std::string Template;
  try {
    Template = TemplateText();
  } catch (...) {
    if (!Loaded) FreeSectionCollection();
    throw;
  }
  if (!Loaded) FreeSectionCollection();
  WriteEncipheredText((Templates / (std::string(StarterTemplateName) + ".tmcfgx")).string(), Template);
  WriteEncipheredText((Actions / (std::string(StarterToolActionsName) + ".tax")).string(), ToolActionsText());
}
