#include "ReleaseLog/UpdateCheck.h"

#include "config/AppSettings.h"
#include "gui/Dialogs.h"
#include "gui/Translation.h"
#include "parser/MorvantaTypes.h"
#include "system/CodePage.h"
#include "system/Http.h"
#include "system/Process.h"
#include "utf8ini/Utf8Ini.h"
#include "version/Version.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cctype>
#include <memory>

namespace {

const char* const Section = "Updates";

std::string ElementText(xmlNode* Node) {
  std::unique_ptr<xmlChar, void (*)(void*)> t(xmlNodeGetContent(Node), xmlFree);
  return t ? std::string(reinterpret_cast<const char*>(t.get())) : std::string();
}

xmlNode* ChildElement(xmlNode* Parent, int Index) {
  for (xmlNode* n = Parent ? Parent->children : nullptr; n; n = n->next)
    if (n->type == XML_ELEMENT_NODE && Index-- == 0) return n;
  return nullptr;
}

bool IsWebAddress(const std::string& Url) {
  const std::string lower = [&] {
    std::string s = Url.substr(0, 8);
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
  }();
  return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

}  // namespace

std::string UpdateQueryEncode(std::string_view Utf8) {
  static const char hex[] = "0123456789abcdef";
  std::string out;
  for (char ch : Utf8ToAnsi(Utf8)) {
    const auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) && c < 0x80)
      out += ch;
    else if (std::string_view("!$'()*-.@_").find(ch) != std::string_view::npos)
      out += ch;
    else if (c == ' ')
      out += '+';
    else
      out += {'%', hex[c >> 4], hex[c & 15]};
  }
  return out;
}

std::string UpdateRequestURL(std::string_view Host, std::string_view Name, std::string_view Version,
                             std::string_view Language) {
  return "http://" + std::string(Host) + "/updates.xml?name=" + UpdateQueryEncode(Name) +
         "&version=" + UpdateQueryEncode(Version) + "&lang=" + UpdateQueryEncode(Language);
}

std::string LatestVersionFromAnswer(std::string_view Xml, std::string_view Product) {
  if (Xml.empty()) return {};
  std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> doc(
      xmlReadMemory(Xml.data(), int(Xml.size()), "updates.xml", nullptr,
                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
      xmlFreeDoc);
  if (!doc) return {};
  xmlNode* root = xmlDocGetRootElement(doc.get());
  for (int i = 0;; ++i) {
    xmlNode* product = ChildElement(root, i);
    if (!product) return {};
    xmlNode* name = ChildElement(product, 0);
    if (name && ElementText(name) == Product) {
      xmlNode* version = ChildElement(product, 1);
      return version ? ElementText(version) : std::string();
    }
  }
}

bool CheckForUpdates(const TVersionEx& Running, std::string_view ApplicationName, std::string_view Language) {
  try {
    TUtf8Ini& ini = SystemIni();
    const std::string host = ini.ReadString(Section, "Server", "");
    if (host.empty() || !sys::CanReachHost(host, 1000)) return false;
    const std::string running = Running.GetVersionS();
    const sys::HttpResult answer =
        sys::HttpGet(UpdateRequestURL(host, ApplicationName, running, Language), 3000, 10000);
    if (answer.Error) return false;
    const std::string latest = LatestVersionFromAnswer(answer.Body, UpdateProductName);
    if (latest.empty() || latest == ini.ReadString(Section, "Ignore Version", "") || !Running.LessThan(latest))
      return false;
    const std::string text = FormatText(
        gui::Translate("A newer version of Morvanta Plandry is available. Your current version is %s. The lastest "
                       "version is %s. Connect to the update site? Press ignore, if you don't want to be prompted "
                       "about this update again."),
        {running, latest});
    const int choice =
        gui::MessageDlg(WrapText(text), gui::TMsgDlgType::mtInformation, gui::mbYes | gui::mbNo | gui::mbIgnore);
    if (choice == gui::mrIgnore) {
      ini.WriteString(Section, "Ignore Version", latest);
    } else if (choice == gui::mrYes) {
      // Only a web address is handed to the desktop: opening it shows a page, never runs a file.
      const std::string page = ini.ReadString(Section, "Download Page", "");
      if (IsWebAddress(page)) sys::StartProcess({"xdg-open", {page}, "", false});
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
