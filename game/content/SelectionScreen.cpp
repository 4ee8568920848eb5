#include "game/content/SelectionScreen.h"

void SelectionScreen::describe(sl::ClassBuilder<SelectionScreen>& c) {
    c.method("BackToSelection", &SelectionScreen::BackToSelection);
}

void SelectionScreen::BackToSelection() {
    sl::Scenes::load("selection_scene");
}

static const bool registered = sl::registerClass<SelectionScreen>("SelectionScreen");
