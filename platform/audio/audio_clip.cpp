/*
 * Builds mono AudioClip objects from asset data, either a YAML map that describes a sound or a
 * 16-bit PCM WAV file. loadClip is the entry point registered for the clip asset kind; it picks a
 * loader by the keys the map holds, and that loader fills a recipe, checks it and hands it to a
 * synthesizer, or passes the file's bytes to parseWav. Score clips take a different path: they
 * come back with a callback that fills in the samples later. A rejected description yields a null
 * pointer, with the reason in error.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/audio/layered_synth.h"
#include "platform/audio/score_music.h"
#include "platform/core/log.h"
#include "platform/visual/asset_file.h"

namespace sl {

// Renders one sample at a time as waveform value times envelope times volume. A negative length
// counts as zero and gives an empty clip. The caller must pass a positive sampleRate, because
// sample times are found by dividing by it; loadTone checks this before calling.
std::shared_ptr<AudioClip> synthesizeClip(const std::string& name, const ToneRecipe& recipe) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->length = recipe.length < 0 ? 0 : recipe.length;
    clip->sampleRate = recipe.sampleRate;
    // Rounded rather than truncated, so a product that lands just below a whole number does not
    // lose a sample: 0.2 s at 22050 Hz gives 4410.
    const int count = static_cast<int>(std::lround(clip->length * recipe.sampleRate));
    clip->samples.resize(count);
    // The xorshift state below must start non-zero, since zero would only ever produce zero.
    uint32_t noise = 0x9e3779b9u;
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / recipe.sampleRate;
        float envelope = 1;
        if (recipe.attack > 0 && t < recipe.attack)
            envelope = t / recipe.attack;
        // Attack and release are joined with min, so in a clip too short for both ramps the lower
        // one wins and the two do not multiply. With length 0.2 and release 0.05, t = 0.175 leaves
        // 0.025 s and an envelope of 0.5.
        const float untilEnd = clip->length - t;
        if (recipe.release > 0 && untilEnd < recipe.release)
            envelope = std::min(envelope, untilEnd / recipe.release);
        float s = 0;
        switch (recipe.shape) {
            case ToneRecipe::Shape::Tone:
            case ToneRecipe::Shape::Chirp: {
                const float k = clip->length > 0 ? t / clip->length : 0;
                const double hz = recipe.fromHz + (recipe.toHz - recipe.fromHz) * k;
                // Phase is accumulated, not computed as hz * t, because hz changes during a chirp
                // and the product would sweep too far. A chirp from 300 to 900 Hz runs at 600 Hz
                // halfway; equal end frequencies give a steady tone through the same code.
                phase += 2 * std::numbers::pi * hz / recipe.sampleRate;
                s = static_cast<float>(std::sin(phase));
                break;
            }
            case ToneRecipe::Shape::Noise:
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                // Dividing the 32-bit state by 2^31 gives 0..2, and subtracting one centres it on
                // zero as -1..1.
                s = static_cast<float>(noise) / 2147483648.0f - 1.0f;
                break;
            case ToneRecipe::Shape::Silence:
                break;
        }
        clip->samples[i] = s * envelope * recipe.volume;
    }
    return clip;
}

namespace {

// Assembles a little-endian value byte by byte, so host byte order and alignment do not matter.
// There is no bounds check: the caller must know that at + 3 is inside b. The top byte is widened
// to unsigned before the shift to keep it out of an int's sign bit.
uint32_t readU32(const std::vector<unsigned char>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t readU16(const std::vector<unsigned char>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

}  // namespace

// Walks the whole chunk list first and validates afterwards, so the fmt and data chunks may come
// in either order and unknown chunks are skipped. If a chunk kind is repeated, the last one read
// wins.
std::shared_ptr<AudioClip> parseWav(const std::string& name, const std::vector<unsigned char>& b,
                                    std::string& error) {
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        error = "not a RIFF/WAVE file";
        return nullptr;
    }
    int channels = 0, rate = 0, bits = 0, format = 0;
    size_t dataAt = 0, dataSize = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + at, b.begin() + at + 4);
        const size_t size = readU32(b, at + 4);
        const size_t body = at + 8;
        // The loop condition guarantees body <= b.size(), so this subtraction cannot wrap. Once it
        // passes, the reads inside the chunk stay within the buffer.
        if (size > b.size() - body) {
            error = "chunk \"" + id + "\" runs past the end of the file";
            return nullptr;
        }
        if (id == "fmt " && size >= 16) {
            format = readU16(b, body);
            channels = readU16(b, body + 2);
            rate = static_cast<int>(readU32(b, body + 4));
            bits = readU16(b, body + 14);
        } else if (id == "data") {
            dataAt = body;
            dataSize = size;
        }
        // RIFF chunks are padded to an even size and the pad byte is not counted in size, so a
        // 5-byte chunk advances by 6. Without this, later chunk headers would be read one byte
        // off.
        at = body + size + (size & 1);
    }
    // Also catches a file without a usable fmt chunk, because the fields then still hold zero. The
    // checks on channels and rate protect the divisions below.
    if (format != 1 || bits != 16 || channels < 1 || rate <= 0) {
        error = "only 16-bit PCM WAV files are supported";
        return nullptr;
    }
    // Zero can stand for "not found" because a chunk body starts at offset 20 at the earliest. A
    // data chunk that is present but empty passes and gives a clip with no samples.
    if (dataAt == 0) {
        error = "WAV file has no data chunk";
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = rate;
    // A frame is one 16-bit sample per channel, and integer division drops an incomplete last
    // frame: 10 bytes of stereo give 2 frames.
    const size_t frames = dataSize / (2 * channels);
    clip->samples.resize(frames);
    for (size_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) {
            // The cast to int16_t restores the sign, so 0x8000 becomes -32768 and then -1.0. The
            // channels are averaged, so a stereo frame of 16384 and 0 becomes 0.25 and the sum
            // cannot leave the -1..1 range.
            const auto v = static_cast<int16_t>(readU16(b, dataAt + (f * channels + c) * 2));
            sum += static_cast<float>(v) / 32768.0f;
        }
        clip->samples[f] = sum / channels;
    }
    clip->length = static_cast<float>(frames) / rate;
    return clip;
}

namespace {

// Declared ahead because loadScore uses it for its fallback, while the definition follows
// loadClip.
std::shared_ptr<AudioClip> loadTone(const YAML::Node& n, const std::string& path,
                                    const std::string& name, std::string& error);

// Fills one layer from its map. A wrong shape returns false with the reason in error, but a value
// that does not convert to a number throws, so the caller has to catch YAML exceptions, as
// loadLayered does.
bool readLayer(const YAML::Node& n, SynthLayer& layer, std::string& error) {
    // Accepts [300, 900] as a sweep or a single 440 as a constant frequency, which sets both ends
    // to the same value.
    auto pair = [&](const char* key) {
        const YAML::Node v = n[key];
        if (v.IsSequence() && v.size() == 2) {
            layer.fromHz = v[0].as<float>();
            layer.toHz = v[1].as<float>();
            return true;
        }
        if (v.IsScalar()) {
            layer.fromHz = layer.toHz = v.as<float>();
            return true;
        }
        error = std::string(key) + " expects [fromHz, toHz] or one frequency";
        return false;
    };
    // The voice is named by its key; all but crackle take frequencies.
    struct Voice {
        const char* key;
        SynthLayer::Kind kind;
    };
    static const Voice kVoices[] = {
        {"tone", SynthLayer::Kind::Tone}, {"chirp", SynthLayer::Kind::Chirp},
        {"noise", SynthLayer::Kind::Noise}, {"band", SynthLayer::Kind::Band},
        {"pop", SynthLayer::Kind::Pop},   {"crackle", SynthLayer::Kind::Crackle},
    };
    const Voice* voice = nullptr;
    // The first match in table order wins, so a layer that holds both tone and noise is read as a
    // tone.
    for (const Voice& v : kVoices) {
        if (n[v.key]) {
            voice = &v;
            break;
        }
    }
    if (!voice) {
        error = "a layer is one of tone, chirp, noise, band, pop or crackle";
        return false;
    }
    layer.kind = voice->kind;
    if (layer.kind == SynthLayer::Kind::Crackle)
        layer.perSecond = n["crackle"].as<float>();
    else if (!pair(voice->key))
        return false;
    layer.q = yamlFloat(n, "q", layer.q);
    layer.click = yamlFloat(n, "click", layer.click);
    layer.start = yamlFloat(n, "start", layer.start);
    layer.length = yamlFloat(n, "length", layer.length);
    layer.volume = yamlFloat(n, "volume", layer.volume);
    if (const YAML::Node e = n["envelope"]) {
        layer.envelope.attack = yamlFloat(e, "attack", layer.envelope.attack);
        layer.envelope.decay = yamlFloat(e, "decay", layer.envelope.decay);
        layer.envelope.release = yamlFloat(e, "release", layer.envelope.release);
    }
    return true;
}

std::shared_ptr<AudioClip> loadLayered(const YAML::Node& n, const std::string& path,
                                       const std::string& name, std::string& error) {
    LayeredRecipe recipe;
    try {
        recipe.length = yamlFloat(n, "length", recipe.length);
        recipe.volume = yamlFloat(n, "volume", recipe.volume);
        recipe.sampleRate = static_cast<int>(yamlFloat(n, "sampleRate", recipe.sampleRate));
        recipe.variations = static_cast<int>(yamlFloat(n, "variations", 1));
        if (const YAML::Node v = n["vary"]) {
            recipe.varyPitch = yamlFloat(v, "pitch", 0);
            recipe.varyTiming = yamlFloat(v, "timing", 0);
        }
        if (!n["layers"].IsSequence() || n["layers"].size() == 0) {
            error = "clip \"" + path + "\": layers expects a list of voices";
            return nullptr;
        }
        for (const YAML::Node& l : n["layers"]) {
            SynthLayer layer;
            std::string why;
            // A non-map entry never reaches readLayer, so why stays empty and the message falls
            // back to "expected a map". The YAML mark counts lines from zero, hence the + 1.
            if (!l.IsMap() || !readLayer(l, layer, why)) {
                error = "clip \"" + path + "\", layer at line " +
                        std::to_string(l.Mark().line + 1) + ": " +
                        (why.empty() ? "expected a map" : why);
                return nullptr;
            }
            recipe.layers.push_back(layer);
        }
    } catch (const YAML::Exception& e) {
        error = "clip \"" + path + "\": " + e.what();
        return nullptr;
    }
    // Checked before synthesis, which allocates samples for every variation and divides by
    // sampleRate. A variations value of 3 means the clip itself plus two extra takes.
    if (recipe.sampleRate <= 0 || recipe.length <= 0 || recipe.length > 60 ||
        recipe.variations < 1 || recipe.variations > 16) {
        error = "clip \"" + path +
                "\": needs a positive sampleRate, a length up to 60 s and 1 to 16 variations";
        return nullptr;
    }
    return synthesizeLayered(name, recipe);
}

// Parses and checks the score now but leaves rendering to the clip's callback, so mistakes in the
// notes or the fallback are reported at load time and not when the music first plays.
std::shared_ptr<AudioClip> loadScore(const YAML::Node& n, const std::string& path,
                                     const std::string& name, std::string& error) {
    Score score;
    const YAML::Node s = n["score"];
    try {
        score.tempo = yamlFloat(s, "tempo", score.tempo);
        score.beats = yamlFloat(s, "beats", score.beats);
        score.volume = yamlFloat(n, "volume", score.volume);
        // Written as !(x > 0) so that NaN is rejected along with zero and negative values.
        if (!(score.tempo > 0) || !(score.beats > 0) || score.seconds() > 120) {
            error = "clip \"" + path + "\": a score needs a positive tempo and beats, at most 2 minutes";
            return nullptr;
        }
        for (const YAML::Node& p : s["parts"]) {
            ScorePart part;
            part.program = static_cast<int>(yamlFloat(p, "program", 0));
            part.velocity = static_cast<int>(yamlFloat(p, "velocity", part.velocity));
            part.drums = p["drums"] && p["drums"].as<bool>();
            std::string why;
            if (!parseScoreNotes(p["notes"] ? p["notes"].as<std::string>() : "", part.notes,
                                 why)) {
                error = "clip \"" + path + "\", part at line " +
                        std::to_string(p.Mark().line + 1) + ": " + why;
                return nullptr;
            }
            score.parts.push_back(std::move(part));
        }
    } catch (const YAML::Exception& e) {
        error = "clip \"" + path + "\": " + e.what();
        return nullptr;
    }
    std::shared_ptr<AudioClip> fallback;
    // The fallback goes through loadTone, so it can be a tone, chirp, noise or silence but not
    // layers or another score. It is synthesized right away, and the suffix on the path marks its
    // error messages.
    if (n["fallback"]) {
        fallback = loadTone(n["fallback"], path + " (fallback)", name, error);
        if (!fallback)
            return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = score.sampleRate;
    clip->length = score.seconds();
    // Rendered when an output first mixes it; until then the clip has its
    // length and no samples.
    clip->renderLater = [score, fallback, path](AudioClip& c) {
        // The clip arrives as a parameter; capturing its shared pointer in its own callback would
        // create a cycle that keeps it alive. ensureRendered clears the callback before calling
        // it, so a failed render is not tried again.
        std::string why;
        if (renderScore(score, findSoundfont(), c.samples, why))
            return;
        log::warning("Music \"" + path + "\" plays its plain fallback: " + why);
        // Rate and length must be replaced together with the samples, or the fallback would play
        // at the wrong speed or end at the score's length.
        if (fallback) {
            c.samples = fallback->samples;
            c.sampleRate = fallback->sampleRate;
            c.length = fallback->length;
        }
    };
    return clip;
}

}  // namespace

namespace {

std::shared_ptr<AudioClip> loadWavFile(const std::filesystem::path& file, const std::string& name,
                                       std::string& error) {
    std::vector<unsigned char> bytes;
    if (!readBinaryFile(file, bytes)) {
        error = "cannot read " + file.string();
        return nullptr;
    }
    auto clip = parseWav(name, bytes, error);
    if (!clip)
        error = file.string() + ": " + error;
    return clip;
}

// Looks for a YAML description first and for a bare WAV file second. A null body with an error set
// means the description itself failed, which must not be hidden by falling through to the WAV.
std::shared_ptr<Asset> loadClip(const std::filesystem::path& contentDir, const std::string& path,
                                std::string& error) {
    const std::string baseName = assetBaseName(path);
    std::optional<YAML::Node> body = readAssetYaml(contentDir, path, "clip", error);
    if (!body) {
        if (!error.empty())
            return nullptr;
        if (auto wav = findAssetFile(contentDir, path, "wav"))
            return loadWavFile(*wav, baseName, error);
        error = "no clip \"" + path + "\" (resources/" + path + ".yaml or .wav)";
        return nullptr;
    }
    const YAML::Node& n = *body;
    if (!n.IsMap()) {
        error = "clip \"" + path + "\": expected a map";
        return nullptr;
    }
    // For layered clips the name also seeds the noise and the variations, so changing it changes
    // the samples.
    const std::string name = n["name"] ? n["name"].as<std::string>() : baseName;
    if (n["wav"]) {
        // Resolved against the folder of the YAML file: path "sounds/click" with wav "click.wav"
        // gives resources/sounds/click.wav under contentDir.
        std::filesystem::path dir =
            (contentDir / "resources" / path).parent_path() / n["wav"].as<std::string>();
        return loadWavFile(dir, name, error);
    }
    // When several keys are present the order decides: wav, then layers, then score, then the
    // simple shapes.
    if (n["layers"])
        return loadLayered(n, path, name, error);
    if (n["score"])
        return loadScore(n, path, name, error);
    return loadTone(n, path, name, error);
}

// Reads the single-voice forms. Shape keys are tested in order, so tone wins over chirp, noise and
// silence. For noise and silence only the presence of the key counts and its value is not read.
std::shared_ptr<AudioClip> loadTone(const YAML::Node& n, const std::string& path,
                                    const std::string& name, std::string& error) {
    ToneRecipe recipe;
    try {
        if (n["tone"]) {
            recipe.shape = ToneRecipe::Shape::Tone;
            recipe.fromHz = recipe.toHz = n["tone"].as<float>();
        } else if (n["chirp"]) {
            recipe.shape = ToneRecipe::Shape::Chirp;
            if (!n["chirp"].IsSequence() || n["chirp"].size() != 2) {
                error = "clip \"" + path + "\": chirp expects [fromHz, toHz]";
                return nullptr;
            }
            recipe.fromHz = n["chirp"][0].as<float>();
            recipe.toHz = n["chirp"][1].as<float>();
        } else if (n["noise"]) {
            recipe.shape = ToneRecipe::Shape::Noise;
        } else if (n["silence"]) {
            recipe.shape = ToneRecipe::Shape::Silence;
        } else {
            error = "clip \"" + path + "\": expected tone, chirp, noise, silence or wav";
            return nullptr;
        }
    } catch (const YAML::Exception& e) {
        error = "clip \"" + path + "\": " + e.what();
        return nullptr;
    }
    recipe.length = yamlFloat(n, "length", recipe.length);
    recipe.attack = yamlFloat(n, "attack", recipe.attack);
    recipe.release = yamlFloat(n, "release", recipe.release);
    recipe.volume = yamlFloat(n, "volume", recipe.volume);
    recipe.sampleRate = static_cast<int>(yamlFloat(n, "sampleRate", recipe.sampleRate));
    // synthesizeClip divides by this rate and has no check of its own.
    if (recipe.sampleRate <= 0) {
        error = "clip \"" + path + "\": sampleRate must be positive";
        return nullptr;
    }
    return synthesizeClip(name, recipe);
}

// Initialised for its side effect, which ties the clip asset kind to loadClip.
const bool registered = registerAssetKind(AudioClip::kAssetKind, loadClip);

}  // namespace
}  // namespace sl
