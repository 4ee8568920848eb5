// The screen the downloadable-content scenes' home buttons lead to: for now
// only a way back to the activity selection.
#pragma once

#include "platform/script.h"

class SelectionScreen : public sl::Script {
public:
    static void describe(sl::ClassBuilder<SelectionScreen>& c);

    void BackToSelection();
};
