/*
 * Drives playback on two shared channels, effects and background loop, and on throwaway sources
 * for sounds that may overlap. The effects operations all work on efxSource, so volume, loop and
 * pitch left by one call carry into the next unless that call sets them. Calls by name from scene
 * data arrive through the Named wrappers, which resolve the text with clipFromName first. Two
 * routines do delayed work: one stops the effects channel, the other destroys a throwaway object.
 */
#include "game/audio/SoundManagerCore.h"

void SoundManagerCore::describe(sl::ClassBuilder<SoundManagerCore>& c) {
    SL_BIND(c, efxSource);
    SL_BIND(c, musicSource);
    SL_BIND(c, efxBackgrondSource);
    SL_BIND(c, lowPitchRange);
    SL_BIND(c, highPitchRange);
    c.method("PlaySingle", &SoundManagerCore::PlaySingleNamed);
    c.method("PlaySingleAtEnd", &SoundManagerCore::PlaySingleAtEndNamed);
    c.method("PlaySingleAtEndAndStop", &SoundManagerCore::PlaySingleAtEndAndStopNamed);
    c.method("PlayMusicInDrag", &SoundManagerCore::PlayMusicInDragNamed);
    SL_BIND(c, StopPlaySingle);
    SL_BIND(c, StopPlayingMusicWithVolume);
    SL_BIND(c, PlayMusicInLoop);
    c.method("PlayMusicEfxBGInLoop", &SoundManagerCore::PlayMusicEfxBGInLoopNamed);
    SL_BIND(c, StopPlayingEfxBGMusicWithVolume);
    c.method("PlayIndependentSound", &SoundManagerCore::PlayIndependentSoundNamed);
    // PlayIndependentSound starts this routine by name, so the binding and that string have to
    // stay in step.
    SL_BIND(c, destroyEfxIndependentGO);
}

void SoundManagerCore::PlaySingle(ClipRef clip) {
    // Loop and volume are reset because PlayMusicInLoop and StopPlayingMusicWithVolume leave them
    // changed on this channel.
    efxSource->setLoop(false);
    efxSource->setVolume(1);
    efxSource->setClip(std::move(clip));
    efxSource->play();
}

void SoundManagerCore::PlaySingleAtEnd(ClipRef clip) {
    // A busy channel drops the request: nothing is queued to play later.
    if (efxSource->isPlaying())
        return;
    efxSource->setVolume(1);
    efxSource->setClip(std::move(clip));
    efxSource->play();
}

void SoundManagerCore::PlaySingleAtEndAndStop(ClipRef clip) {
    if (efxSource->isPlaying())
        return;
    efxSource->setClip(std::move(clip));
    efxSource->setLoop(false);
    efxSource->play();
}

void SoundManagerCore::PlayMusicInDrag(ClipRef clip) {
    PlaySingleAtEnd(std::move(clip));
}

void SoundManagerCore::StopPlaySingle() {
    efxSource->stop();
    efxSource->setLoop(false);
}

void SoundManagerCore::RandomizeSfx(const sl::List<ClipRef>& clips) {
    // The list must hold at least one clip, since the drawn index is used directly.
    const int index = sl::Random::range(0, clips.count());
    const float pitch = sl::Random::range(lowPitchRange, highPitchRange);
    efxSource->setPitch(pitch);
    efxSource->setClip(clips[index]);
    efxSource->play();
}

void SoundManagerCore::PlaySingleForSec(ClipRef clip, float t) {
    efxSource->setClip(std::move(clip));
    // Each call starts its own timer and cancels no earlier one: a 3 s call followed one second
    // later by a 5 s call has the second clip stopped after 2 s.
    startRoutine(stopSingleAfter(t));
    efxSource->play();
}

sl::Routine SoundManagerCore::stopSingleAfter(float t) {
    co_await sl::waitSeconds(t);
    StopPlaySingle();
}

void SoundManagerCore::StopPlayingMusicWithVolume() {
    // The channel stays at volume 0 after the stop; PlaySingle and PlaySingleAtEnd set it back to
    // 1.
    efxSource->setVolume(0);
    efxSource->stop();
}

void SoundManagerCore::PlayMusicInLoop(bool loop) {
    efxSource->setLoop(loop);
}

void SoundManagerCore::PlayMusicEfxBGInLoop(ClipRef clip) {
    efxBackgrondSource->setVolume(1);
    efxBackgrondSource->setClip(std::move(clip));
    efxBackgrondSource->setLoop(true);
    efxBackgrondSource->play();
}

void SoundManagerCore::StopPlayingEfxBGMusicWithVolume() {
    efxBackgrondSource->setVolume(0);
    efxBackgrondSource->stop();
}

void SoundManagerCore::PlayIndependentSound(ClipRef clip) {
    // A fresh root object at the origin with the platform's default name.
    sl::GameObject* holder = sl::createObject("New Game Object");
    sl::AudioSource* source = holder->addComponent<sl::AudioSource>();
    source->setClip(clip);
    source->play();
    // Must come before clip->length below, which dereferences the clip.
    if (!clip)
        throw sl::MissingReference("PlayIndependentSound: the clip is missing");
    // The receiver unpacks this list by position: object first, then length.
    startRoutine("destroyEfxIndependentGO",
                 sl::Value(std::vector<sl::Value>{sl::Value(holder), sl::Value(clip->length)}));
}

sl::Routine SoundManagerCore::destroyEfxIndependentGO(std::vector<sl::Value> args) {
    sl::Ref<sl::GameObject> holder;
    // With a list of another size, these defaults mean no wait and nothing to destroy.
    float length = 0;
    if (args.size() == 2) {
        if (auto o = sl::ValueAs<sl::Ref<sl::GameObject>>::get(args[0]))
            holder = *o;
        if (auto f = sl::ValueAs<float>::get(args[1]))
            length = *f;
    }
    co_await sl::waitSeconds(length);
    // The object went with its scene if that scene was left first.
    if (sl::GameObject* o = holder.get())
        sl::destroy(o);
}

ClipRef SoundManagerCore::clipFromName(const std::string& name) {
    // A filled clip field wins over a resource of the same name; an empty one falls through to the
    // resource lookup.
    if (const ClipRef* own = sl::fieldValue<ClipRef>(*this, name); own && *own)
        return *own;
    std::string error;
    auto asset = gameObject().engine().resources().asset(sl::AudioClip::kAssetKind, name, error);
    if (!asset)
        throw sl::ScriptError("no clip \"" + name + "\": " + error);
    return std::dynamic_pointer_cast<sl::AudioClip>(asset);
}
