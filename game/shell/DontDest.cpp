#include "game/shell/DontDest.h"

#include "platform/input/input.h"

using namespace sl;

void DontDest::Start() {
    dontDestroyOnLoad(&gameObject());
}

void DontDest::Update() {
    // Held, not pressed: every frame of a hold acts again.
    if (!Input::getKey(KeyCode::Escape))
        return;
    int index = Scenes::activeBuildIndex();
    if (index == 0) {
        App::quit();
    } else if (index == 1) {
        Scenes::load(0);
    } else {
        Scenes::load(1);
    }
}

SL_REGISTER(DontDest);
