#include "game/shell/loadingobjectContainer.h"

void loadingobjectContainer::describe(sl::ClassBuilder<loadingobjectContainer>& c) {
    c.field("loading", &loadingobjectContainer::loading);
    c.field("loadingText", &loadingobjectContainer::loadingText);
}

static const bool registered = sl::registerClass<loadingobjectContainer>("loadingobjectContainer");
