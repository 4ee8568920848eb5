// The back key in every scene. Its object survives scene loads. While the
// key is held, each frame: build index 0 quits, 1 goes to 0, deeper goes to 1.
#pragma once

#include "platform/script.h"

class DontDest : public sl::Script {
public:
    void Start() override;
    void Update() override;
};
