// Release of parsed expressions without recursion.
#include "Ast.h"

namespace vbscript {

void Expr::releaseChildren() noexcept {
  std::vector<ExprPtr> pending;
  auto detach = [&pending](Expr& e) {
    if (e.object) pending.push_back(std::move(e.object));
    if (e.rhs) pending.push_back(std::move(e.rhs));
    for (ExprPtr& a : e.args) {
      if (a) pending.push_back(std::move(a));
    }
    e.args.clear();
  };
  detach(*this);
  while (!pending.empty()) {
    ExprPtr e = std::move(pending.back());
    pending.pop_back();
    detach(*e);
  }
}

}  // namespace vbscript
