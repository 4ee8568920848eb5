// Loads every scene of the build list and every stored resource, keeping
// nothing, and reports every error found (file, line, what was expected).
#pragma once

#include "platform/scene/scene_loader.h"

namespace sl {

struct ContentCounts {
    int scenes = 0;
    int resources = 0;
};

// counts, when given, says how many files were checked, so a check of an
// empty or wrong folder does not read like a pass of the game.
LoadReport checkContent(Engine& engine, ContentCounts* counts = nullptr);

}  // namespace sl
