// An event whose handlers only log.
#pragma once

#include "platform/script.h"

// Writes one log line for a mouse press, a mouse release or Complete, and changes no state.
class CustomEvent : public sl::Script {
public:
    static void describe(sl::ClassBuilder<CustomEvent>& c);
    void OnMouseDown() override { sl::log::info("Mouse Down"); }
    void OnMouseUp() override { sl::log::info("Mouse Up"); }
    void Complete() { sl::log::info("Complete"); }
};
