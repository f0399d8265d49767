// A host list freed with its owner, for the opening commands.
#pragma once

#include <memory>

#include "host/sds.h"

namespace opening_helpers {

using resbuf_owner = std::unique_ptr<sds_resbuf, int (*)(sds_resbuf*)>;

}  // namespace opening_helpers
