// The plug-in host. Plug-ins are shared libraries with the extension ".mvl" in the program's
// folder; the manager loads each once when the main window is made (by its full path, never
// through the system's library search) and, for every project made or opened, calls each one's
// export "InitPlugin" with a new plug-in interface object bound to that project. Libraries stay
// loaded until the manager goes, after the main window, whose menus hold the plug-ins' handlers.
#pragma once

#include "interface/PluginInterface.h"

#include <memory>
#include <string>
#include <vector>

namespace gui {
class TControl;
class TForm;
}  // namespace gui
namespace sys {
class DynamicLibrary;
}
class TProject;

// What plug-ins reach of the main window.
class IPluginHost {
 public:
  // The window whose main menu and popup menus (found by name) plug-ins add to.
  virtual gui::TForm& PluginMenuForm() = 0;
  // The project tree the selection dialog copies.
  virtual gui::TControl& PluginProjectTree() = 0;
  // The plan view shows the whole drawing.
  virtual void ZoomPlanExtents() = 0;

 protected:
  ~IPluginHost() = default;
};

class TPluginManager {
 public:
  inline static const char* const LoadErrorMessage = "An error occurred loading plugin \"%s\"";
  inline static const char* const NotAPluginMessage = "\"%s\" is not a valid plugin file.";

  TPluginManager();
  ~TPluginManager();  // FreePlugins
  TPluginManager(const TPluginManager&) = delete;
  TPluginManager& operator=(const TPluginManager&) = delete;

  // The window plug-ins add to; null while there is none (their requests then do nothing).
  void SetHost(IPluginHost* Host) { FHost = Host; }
  IPluginHost* Host() const { return FHost; }

  // Loads every ".mvl" file of the program's folder, or of Folder, in name order. A library that
  // does not load is reported and skipped.
  void LoadPlugins();
  void LoadPlugins(const std::string& Folder);
  // Gives every loaded plug-in a new interface object for the project (null: none).
  void SetProject(TProject* AProject);
  // Unloads every library, first to last.
  void FreePlugins();

  // The file names of the loaded libraries, in load order.
  std::vector<std::string> PluginNames() const;
  // The export Name of the first loaded plug-in that has it, or null. The database export
  // plug-in is the one exporting "Function_1" (a blind export into the folder its argument names).
  void* FindExport(const std::string& Name) const;

 private:
  struct TEntry {
    std::string Name;  // file name, without folder
    std::unique_ptr<sys::DynamicLibrary> Library;
  };
  void LoadPlugin(const std::string& Folder, const std::string& FileName);
  std::vector<TEntry> FPluginList;
  IPluginHost* FHost = nullptr;
};

// The process-wide manager.
TPluginManager& PluginManager();
