// A holder of pictures for other scripts and scenes to read; it does
// nothing itself.
#pragma once

#include <memory>

#include "platform/script.h"

class MixiSprite : public sl::Script {
public:
    static void describe(sl::ClassBuilder<MixiSprite>& c);

    sl::List<std::shared_ptr<sl::Sprite>> MySprites;
};
