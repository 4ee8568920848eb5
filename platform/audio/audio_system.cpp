/*
 * Drives all tracked sources once per frame in the input phase: drop dead references, advance each
 * active source, gather its voices, render clips that still lack samples, then call the output.
 * The voice list is a member rebuilt every frame.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"

namespace sl {

AudioSystem::AudioSystem(Engine& engine)
    : engine_(engine), output_(std::make_unique<SilentAudioOutput>()) {}

void AudioSystem::setOutput(std::unique_ptr<AudioOutput> output) {
    // A null argument brings back the silent output, so output_ can be used without a null check.
    output_ = output ? std::move(output) : std::make_unique<SilentAudioOutput>();
}

// Ignores a source already in the list; a duplicate would advance twice per frame.
void AudioSystem::track(AudioSource& source) {
    for (const Ref<AudioSource>& s : sources_) {
        if (s.get() == &source)
            return;
    }
    sources_.emplace_back(&source);
}

void AudioSystem::onPhase(FramePhase phase) {
    if (phase != FramePhase::Input)
        return;
    const float dt = engine_.time().unscaledDeltaTime;
    // Must come before the loop, which dereferences every entry unchecked.
    std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
    voices_.clear();
    for (const Ref<AudioSource>& s : sources_) {
        AudioSource* source = s.get();
        if (!source->isActiveAndEnabled() || source->isRemoved())
            continue;
        source->advance(dt);
        source->collectVoices(voices_);
    }
    if (output_->mixesSamples()) {
        // The clips are owned (shared) by their sources; rendering fills
        // samples in place before anything mixes them.
        for (const VoiceView& v : voices_)
            const_cast<AudioClip*>(v.clip)->ensureRendered();
    }
    output_->render(voices_, dt);
}

AudioSystem* audioSystem() {
    Engine* e = Engine::currentOrNull();
    return e ? e->system<AudioSystem>() : nullptr;
}

static const bool registered =
    registerSystem(typeid(AudioSystem), [](Engine& e) { return std::make_unique<AudioSystem>(e); });

}  // namespace sl
