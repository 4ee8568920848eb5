// Event-name clean-up for analytics: nothing in the game calls it yet.
#pragma once

#include <string>

class Analytics {
public:
    // Replaces every space, "-", "/" and "." with "_", in place.
    static void Fix(std::string& text);
};
