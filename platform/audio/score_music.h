// Background music as a short score played by a real synthesiser: FluidSynth
// with a General MIDI soundfont (Debian's fluid-soundfont-gm), rendered once
// into a looping clip.
//
//   resources/sounds/background_music.yaml:
//     clip:
//       volume: 0.5
//       score:
//         tempo: 112            # beats a minute
//         beats: 16             # the loop's length
//         parts:
//           - {program: 11, velocity: 90, notes: "C5:1 E5:1 G5:2 -:1 A5+C6:1"}
//           - {program: 32, notes: "C3:2 G2:2"}
//           - {drums: true, notes: "36:1 42:0.5 42:0.5"}
//       fallback: {tone: 220, length: 4, attack: 0.2, release: 0.2, volume: 0.25}
//
// A note is NAME OCTAVE (C4 is middle C, sharps as C#4) or a MIDI number,
// ":" and its length in beats; "-" is a rest; "A5+C6" sounds together. A
// part that ends before `beats` is repeated to fill the loop.
//
// Decisions a reader may question:
// - The score is rendered offline into samples, not streamed through a live
//   synthesiser: the mixer, the music channel's volume and mute, looping and
//   recording then work exactly as for any clip, and a run is repeatable.
// - Rendering waits for the first time an output mixes the clip
//   (AudioClip::renderLater), so silent runs and tests never load the
//   soundfont.
// - The notes still ringing at the loop's end are rendered past it and added
//   onto its start, so the loop joins without a click or a cut-off tail.
// - Without FluidSynth or a soundfont the clip is the `fallback` recipe, with
//   one warning.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace sl {

class AudioClip;

struct ScorePart {
    int program = 0;  // General MIDI instrument, 0-127
    bool drums = false;
    int velocity = 90;
    struct Event {
        std::vector<int> keys;  // empty: a rest
        float beats = 1;
    };
    std::vector<Event> notes;
};

struct Score {
    float tempo = 120;
    float beats = 16;
    float volume = 0.5f;
    int sampleRate = 32000;
    std::vector<ScorePart> parts;

    float seconds() const { return beats * 60.0f / tempo; }
};

// Parses a notes line; false with the reason in error.
bool parseScoreNotes(const std::string& text, std::vector<ScorePart::Event>& out,
                     std::string& error);

// The soundfont found on this machine (Debian's places, or the file named
// by the environment variable SL_SOUNDFONT), or empty.
std::string findSoundfont();

// Renders the score with the soundfont; false with the reason in error
// (no synthesiser built in, no soundfont, a synthesiser failure).
bool renderScore(const Score& score, const std::string& soundfont, std::vector<float>& samples,
                 std::string& error);

}  // namespace sl
