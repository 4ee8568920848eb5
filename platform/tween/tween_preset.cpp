/*
 * Builds one tween from a component's scene fields and drives it by direct calls, by named
 * messages or for a whole object at once. Every control call goes through ensureTween, which makes
 * the tween on first use, so calls and Awake may come in either order. When the tween completes,
 * its callback runs runBindings, which sends each binding's operation to its target. The ById
 * forms compare against the preset's own id, while the static helpers gather the presets of an
 * object and call the same methods.
 */
#include "platform/tween/tween_preset.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/tween/color_targets.h"

namespace sl {

void TweenPreset::describe(ClassBuilder<TweenPreset>& c) {
    SL_BIND(c, kind);
    SL_BIND(c, id);
    SL_BIND(c, to);
    SL_BIND(c, value);
    SL_BIND(c, color);
    SL_BIND(c, duration);
    SL_BIND(c, delay);
    SL_BIND(c, ease);
    SL_BIND(c, loops);
    SL_BIND(c, loopType);
    SL_BIND(c, autoplay);
    SL_BIND(c, unscaledTime);
    SL_BIND(c, rotateMode);
    SL_BIND(c, jumpHeight);
    SL_BIND(c, jumps);
    SL_BIND(c, vibrato);
    SL_BIND(c, elasticity);
    SL_BIND(c, waypoints);
    SL_BIND(c, pathMode);
    SL_BIND(c, onComplete);
    // Bindings and messages use these strings as operation names, so changing one breaks scene
    // data that names it.
    c.method("Play", &TweenPreset::play);
    c.method("Restart", &TweenPreset::restart);
    c.method("Rewind", &TweenPreset::rewind);
    c.method("Pause", &TweenPreset::pause);
    c.method("PlayById", &TweenPreset::playById);
    c.method("RestartById", &TweenPreset::restartById);
    c.method("RewindById", &TweenPreset::rewindById);
    c.method("PauseById", &TweenPreset::pauseById);
}

// Reads the fields as they are at this moment, so later changes to them do not reach a tween
// already made. The kind picks which fields count: LocalMoveX uses value, for example, while
// LocalMove uses to.
Tween TweenPreset::makeTween() {
    Transform& t = transform();
    switch (kind) {
        case TweenPresetKind::LocalMove:
            return tween::moveLocal(t, to, duration);
        case TweenPresetKind::LocalMoveX:
            return tween::moveLocalX(t, value, duration);
        case TweenPresetKind::LocalMoveY:
            return tween::moveLocalY(t, value, duration);
        case TweenPresetKind::LocalMoveZ:
            return tween::moveLocalZ(t, value, duration);
        case TweenPresetKind::Move:
            return tween::move(t, to, duration);
        case TweenPresetKind::LocalJump:
            return tween::jumpLocal(t, to, jumpHeight, jumps, duration);
        case TweenPresetKind::Jump:
            return tween::jump(t, to, jumpHeight, jumps, duration);
        case TweenPresetKind::LocalRotate:
            return tween::rotateLocal(t, to, duration, rotateMode);
        case TweenPresetKind::Rotate:
            return tween::rotate(t, to, duration, rotateMode);
        case TweenPresetKind::LocalRotateBy:
            return tween::rotateLocalBy(t, to, duration);
        case TweenPresetKind::Scale:
            return tween::scale(t, to, duration);
        case TweenPresetKind::UniformScale:
            return tween::scale(t, value, duration);
        case TweenPresetKind::PunchScale:
            return tween::punchScale(t, to, duration, vibrato, elasticity);
        case TweenPresetKind::LocalPath:
            return tween::pathLocal(t, waypoints, duration, pathMode);
        case TweenPresetKind::Delay:
            return tween::delayedCall(*this, duration, nullptr);
        case TweenPresetKind::Color:
        case TweenPresetKind::Fade: {
            std::optional<ColorTarget> target = findColorTarget(gameObject());
            if (!target) {
                log::error("TweenPreset \"" + id + "\" on \"" + gameObject().name() +
                           "\": the object has no component with a colour");
                return {};
            }
            if (kind == TweenPresetKind::Fade) {
                return tween::fade(target->owner, std::move(target->get), std::move(target->set),
                                   value, duration);
            }
            return tween::color(target->owner, std::move(target->get), std::move(target->set),
                                color, duration);
        }
    }
    return {};
}

void TweenPreset::ensureTween() {
    if (made_ || isDestroyed())
        return;
    // Set whatever makeTween returns, so a preset without a colour component logs its error once
    // instead of at each later call.
    made_ = true;
    tween_ = makeTween();
    // Keeping the completed tween in the store is what lets restart and rewind work after it has
    // finished.
    tween_.delay(delay).loops(loops, loopType).unscaledTime(unscaledTime).keepAfterComplete();
    if (kind != TweenPresetKind::Delay)
        tween_.ease(ease);
    // The callback holds a Ref and tests it, since the preset may be gone by the time the tween
    // completes.
    Ref<TweenPreset> self(this);
    tween_.onComplete([self] {
        if (TweenPreset* p = self.get())
            p->runBindings();
    });
    // Paused before it has advanced, so the start value is not read until the tween is resumed and
    // its delay has passed.
    if (!autoplay)
        tween_.pause();
}

// Sends the operations in list order. A missing target or an unhandled operation only logs a
// warning, and the remaining bindings still run.
void TweenPreset::runBindings() {
    Engine& engine = gameObject().engine();
    for (const TweenBinding& b : onComplete) {
        GameObject* target = b.target.get();
        if (!target) {
            log::warning("TweenPreset \"" + id + "\" on \"" + gameObject().name() +
                         "\": the target of \"" + b.operation + "\" is missing");
            continue;
        }
        if (engine.sendMessage(*target, b.operation, b.argument) == 0) {
            log::warning("TweenPreset \"" + id + "\": no handler \"" + b.operation + "\" on \"" +
                         target->name() + "\"");
        }
    }
}

void TweenPreset::play() {
    ensureTween();
    tween_.play();
}

void TweenPreset::restart() {
    ensureTween();
    tween_.restart();
}

void TweenPreset::rewind() {
    ensureTween();
    tween_.rewind();
}

// If this is the first call, before Awake, the tween is made and paused here; Awake then finds
// made_ set and leaves it paused even with autoplay on.
void TweenPreset::pause() {
    ensureTween();
    tween_.pause();
}

// The match is exact: an empty wanted reaches only presets whose id is empty, unlike playOn, where
// an empty id means all.
void TweenPreset::playById(std::string wanted) {
    if (wanted == id)
        play();
}
void TweenPreset::restartById(std::string wanted) {
    if (wanted == id)
        restart();
}
void TweenPreset::rewindById(std::string wanted) {
    if (wanted == id)
        rewind();
}
void TweenPreset::pauseById(std::string wanted) {
    if (wanted == id)
        pause();
}

namespace {

// Collects the presets before calling fn, and counts each one it calls, whether or not the call
// changed anything: with presets a, b, a and id "a" the result is 2.
template <class Fn>
int forPresets(GameObject& object, std::string_view id, Fn fn) {
    std::vector<TweenPreset*> presets;
    object.getComponents<TweenPreset>(presets);
    int reached = 0;
    for (TweenPreset* p : presets) {
        if (id.empty() || p->id == id) {
            fn(*p);
            ++reached;
        }
    }
    return reached;
}

}  // namespace

int TweenPreset::playOn(GameObject& object, std::string_view id) {
    return forPresets(object, id, [](TweenPreset& p) { p.play(); });
}
int TweenPreset::restartOn(GameObject& object, std::string_view id) {
    return forPresets(object, id, [](TweenPreset& p) { p.restart(); });
}
int TweenPreset::rewindOn(GameObject& object, std::string_view id) {
    return forPresets(object, id, [](TweenPreset& p) { p.rewind(); });
}
int TweenPreset::pauseOn(GameObject& object, std::string_view id) {
    return forPresets(object, id, [](TweenPreset& p) { p.pause(); });
}

SL_REGISTER(TweenPreset);

}  // namespace sl
