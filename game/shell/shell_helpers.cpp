/*
 * Wraps steps that depend on objects which may be missing, so that callers need no tests of their
 * own. A missing sound manager, list entry or listed object is logged and the step is skipped.
 */
#include "game/shell/shell_helpers.h"

#include "game/shell/GameManager.h"
#include "platform/ui/controls.h"

using namespace sl;

void playManagerClip(ClipRef SoundManager1::*clip) {
    SoundManager1* sm = SoundManager1::instance.live();
    if (!sm) {
        log::warning("No sound manager to play a click");
        return;
    }
    // The clip is a pointer to member and is read only from the live manager:
    // &SoundManager1::click3 picks that instance's click3.
    sm->PlaySingle(sm->*clip);
}

void playBackgroundMusic() {
    if (SoundManager1* sm = SoundManager1::instance.live()) {
        sm->PlayBackgroundMusic();
    } else {
        log::warning("No sound manager to play the background music");
    }
}

void setActiveAt(const List<Ref<GameObject>>& list, long index, bool active, const char* who) {
    if (!list.has(index)) {
        log::warning(std::string(who) + ": no entry " + std::to_string(index) + " in a list of " +
                     std::to_string(list.size()) + "; step skipped");
        return;
    }
    setActiveIfPresent(list[index], active, who);
}

void setActiveIfPresent(const Ref<GameObject>& object, bool active, const char* who) {
    if (GameObject* o = object.get()) {
        o->setActive(active);
    } else {
        log::warning(std::string(who) + ": an object to " + (active ? "show" : "hide") +
                     " is gone; step skipped");
    }
}

// Objects that are gone or carry no Button are passed over without a warning.
void setButtonsInteractable(const List<Ref<GameObject>>& buttons, bool interactable) {
    for (const Ref<GameObject>& b : buttons) {
        if (GameObject* o = b.get()) {
            if (auto* button = o->getComponent<Button>())
                button->interactable = interactable;
        }
    }
}

void homeToSelection() {
    // selection_scene clears the other three values again on arrival but leaves "reset" alone, so
    // it has to be cleared here.
    sl::Prefs::setInt("reset", 0);
    sl::Prefs::setInt("goldVal", 0);
    sl::Prefs::setInt("completed", 0);
    GameManager2_new::Instance().scene_complete = false;
    playBackgroundMusic();
    sl::Scenes::load("selection_scene");
}
