#include "TestHost.h"

#include <memory>

#include "automation/NativeObject.h"
#include "automation/VariantConvert.h"

namespace vbscript::testing {

using automation::Variant;

namespace {

std::string text(const Variant& v) {
  const Variant& d = v.deref();
  if (d.isNull()) return "Null";
  if (d.isObject() && d.isNothing()) return "Nothing";
  return automation::toString(d).toUtf8();
}

class Echo : public automation::NativeObject {
 public:
  explicit Echo(std::string& out) : NativeObject(makeClass()), out_(out) {}

 private:
  static std::shared_ptr<automation::NativeClass> makeClass() {
    static auto cls = [] {
      auto c = std::make_shared<automation::NativeClass>(u"WScript");
      c->method(u"Echo", automation::kDispIdUnknown, 0, -1,
                [](automation::Dispatch& self, std::span<Variant> args, Variant&) {
                  auto& me = static_cast<Echo&>(self);
                  std::string line;
                  for (std::size_t i = 0; i < args.size(); ++i) {
                    if (i) line += ' ';
                    line += text(args[i]);
                  }
                  me.out_ += line + "\n";
                });
      return c;
    }();
    return cls;
  }
  std::string& out_;
};

}  // namespace

std::string errorLine(const ScriptError& e) {
  return std::string("! ") + (e.compileError ? "compile" : "runtime") + " error " + std::to_string(e.number) + " (" +
         std::to_string(e.line + 1) + "," + std::to_string(e.column + 1) +
         "): " + automation::utf16ToUtf8(e.description);
}

void attachHost(ScriptEngine& engine, std::string& out) {
  engine.addNamedItem(u"WScript", automation::Ref<automation::Dispatch>(new Echo(out)));
  engine.setErrorHandler([&out](const ScriptError& e) { out += errorLine(e) + "\n"; });
}

std::string runScript(std::string_view utf8Text, const RunOptions& options) {
  std::string out;
  {
    ScriptEngine engine(options.limits);
    attachHost(engine, out);
    engine.addCode(automation::utf8ToUtf16(utf8Text));
    engine.close();
  }
  return out;
}

}  // namespace vbscript::testing
