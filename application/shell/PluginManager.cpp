#include "PluginManager.h"

#include "PluginInterface.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "system/DynamicLibrary.h"
#include "system/Folders.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

namespace {

bool HasPluginExtension(const std::string& Name) {
  if (Name.size() <= 4) return false;
  std::string ext = Name.substr(Name.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext == ".mvl";
}

std::string Format(const char* Message, const std::string& Name) {
  std::string s = gui::Translate(Message);
  if (const auto at = s.find("%s"); at != std::string::npos) s.replace(at, 2, Name);
  return s;
}

void Inform(const std::string& Text) { gui::MessageDlg(Text, gui::TMsgDlgType::mtInformation, gui::mbOK); }

}  // namespace

TPluginManager::TPluginManager() = default;

TPluginManager::~TPluginManager() { FreePlugins(); }

void TPluginManager::LoadPlugins() { LoadPlugins(sys::ProgramDir()); }

void TPluginManager::LoadPlugins(const std::string& Folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(Folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Ordinary files only: folders and hidden files are not plug-ins.
    if (name.starts_with('.') || !HasPluginExtension(name) || !it->is_regular_file(ec)) continue;
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) LoadPlugin(Folder, name);
}

void TPluginManager::LoadPlugin(const std::string& Folder, const std::string& FileName) {
  std::error_code ec;
  const std::string path = std::filesystem::absolute(std::filesystem::path(Folder) / FileName, ec).string();
  std::string error;
  auto library = ec ? nullptr : sys::DynamicLibrary::Load(path, error);
  if (!library) {
    std::clog << "plug-in " << path << ": " << error << "\n";
    Inform(Format(LoadErrorMessage, FileName));
    return;
  }
  FPluginList.push_back({FileName, std::move(library)});
}

void TPluginManager::SetProject(TProject* AProject) {
  for (const TEntry& e : FPluginList) {
    auto init = reinterpret_cast<TInitPluginProc>(e.Library->Symbol("InitPlugin"));
    if (!init) {
      Inform(Format(NotAPluginMessage, e.Name));
      continue;
    }
    // The plug-in keeps the object alive for as long as it holds it; the host keeps none.
    init(std::make_shared<TPluginInterface>(AProject));
  }
}

void TPluginManager::FreePlugins() {
  // Popped from the front one by one: a library's finalisation may reach back into the manager.
  while (!FPluginList.empty()) {
    TEntry e = std::move(FPluginList.front());
    FPluginList.erase(FPluginList.begin());
  }
}

std::vector<std::string> TPluginManager::PluginNames() const {
  std::vector<std::string> r;
  for (const TEntry& e : FPluginList) r.push_back(e.Name);
  return r;
}

void* TPluginManager::FindExport(const std::string& Name) const {
  for (const TEntry& e : FPluginList)
    if (void* p = e.Library->Symbol(Name)) return p;
  return nullptr;
}

TPluginManager& PluginManager() {
  static TPluginManager manager;
  return manager;
}
