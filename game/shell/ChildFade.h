// Fades its first child's sprite in over 5 s, after 1.5 s.
#pragma once

#include "platform/script.h"

class ChildFade : public sl::Script {
public:
    void Start() override;
};
