// A button pair that hides or shows a row of buttons.
#pragma once

#include "platform/script.h"

class in_out_btn : public sl::Script {
public:
    static void describe(sl::ClassBuilder<in_out_btn>& c);
    sl::List<sl::Ref<sl::GameObject>> btns;
    sl::Ref<sl::GameObject> btn;
    void out_btn();
    void int_btn();
};
