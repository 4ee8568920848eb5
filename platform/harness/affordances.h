// What a player could act on right now, found without knowing the game:
// the random player (monkey.h) picks among these, and a state with none of
// them and no work pending is a dead end.
//
// Targets, each aimed at exactly as the play-script verbs aim (Play's
// screenPointOf), so that a step the random player takes replays as a
// script line:
//   control    an active UI control that is usable (interactable Button,
//              Toggle, Slider, an EventTrigger, or a script declaring
//              OnPointerDown/Up/Click), top-most at the centre of its rect;
//   pressable  an enabled collider (3D or 2D) whose object answers pointer
//              events (a class declaring OnMouseDown/Drag/Up), carries a
//              behaviour script (scripts that read the pointer themselves,
//              such as a 3D press button), or sits under a finger gesture
//              (FingerDownEvent, FingerUpEvent), and that is the first thing
//              under its aim point;
//   draggable  the same, under a FingerDrag or a RotaryDial;
//   hinted     the object an active Hint points at (platform/input/hint.h),
//              with the hint's drop target, if any.
// An advert dialog of the simulator (consent, card, rate popup) is on top of
// all of them: it is answered first.
//
// Decisions a reader may question:
// - A target must be reachable by a name the script verbs resolve to that
//   very object (its name, else a path of parents); an object that shares
//   its whole path with another cannot be named and is left out.
// - A collider behind a UI graphic still counts: the input layer gives the
//   press to both, as it does in the window.
// - "Pending" counts routines that will run again, delayed and repeating
//   calls, tweens on their way to an end (not endless loops) and awake
//   dynamic bodies. Any of these may change what can be acted on.
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"

namespace sl {

class Engine;
class GameObject;
class Play;

enum class TargetKind { Control, Pressable, Draggable, Hinted };
const char* targetKindName(TargetKind kind);

struct ActionTarget {
    GameObject* object = nullptr;
    std::string name;  // what a script line names it by
    TargetKind kind = TargetKind::Pressable;
    Vec2 point;                   // where a finger lands on it
    GameObject* dropOn = nullptr;  // hinted drags: where to let go
};

enum class AdvertDialog { None, Consent, Card, RatePopup };

struct Affordances {
    AdvertDialog advert = AdvertDialog::None;
    std::vector<ActionTarget> targets;
    bool any() const { return advert != AdvertDialog::None || !targets.empty(); }
};

Affordances findAffordances(Play& play);

// Every on-screen collider (triggers too) a dragged object could be let go
// on, other than the dragged object, its parents and its children.
std::vector<ActionTarget> dropTargets(Play& play, const GameObject& dragged);

// The name or path of parents that Engine::find resolves to this object,
// or empty when there is none (or it cannot be written in a script line).
std::string scriptNameOf(const Engine& engine, const GameObject& object);

struct PendingWork {
    int routines = 0;
    int calls = 0;
    int tweens = 0;
    int movingBodies = 0;
    bool any() const { return routines + calls + tweens + movingBodies > 0; }
    // "2 routines, 1 tween"; "nothing" when idle.
    std::string describe() const;
};

PendingWork pendingWork(Engine& engine);

// An end panel is up: an active object named "EndPanel" (the activities'
// shared end screen, or any scene's own).
bool endPanelShown(const Engine& engine);

// Nothing but the back key can be acted on and no work is pending, outside
// an end panel. `why` gets a description for reports.
bool isStuck(Play& play, std::string& why);

}  // namespace sl
