#include "game/shell/SceneHelpers.h"

void ChildFade::Start() {}
