#include "FileNameUtils.h"

#include <filesystem>

#include "gui/Dialogs.h"

std::string SelectDirectoryExe(std::string_view title, std::string_view initialFolder) {
  std::string folder(initialFolder);
  if (!gui::SelectFolder(title, folder)) return {};
  std::error_code ec;
  if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return {};
  return folder;
}

std::string ReplaceInvalidFileNameChars(std::string_view text) {
  std::string out(text);
  for (char& c : out) switch (c) {
      case '"':
      case '*':
      case '/':
      case ':':
      case '<':
      case '>':
      case '?':
      case '\\':
      case '|': c = '_'; break;
      default: break;
    }
  return out;
}
