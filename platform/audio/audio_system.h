// Advances every enabled sound source by the unscaled frame time at the
// start of each frame and hands the audible voices to the output backend
// (silent by default; the window installs a real one).
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/random.h"

namespace sl {

class AudioSource;

class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(Engine& engine);

    void onPhase(FramePhase phase) override;

    void setOutput(std::unique_ptr<AudioOutput> output);
    AudioOutput& output() { return *output_; }
    // The silent output, or nullptr when another backend is installed.
    SilentAudioOutput* silentOutput() { return dynamic_cast<SilentAudioOutput*>(output_.get()); }

    void track(AudioSource& source);
    // Which of a clip's takes a new play uses: from the system's own seeded
    // source, so sound never shifts the game's random numbers.
    int pickTake(int takeCount) { return takes_.range(0, takeCount); }

private:
    Engine& engine_;
    std::unique_ptr<AudioOutput> output_;
    std::vector<Ref<AudioSource>> sources_;
    std::vector<VoiceView> voices_;
    RandomSource takes_{0x5eed};
};

// The audio system of the current engine.
AudioSystem* audioSystem();

}  // namespace sl
