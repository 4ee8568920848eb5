/*
 * Runs the drag and release steps of a piece, chosen by comparing the object's name. Nothing is
 * remembered here between frames: progress lives in the scene, as sprite alphas, positions and
 * which colliders are on. The spoon, tube and mixing steps destroy the piece's Drag at their goal,
 * so that their ending runs once. They hand over by enabling the next piece or by starting a
 * routine, by name, on the scene's controller.
 */
#include "game/activities/classic/drag_branches.h"

#include <string>

#include "game/activities/classic/Drag.h"
#include "game/activities/classic/classic_steps.h"
#include "game/audio/named_sounds.h"
#include "game/shell/GameManager.h"
#include "game/shell/shell_helpers.h"
#include "platform/tween/tween.h"

using namespace sl;

namespace classic {
namespace {

bool inside(Vec3 p, float x0, float x1, float y0, float y1) {
    return x0 < p.x && p.x < x1 && y0 < p.y && p.y < y1;
}

// Reading the flag also clears it, so a second call before the transform moves again returns
// false.
bool movedSinceLastLook(Transform& t) {
    bool moved = t.hasChanged;
    t.hasChanged = false;
    return moved;
}

// --- The spoon ---------------------------------------------------------------

void stirTheBowl(Drag& drag) {
    Transform& spoon = drag.transform();
    if (!movedSinceLastLook(spoon)) {
        sound::stopSound("mix_s");
        return;
    }
    if (!inside(spoon.position(), -3.018f, -0.823f, -0.16f, 1.602f))
        return;
    sound::playUnlessPlaying("mix_s");
    GameObject* items = find("items");
    if (!items)
        return;
    GameObject& washLayer = findChecked("wash_l");
    if (alphaOf(washLayer) > 0) {
        for (Transform* child : items->transform().children()) {
            addAlpha(child->gameObject(), -0.01f);
            setJelly(&child->gameObject(), true);
        }
        addAlpha(findChecked("final"), 0.02f);
    }
    // The alpha is read a second time because the fade above may just have cleared wash_l; the
    // ending then runs in that same frame.
    if (alphaOf(washLayer) > 0)
        return;
    // The colour is gone: the spoon leaves, the next button comes, coins fly.
    destroy(&drag);
    tween::moveLocalX(spoon, 15, 0.4f).ease(Ease::Linear);
    tween::moveLocal(findChecked("next").transform(), {3.1f, 0.93f, 0}, 0.7f)
        .ease(Ease::OutBack)
        .delay(2.3f);
    playParticles("TaskParticles");
    sound::stopSound("mix_s");
    if (!startRoutineOn("scene1_s", "scene_1", "create_coin"))
        log::error("Drag: no scene_1 on \"scene1_s\" to pay the stirring");
}

// --- The tube pieces -------------------------------------------------------------

struct TubeRail {
    const char* piece;
    float x, floor, snap;
    const char* raised;    // the piece that is drawn over it once it snaps
    const char* next;      // the piece whose collider comes on
    Vec3 hintHop, hintLoop;  // the hint's hop and loop, for curv3 and curv4
};

// The rows are in playing order: each row's next is the piece of the row below it, and the last
// hands over to the mixing tool. In every row floor lies below snap; curv3 slides at x 1.69 from y
// -2.16 up to -0.31.
constexpr TubeRail kRails[] = {
    {"curv3", 1.69f, -2.16f, -0.31f, "curv1", "curv4", {-1.14f, -0.47f, 0}, {-1.14f, 0.83f, 0}},
    {"curv4", -1.66f, -2.16f, -0.27f, "curv2", "curv6", {0.67f, -0.87f, 0}, {0.67f, 0.83f, 0}},
    {"curv6", 0.03f, -1.84f, 0.05f, "curv5", "item_d", {}, {}},
};

// Overrides the dragged position: x and z are fixed and y is held at or above the floor. For
// curv3, a drag to y -3 gives -2.16 and the piece stays draggable, while a drag to y 0.5 is past
// the snap height, so y becomes -0.31 and the dragging ends.
void slideTube(Drag& drag, const TubeRail& rail) {
    GameObject& piece = drag.gameObject();
    Transform& t = drag.transform();
    const bool lastPiece = std::string(rail.piece) == "curv6";
    Vec3 p = t.position();
    p.x = rail.x;
    p.y = std::max(p.y, rail.floor);
    p.z = 0;
    if (!lastPiece)
        setJelly(&piece, true);
    if (p.y < rail.snap) {
        t.setPosition(p);
        return;
    }
    p.y = rail.snap;
    t.setPosition(p);
    setSortingOrder(piece, 0);
    setSortingOrder(findChecked(rail.raised), 9);
    destroy(&drag);
    setColliderEnabled(rail.next, true);
    removeCollider(piece);
    GameObject& hint = findChecked("ind");
    // The old loop has to stop first, or it would go on moving the same transform as the tweens
    // below.
    tween::pauseAll(hint);
    if (lastPiece) {
        setSortingOrder(hint, 0);
        GameObject& mixHint = findChecked("ind2");
        setSortingOrder(mixHint, 50);
        tween::moveLocal(mixHint.transform(), {1.05f, -1.39f, 0}, 1.0f)
            .ease(Ease::Linear)
            .loops(-1, LoopType::Yoyo);
    } else {
        tween::moveLocal(hint.transform(), rail.hintHop, 0.1f).ease(Ease::OutBack);
        // The 0.15 s delay lets the 0.1 s hop finish, so the two do not move the hint at once.
        tween::moveLocal(hint.transform(), rail.hintLoop, 1.0f)
            .ease(Ease::Linear)
            .loops(-1)
            .delay(0.15f);
    }
    playManagerClip(&SoundManager1::slime_s);
}

// --- The mixing tool --------------------------------------------------------------

void fadeChildren(const char* parentName, float delta) {
    if (GameObject* parent = find(parentName)) {
        for (Transform* child : parent->transform().children())
            addAlpha(child->gameObject(), delta);
    }
}

// Each moved frame in the bowl adds 0.01 to clr_mix, so from alpha 0 it takes about 100 such
// frames, and holding the tool still makes no progress. The hint is hidden from 0.4 on, after
// about 40.
void mixTheColours(Drag& drag) {
    Transform& tool = drag.transform();
    if (!movedSinceLastLook(tool) || !inside(tool.position(), -4.05f, 3.29f, -2.65f, 1.65f))
        return;
    GameObject& mix = findChecked("clr_mix");
    GameObject& white = findChecked("white");
    if (alphaOf(mix) < 1) {
        fadeChildren("white", -0.01f);
        fadeChildren("drop_p", -0.01f);
        fadeChildren("clr_p", -0.01f);
        addAlpha(mix, 0.01f);
        addAlpha(white, -0.01f);
        setJelly(&mix, true);
        setJelly(&white, true);
        if (alphaOf(mix) >= 0.4f) {
            GameObject& mixHint = findChecked("ind2");
            tween::pauseAll(mixHint);
            setSortingOrder(mixHint, 0);
        }
        sound::playUnlessPlaying("mix_s");
    }
    if (alphaOf(mix) < 1)
        return;
    setJelly(&mix, false);
    setJelly(&white, false);
    // The tool serves two scenes whose controller objects differ in name but carry the same
    // scene2_s script. startRoutineOn returns false for the absent one, so only the controller
    // that is present pays.
    for (const char* controller : {"scene2_s", "scene3_s"}) {
        if (startRoutineOn(controller, "scene2_s", "enable_btn")) {
            playManagerClip(&SoundManager1::part);
            sound::stopSound("mix_s");
            startRoutineOn(controller, "scene2_s", "create_coin");
        }
    }
    removeCollider(drag.gameObject());
    destroy(&drag);
}

// --- The knife --------------------------------------------------------------------

void reachTheLipstick(Drag& drag) {
    // This runs on every drag frame in the rectangle. move_lipstick destroys the knife's Drag
    // before its first wait, which keeps one cut from being started repeatedly.
    if (inside(drag.transform().position(), -2.48f, 1.1f, 0.62f, 3.17f))
        startRoutineOn("scene3_s", "scene2_s", "move_lipstick");
}

}  // namespace

void pieceDragged(Drag& drag) {
    const std::string& name = drag.gameObject().name();
    if (name == "spoon")
        stirTheBowl(drag);
    for (const TubeRail& rail : kRails) {
        if (name == rail.piece)
            slideTube(drag, rail);
    }
    if (name == "item_d")
        mixTheColours(drag);
    if (name == "knife")
        reachTheLipstick(drag);
}

void pieceReleased(Drag& drag) {
    GameObject& piece = drag.gameObject();
    const std::string& name = piece.name();
    if (name == "spoon")
        sound::stopSound("mix_s");
    if (name == "items") {
        for (Transform* child : piece.transform().children())
            setJelly(&child->gameObject(), false);
    }
    if (name == "item_d") {
        setJelly(find("clr_mix"), false);
        setJelly(find("white"), false);
        sound::stopSound("mix_s");
    }
    for (const TubeRail& rail : kRails) {
        if (name == rail.piece) {
            setJelly(&piece, false);
            return;  // a tube piece stays where it was let go
        }
    }
    // The position is a single one shared by all pieces, so it has to hold this piece's pick-up
    // point when the release comes.
    drag.transform().setPosition(GameManager::Instance().old_pos);
}

}  // namespace classic
