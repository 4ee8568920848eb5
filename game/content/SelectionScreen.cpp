/*
 * Exposes one button action to scene data, which loads the activity selection scene.
 */
#include "game/content/SelectionScreen.h"

void SelectionScreen::describe(sl::ClassBuilder<SelectionScreen>& c) {
    SL_BIND(c, BackToSelection);
}

void SelectionScreen::BackToSelection() {
    sl::Scenes::load("selection_scene");
}

SL_REGISTER(SelectionScreen);
