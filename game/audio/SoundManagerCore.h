// What every sound manager shares: the three channels (effects, music,
// background loop), the random pitch range and the effect operations.
//
// The variants differ only in their scene-set clips, whether their manager
// survives scene loads, and a few background-music operations; those live in
// the subclasses. Each class keeps its own class-wide `instance` and claims
// it in Awake through claimInstance().
//
// The operations keep the game's exact channel semantics, including the
// surprising ones: RandomizeSfx leaves its pitch on the effects channel for
// every later effect, and the pending stop of PlaySingleForSec stops
// whatever the channel plays when it fires.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/script.h"

using ClipRef = std::shared_ptr<sl::AudioClip>;

class SoundManagerCore : public sl::Script {
public:
    static void describe(sl::ClassBuilder<SoundManagerCore>& c);

    sl::Ref<sl::AudioSource> efxSource;
    sl::Ref<sl::AudioSource> musicSource;
    sl::Ref<sl::AudioSource> efxBackgrondSource;
    float lowPitchRange = 0.95f;
    float highPitchRange = 1.05f;

    void PlaySingle(ClipRef clip);
    void PlaySingleAtEnd(ClipRef clip);
    void PlaySingleAtEndAndStop(ClipRef clip);
    void PlayMusicInDrag(ClipRef clip);
    void StopPlaySingle();
    void RandomizeSfx(const sl::List<ClipRef>& clips);
    void PlaySingleForSec(ClipRef clip, float t);
    void StopPlayingMusicWithVolume();
    void PlayMusicInLoop(bool loop);
    void PlayMusicEfxBGInLoop(ClipRef clip);
    void StopPlayingEfxBGMusicWithVolume();
    void PlayIndependentSound(ClipRef clip);

    // Waits for the length given in args[1], then destroys the object in
    // args[0]; started by name from PlayIndependentSound.
    sl::Routine destroyEfxIndependentGO(std::vector<sl::Value> args);

    // A clip named in a call by name (a button binding): one of the
    // manager's own clip fields by its data name (looked up in the class
    // registry, so each manager's describe() is its only list of clips),
    // else a clip resource path.
    ClipRef clipFromName(const std::string& name);

protected:
    // The game's instance rule, run in Awake. The first manager of a class
    // becomes its instance; a later one destroys its own object. Persistent
    // classes then mark the object to survive scene loads; per-scene ones
    // stop right after the self-destroy.
    template <class T>
    void claimInstance(sl::ClassWide<sl::Ref<T>>& instance, T* self, bool persistent) {
        if (!instance.get()) {
            instance = sl::Ref<T>(self);
        } else if (instance.live() != self) {
            sl::destroy(&gameObject());
            if (!persistent)
                return;
        }
        if (persistent)
            sl::dontDestroyOnLoad(&gameObject());
    }

private:
    sl::Routine stopSingleAfter(float t);
    // Wrappers so that bindings in scene data can name a clip.
    void PlaySingleNamed(std::string clip) { PlaySingle(clipFromName(clip)); }
    void PlaySingleAtEndNamed(std::string clip) { PlaySingleAtEnd(clipFromName(clip)); }
    void PlaySingleAtEndAndStopNamed(std::string clip) {
        PlaySingleAtEndAndStop(clipFromName(clip));
    }
    void PlayMusicInDragNamed(std::string clip) { PlayMusicInDrag(clipFromName(clip)); }
    void PlayMusicEfxBGInLoopNamed(std::string clip) { PlayMusicEfxBGInLoop(clipFromName(clip)); }
    void PlayIndependentSoundNamed(std::string clip) { PlayIndependentSound(clipFromName(clip)); }
};
