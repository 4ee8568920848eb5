// When a 2D collider enters: disables that collider's 2D box and counts it;
// when the count before this one equals the target's child count minus 10,
// starts over and sends nextEvent to nextObj.
#pragma once

#include "platform/script.h"

class CompleteCheck : public sl::Script {
public:
    static void describe(sl::ClassBuilder<CompleteCheck>& c);

    int triggeredObjs = 0;
    sl::Ref<sl::GameObject> nextObj;
    std::string nextEvent;
    sl::Ref<sl::GameObject> completeCheckGO;

    void OnTriggerEnter2D(sl::Collider2D* other) override;
};
