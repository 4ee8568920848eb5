// Loads every scene of the build list and every stored resource, keeping
// nothing, and reports every error found (file, line, what was expected).
#pragma once

#include "platform/scene/scene_loader.h"

namespace sl {

LoadReport checkContent(Engine& engine);

}  // namespace sl
