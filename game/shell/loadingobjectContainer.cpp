/*
 * Binds the two object references by name and registers the script.
 */
#include "game/shell/loadingobjectContainer.h"

void loadingobjectContainer::describe(sl::ClassBuilder<loadingobjectContainer>& c) {
    SL_BIND(c, loading);
    SL_BIND(c, loadingText);
}

SL_REGISTER(loadingobjectContainer);
