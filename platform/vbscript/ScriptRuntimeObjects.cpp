#include "ScriptRuntimeObjects.h"

#include "automation/ClassRegistry.h"

namespace vbscript {

void registerScriptRuntimeObjects() {
  auto& registry = automation::ClassRegistry::instance();
  registry.add(u"Scripting.Dictionary", newDictionary);
  registry.add(u"Scripting.FileSystemObject", newFileSystemObject);
}

automation::Ref<automation::Dispatch> scriptRuntimeObject(std::u16string_view progId) {
  if (automation::ClassRegistry::instance().contains(progId)) return nullptr;
  if (automation::equalsNoCase(progId, u"Scripting.Dictionary")) return newDictionary();
  if (automation::equalsNoCase(progId, u"Scripting.FileSystemObject")) return newFileSystemObject();
  return nullptr;
}

}  // namespace vbscript
