/*
 * Turns note text into timed events and renders a score through FluidSynth into one mono loop.
 * Parsing gives each part a list of chords and rests with lengths in beats; scheduling repeats
 * that list to fill the loop and converts it to note changes sorted by time; rendering feeds those
 * changes to the synthesiser block by block, folds the ringing tail back onto the start and scales
 * the result to the score's volume. Scheduling and rendering must number the melodic channels
 * alike, or parts would sound with each other's instruments.
 */
#include "platform/audio/score_music.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#ifdef SL_HAVE_FLUIDSYNTH
#include <fluidsynth.h>
#endif

namespace sl {
namespace {

// "C#4" -> 61; a plain number is taken as it is.
bool parseKey(const std::string& text, int& key) {
    if (text.empty())
        return false;
    if (std::isdigit(static_cast<unsigned char>(text[0]))) {
        char* end = nullptr;
        long v = std::strtol(text.c_str(), &end, 10);
        if (*end != '\0' || v < 0 || v > 127)
            return false;
        key = static_cast<int>(v);
        return true;
    }
    // Semitones above C, though indexed from A, because an octave number changes at C.
    static const int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    if (letter < 'A' || letter > 'G')
        return false;
    int semitone = kSemitones[letter - 'A'];
    size_t at = 1;
    if (at < text.size() && (text[at] == '#' || text[at] == 'b')) {
        semitone += text[at] == '#' ? 1 : -1;
        ++at;
    }
    char* end = nullptr;
    long octave = std::strtol(text.c_str() + at, &end, 10);
    // The size check rejects a name without an octave, such as "C#", for which strtol would
    // quietly give 0.
    if (at >= text.size() || *end != '\0' || octave < -1 || octave > 9)
        return false;
    // "C#4" gives (4 + 1) * 12 + 1 = 61. The range check is still needed after the octave check:
    // G9 is 127, but G#9 would be 128 and Cb-1 would be -1.
    key = static_cast<int>((octave + 1) * 12 + semitone);
    return key >= 0 && key <= 127;
}

}  // namespace

// Events are appended to out as they are parsed, so after a failure out still holds those before
// the bad token. Empty text succeeds and adds nothing.
bool parseScoreNotes(const std::string& text, std::vector<ScorePart::Event>& out,
                     std::string& error) {
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        const size_t colon = token.find(':');
        ScorePart::Event event;
        // Without a colon the position is npos, so substr takes the whole token and the event
        // keeps its default length of one beat.
        std::string pitches = token.substr(0, colon);
        if (colon != std::string::npos) {
            char* end = nullptr;
            event.beats = std::strtof(token.c_str() + colon + 1, &end);
            // Written as a negated comparison so that NaN is refused too; "C4:" reads as 0 and
            // also fails here.
            if (*end != '\0' || !(event.beats > 0)) {
                error = "note \"" + token + "\": the length after ':' must be a positive number";
                return false;
            }
        }
        // A rest skips the chord but is still stored, since its beats move the following notes
        // along.
        if (pitches != "-") {
            std::istringstream chord(pitches);
            std::string name;
            while (std::getline(chord, name, '+')) {
                int key = 0;
                if (!parseKey(name, key)) {
                    error = "note \"" + token + "\": \"" + name +
                            "\" is not a note (C4, F#5, a MIDI number or - for a rest)";
                    return false;
                }
                event.keys.push_back(key);
            }
        }
        out.push_back(std::move(event));
    }
    return true;
}

std::string findSoundfont() {
    // SL_SOUNDFONT names another soundfont (or, pointing nowhere, none).
    if (const char* chosen = std::getenv("SL_SOUNDFONT")) {
        // The error_code overload makes an unreadable path count as absent instead of throwing.
        // Once the variable is set, the standard places below are not tried.
        std::error_code ec;
        return std::filesystem::is_regular_file(chosen, ec) ? chosen : "";
    }
    for (const char* path : {"/usr/share/sounds/sf2/FluidR3_GM.sf2",
                             "/usr/share/sounds/sf2/default-GM.sf2",
                             "/usr/share/soundfonts/default.sf2"}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec))
            return path;
    }
    return {};
}

#ifdef SL_HAVE_FLUIDSYNTH

namespace {

struct NoteChange {
    double at;  // seconds
    int channel;
    int key;
    int velocity;  // 0: off
};

// Melodic parts take channels 0-8 and 10-15; channel 9 is the drum kit.
int melodicChannel(int index) {
    // Index 8 stays 8, 9 becomes 10 and 14 becomes 15; further melodic parts share channel 15.
    return index < 9 ? index : std::min(index + 1, 15);
}

std::vector<NoteChange> scheduleNotes(const Score& score) {
    std::vector<NoteChange> changes;
    const double secondsPerBeat = 60.0 / score.tempo;
    int melodic = 0;
    for (const ScorePart& part : score.parts) {
        // The channel is taken before the empty-part check below, so a part without notes still
        // uses up its number, just as it does when renderScore assigns programs.
        const int channel = part.drums ? 9 : melodicChannel(melodic++);
        double beatsInPart = 0;
        for (const ScorePart::Event& e : part.notes)
            beatsInPart += e.beats;
        // A part with no beats would never advance the loop below, which would then run forever.
        if (beatsInPart <= 0)
            continue;
        // The small tolerance absorbs rounding in the summed lengths, so a sliver of a note does
        // not start at the loop's end.
        for (double beat = 0; beat < score.beats - 1e-6;) {
            for (const ScorePart::Event& e : part.notes) {
                if (beat >= score.beats - 1e-6)
                    break;
                // Cuts a note at the loop's end: three beats starting at beat 14 of 16 become two.
                const double length = std::min<double>(e.beats, score.beats - beat);
                for (int key : e.keys) {
                    // At tempo 120 a one-beat note at beat 2 starts at 1.0 s and is released at
                    // 1.49 s.
                    changes.push_back({beat * secondsPerBeat, channel, key, part.velocity});
                    // Released a hair early, so repeated notes re-strike cleanly.
                    changes.push_back(
                        {(beat + length) * secondsPerBeat - 0.01, channel, key, 0});
                }
                beat += e.beats;
            }
        }
    }
    // Parts were added one after another, but renderScore walks the list once in time order. The
    // stable sort keeps simultaneous changes in the order they were added.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const NoteChange& a, const NoteChange& b) { return a.at < b.at; });
    return changes;
}

void quietLogs(int, const char*, void*) {}

}  // namespace

bool renderScore(const Score& score, const std::string& soundfont, std::vector<float>& samples,
                 std::string& error) {
    if (soundfont.empty()) {
        error = "no General MIDI soundfont (install fluid-soundfont-gm)";
        return false;
    }
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, quietLogs, nullptr);
    fluid_settings_t* settings = new_fluid_settings();
    // The settings are filled in before the synthesiser is created from them; the sample rate must
    // match the one used below to turn frames into seconds.
    fluid_settings_setnum(settings, "synth.sample-rate", score.sampleRate);
    fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_settings_setint(settings, "synth.reverb.active", 1);
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    fluid_settings_setnum(settings, "synth.gain", 0.6);
    fluid_synth_t* synth = new_fluid_synth(settings);
    bool ok = synth && fluid_synth_sfload(synth, soundfont.c_str(), 1) != FLUID_FAILED;
    if (!ok) {
        error = "the synthesiser could not load " + soundfont;
    } else {
        int melodic = 0;
        for (const ScorePart& part : score.parts) {
            if (part.drums)
                continue;
            fluid_synth_program_change(synth, melodicChannel(melodic++),
                                       std::clamp(part.program, 0, 127));
        }
        // 16 beats at tempo 120 last 8 s, which is 256000 frames at 32000 Hz, with 96000 more for
        // the tail.
        const int loopFrames = static_cast<int>(std::lround(score.seconds() * score.sampleRate));
        const int tailFrames = score.sampleRate * 3;  // ringing notes and reverb
        std::vector<float> left(loopFrames + tailFrames), right(loopFrames + tailFrames);
        std::vector<NoteChange> changes = scheduleNotes(score);
        size_t next = 0;
        int frame = 0;
        constexpr int kBlock = 64;
        while (frame < loopFrames + tailFrames) {
            const double now = static_cast<double>(frame) / score.sampleRate;
            // Changes take effect only at block starts, so at 32000 Hz a note can sound up to 2 ms
            // late, the length of a 64-frame block.
            for (; next < changes.size() && changes[next].at <= now; ++next) {
                const NoteChange& c = changes[next];
                if (c.velocity > 0)
                    fluid_synth_noteon(synth, c.channel, c.key, c.velocity);
                else
                    fluid_synth_noteoff(synth, c.channel, c.key);
            }
            if (frame >= loopFrames && next >= changes.size())
                fluid_synth_all_notes_off(synth, -1);
            const int n = std::min(kBlock, loopFrames + tailFrames - frame);
            fluid_synth_write_float(synth, n, left.data() + frame, 0, 1, right.data() + frame, 0,
                                    1);
            frame += n;
        }
        samples.assign(loopFrames, 0.0f);
        // The modulo adds the tail onto the start, as if the loop had already played before. A
        // tail longer than the loop wraps several times: with a 1 s loop, sample 0 sums the frames
        // at 0, 1, 2 and 3 s.
        for (int i = 0; i < loopFrames + tailFrames; ++i)
            samples[i % loopFrames] += 0.5f * (left[i] + right[i]);
        float peak = 0;
        for (float s : samples)
            peak = std::max(peak, std::abs(s));
        // The peak is measured after folding, since the added tail can raise it. A peak of 0.8
        // with volume 0.5 gives a gain of 0.625; a silent score stays silent instead of dividing
        // by zero.
        const float gain = peak > 0 ? score.volume / peak : 0;
        for (float& s : samples)
            s *= gain;
    }
    // The synthesiser goes first because it still refers to the settings.
    if (synth)
        delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return ok;
}

#else

// Keeps the same signature, so callers build unchanged and get a reason; samples is left
// untouched.
bool renderScore(const Score&, const std::string&, std::vector<float>&, std::string& error) {
    error = "this build has no synthesiser (FluidSynth was not found when it was built)";
    return false;
}

#endif

}  // namespace sl
