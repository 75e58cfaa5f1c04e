/*
 * Turns a clip name into samples without any recordings. RecipeFor looks for known words in the
 * simplified name, then for a sound index, and falls back to Blip; Compose plays the chosen recipe
 * as tones and noise through a Writer, which adds them into one growing buffer, and Make clamps
 * the sum. Nothing depends on time or on earlier calls, so the same name and rate give the same
 * samples.
 */
#include "app/desktop/SoundSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/math/Mathf.h"

namespace lk {

namespace {
constexpr float kTau = 2.0f * Mathf::PI;

// Keeps only letters and digits, in lower case, so "PLACE_TURRET" and "placeTurret" both become
// "placeturret". The casts matter: the character functions are undefined for negative char values.
std::string Squash(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return out;
}

bool Has(const std::string& s, std::string_view word) {
    return s.find(word) != std::string::npos;
}

// Trailing digits of a name: the sound index the game asked for ("sfx9", "sound_10").
int TrailingNumber(const std::string& s) {
    std::size_t i = s.size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(s[i - 1])))
        --i;
    // No digits, or more than two, means no index: "sfx9" gives 9, "sfx123" gives -1. The limit
    // also keeps stoi within range.
    if (i == s.size() || s.size() - i > 2) return -1;
    return std::stoi(s.substr(i));
}

// A voice that writes into a buffer: oscillators with envelopes, added up.
class Writer {
  public:
    // Holds a reference to the buffer, which must outlive the writer; the rate must be positive,
    // since the voices divide by it.
    Writer(std::vector<float>& out, int rate) : out_(out), rate_(static_cast<float>(rate)) {}

    enum class Wave { Sine, Triangle, Square, Saw };

    // A tone from f0 to f1 (exponential glide) with a fast attack and an exponential decay.
    void Tone(float start, float seconds, float f0, float f1, Wave wave, float gain,
              float decay = 6.0f, float vibrato = 0.0f) {
        // Times become whole samples, rounded down: 0.09 s at 44100 is about 3969 samples.
        const int first = Index(start), count = Index(seconds);
        Ensure(first + count);
        double phase = 0.0;
        for (int i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / rate_;
            const float share = static_cast<float>(i) / static_cast<float>(count);
            // Equal times give equal pitch ratios: 300 to 900 Hz passes about 520 Hz halfway, not
            // 600. Both frequencies must be above zero.
            float f = f0 * std::pow(f1 / f0, share);
            if (vibrato > 0.0f) f *= 1.0f + 0.03f * std::sin(kTau * vibrato * t);
            // Phase is summed in cycles, sample by sample, instead of computed as f * t, so the
            // wave stays continuous while the glide and the vibrato change f.
            phase += f / rate_;
            const float p = static_cast<float>(phase - std::floor(phase));
            out_[static_cast<std::size_t>(first + i)] +=
                gain * Envelope(t, seconds, decay) * Shape(wave, p);
        }
    }
    // Noise through a one-pole low pass (lower cutoff, duller), decaying.
    void Noise(float start, float seconds, float cutoff, float gain, float decay = 20.0f) {
        const int first = Index(start), count = Index(seconds);
        Ensure(first + count);
        // The share of the way each sample moves toward the new random value. At 44100, a cutoff
        // of 6000 Hz gives about 0.57 and 900 Hz about 0.12, which is much duller and also
        // quieter.
        const float k = 1.0f - std::exp(-kTau * cutoff / rate_);
        float lowPassed = 0.0f;
        for (int i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / rate_;
            lowPassed += k * (Random() - lowPassed);
            out_[static_cast<std::size_t>(first + i)] +=
                gain * Envelope(t, seconds, decay) * lowPassed;
        }
    }
    // Sets the exact length, cutting or padding with silence, so it belongs after the last voice.
    void Length(float seconds) { out_.resize(static_cast<std::size_t>(Index(seconds)), 0.0f); }

  private:
    int Index(float seconds) const { return static_cast<int>(seconds * rate_); }
    // Only ever grows the buffer, and new samples start at zero, so voices can overlap or come in
    // any order without harming what is already written.
    void Ensure(int size) {
        if (out_.size() < static_cast<std::size_t>(size))
            out_.resize(static_cast<std::size_t>(size));
    }
    static float Envelope(float t, float length, float decay) {
        // A 4 ms ramp up from zero. Triangle and square waves begin away from zero, so without it
        // each such tone would start with a click.
        const float attack = std::min(1.0f, t / 0.004f);
        const float release = std::min(1.0f, (length - t) / 0.01f);  // no click at the end
        return attack * std::max(0.0f, release) * std::exp(-decay * t);
    }
    // Expects p in 0 to 1, one full cycle. Square and saw peak at 0.6 and 0.7 instead of 1, so an
    // equal gain gives them lower peaks than a sine or triangle.
    static float Shape(Wave wave, float p) {
        switch (wave) {
            case Wave::Sine:
                return std::sin(kTau * p);
            case Wave::Triangle:
                return 4.0f * std::abs(p - 0.5f) - 1.0f;
            case Wave::Square:
                return p < 0.5f ? 0.6f : -0.6f;
            case Wave::Saw:
                return (2.0f * p - 1.0f) * 0.7f;
        }
        return 0.0f;
    }
    float Random() {
        state_ = state_ * 1664525u + 1013904223u;  // fixed seed: the same sound every run
        // The upper 24 bits are used, since the low bits of such a generator repeat quickly. They
        // span 0 to just under 2 after the division, so the result lies in -1 up to, but not
        // including, 1. The state runs on between Noise calls, so two bursts in one clip differ.
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }

    std::vector<float>& out_;
    float rate_;
    std::uint32_t state_ = 12345u;
};

using Wave = Writer::Wave;

// Twelve semitones double the frequency: 3 gives about 523 Hz, -12 gives 220 Hz.
float Note(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

// Four bars at 120 beats a minute over C, G, A minor, F: bass, an arpeggio and a soft hat.
void Music(Writer& w) {
    constexpr float kBeat = 0.5f;
    const int roots[4] = {-21, -14, -12, -16};  // C3, G3, A3, F3
    const int chords[4][3] = {{3, 7, 10}, {10, 14, 17}, {12, 15, 19}, {8, 12, 15}};
    for (int bar = 0; bar < 4; ++bar) {
        const float barStart = static_cast<float>(bar) * 4.0f * kBeat;
        for (int beat = 0; beat < 4; ++beat) {
            const float at = barStart + static_cast<float>(beat) * kBeat;
            w.Tone(at, kBeat * 0.95f, Note(roots[bar]), Note(roots[bar]), Wave::Triangle, 0.32f,
                   2.5f);
            // Half a beat late, so the hat falls between the bass notes.
            w.Noise(at + kBeat * 0.5f, 0.05f, 6000.0f, 0.06f, 60.0f);
        }
        for (int step = 0; step < 8; ++step) {
            // Over the eight steps this picks chord notes 0, 1, 2, 1, 1, 2, 0, 1.
            const int pick = step % 4 == 3 ? 1 : step % 3;
            const float f = Note(chords[bar][pick]);
            w.Tone(barStart + static_cast<float>(step) * kBeat * 0.5f, kBeat * 0.48f, f, f,
                   Wave::Sine, 0.16f, 5.0f);
        }
    }
    // The last arpeggio note ends at 7.99 s; padding to exactly 8 s, four bars, keeps the beat
    // even when the loop starts again.
    w.Length(16.0f * kBeat);
}

// Voices that share a start time sound together, and later starts make a sequence. Only Blip uses
// nameHash.
void Compose(SoundSynth::Recipe recipe, Writer& w, std::uint32_t nameHash) {
    using R = SoundSynth::Recipe;
    switch (recipe) {
        case R::Window:
            w.Tone(0.0f, 0.09f, 660.0f, 990.0f, Wave::Sine, 0.5f, 18.0f);
            return;
        case R::ReverseWindow:
            w.Tone(0.0f, 0.09f, 990.0f, 620.0f, Wave::Sine, 0.5f, 18.0f);
            return;
        case R::Purchase:
            w.Tone(0.0f, 0.07f, 988.0f, 988.0f, Wave::Square, 0.3f, 4.0f);
            w.Tone(0.07f, 0.3f, 1319.0f, 1319.0f, Wave::Square, 0.3f, 9.0f);
            return;
        case R::Upgrade:
            for (int i = 0; i < 4; ++i) {
                // Gives semitones 3, 7, 10 and 15, a major chord climbing to the octave; doubling
                // f below lifts it one octave more. Notes start every 0.07 s but last 0.16 s, so
                // they overlap.
                const float f = Note(3 + (i == 3 ? 12 : i * 4 - (i == 2 ? 1 : 0)));
                w.Tone(0.07f * static_cast<float>(i), 0.16f, f * 2.0f, f * 2.0f, Wave::Triangle,
                       0.35f, 10.0f);
            }
            return;
        case R::Error:
            w.Tone(0.0f, 0.11f, 185.0f, 175.0f, Wave::Square, 0.35f, 3.0f);
            w.Tone(0.14f, 0.14f, 185.0f, 165.0f, Wave::Square, 0.35f, 3.0f);
            return;
        case R::TurretOpen:
            w.Tone(0.0f, 0.2f, 300.0f, 900.0f, Wave::Triangle, 0.35f, 6.0f);
            w.Noise(0.0f, 0.2f, 2500.0f, 0.25f, 10.0f);
            return;
        case R::TurretClose:
            w.Tone(0.0f, 0.2f, 900.0f, 300.0f, Wave::Triangle, 0.35f, 6.0f);
            w.Noise(0.0f, 0.2f, 2500.0f, 0.25f, 10.0f);
            return;
        case R::MoveAround:
            w.Noise(0.0f, 0.04f, 3000.0f, 0.4f, 60.0f);
            w.Tone(0.0f, 0.05f, 520.0f, 480.0f, Wave::Sine, 0.25f, 40.0f);
            return;
        case R::Surprise:
            // Both voices triple their pitch over the same time with the same vibrato, so they
            // stay in the ratio 2 to 3 throughout.
            w.Tone(0.0f, 0.55f, 400.0f, 1200.0f, Wave::Square, 0.25f, 2.0f, 9.0f);
            w.Tone(0.0f, 0.55f, 600.0f, 1800.0f, Wave::Sine, 0.2f, 2.0f, 9.0f);
            return;
        case R::PlaceTurret:
            w.Tone(0.0f, 0.3f, 130.0f, 45.0f, Wave::Sine, 0.8f, 9.0f);
            w.Noise(0.0f, 0.18f, 900.0f, 0.6f, 18.0f);
            return;
        case R::IncomingWave:
            for (int i = 0; i < 2; ++i) {
                // Each blast lasts 0.42 s, which leaves a 0.03 s gap before the second.
                const float at = 0.45f * static_cast<float>(i);
                w.Tone(at, 0.42f, 220.0f, 220.0f, Wave::Saw, 0.3f, 1.5f, 5.0f);
                w.Tone(at, 0.42f, 330.0f, 330.0f, Wave::Saw, 0.22f, 1.5f, 5.0f);
            }
            return;
        case R::Shot:
            w.Noise(0.0f, 0.1f, 4000.0f, 0.55f, 35.0f);
            w.Tone(0.0f, 0.1f, 220.0f, 90.0f, Wave::Sine, 0.45f, 25.0f);
            return;
        case R::Hit:
            w.Noise(0.0f, 0.06f, 1800.0f, 0.5f, 45.0f);
            w.Tone(0.0f, 0.08f, 300.0f, 140.0f, Wave::Triangle, 0.35f, 30.0f);
            return;
        case R::Music:
            Music(w);
            return;
        case R::Blip: {
            // One of twelve semitones from 440 Hz up to about 831 Hz; a remainder of 7 gives about
            // 659 Hz.
            const float f = 440.0f * std::pow(2.0f, static_cast<float>(nameHash % 12u) / 12.0f);
            w.Tone(0.0f, 0.12f, f, f, Wave::Triangle, 0.35f, 20.0f);
            return;
        }
    }
}
}  // namespace

// The first match wins, so the order of the tests is part of the result: "turret_close" must meet
// "close", and a name with both "window" and "open" becomes TurretOpen. A new word has to be
// checked against every test above it.
SoundSynth::Recipe SoundSynth::RecipeFor(std::string_view clipName) {
    const std::string s = Squash(clipName);
    // Longer names first: "reverse window" also contains "window", "turret close" "turret".
    if (Has(s, "music") || Has(s, "bgm") || Has(s, "theme") || Has(s, "soundtrack")) {
        return Recipe::Music;
    }
    if (Has(s, "reverse")) return Recipe::ReverseWindow;
    if (Has(s, "close")) return Recipe::TurretClose;
    if (Has(s, "open")) return Recipe::TurretOpen;
    if (Has(s, "window")) return Recipe::Window;
    if (Has(s, "purchase") || Has(s, "buy") || Has(s, "coin") || Has(s, "sell")) {
        return Recipe::Purchase;
    }
    if (Has(s, "upgrade") || Has(s, "levelup")) return Recipe::Upgrade;
    if (Has(s, "error") || Has(s, "deny") || Has(s, "refuse")) return Recipe::Error;
    if (Has(s, "move")) return Recipe::MoveAround;
    if (Has(s, "surprise")) return Recipe::Surprise;
    if (Has(s, "place") || Has(s, "land")) return Recipe::PlaceTurret;
    if (Has(s, "incoming") || Has(s, "wave") || Has(s, "alarm")) return Recipe::IncomingWave;
    // An arrow's hit is a hit: the impact words come before the weapon words.
    if (Has(s, "hit") || Has(s, "impact") || Has(s, "explo") || Has(s, "damage") ||
        Has(s, "death") || Has(s, "die")) {
        return Recipe::Hit;
    }
    if (Has(s, "shot") || Has(s, "shoot") || Has(s, "fire") || Has(s, "gun") || Has(s, "cannon") ||
        Has(s, "laser") || Has(s, "arrow")) {
        return Recipe::Shot;
    }
    // A bare sound index, in the order the game numbers them.
    static constexpr Recipe kByIndex[] = {
        Recipe::Window,     Recipe::Purchase,    Recipe::Upgrade,       Recipe::Error,
        Recipe::TurretOpen, Recipe::TurretClose, Recipe::ReverseWindow, Recipe::MoveAround,
        Recipe::Surprise,   Recipe::PlaceTurret, Recipe::IncomingWave};
    // Reached only when no word matched, so in "sfx_place_turret_9" the word decides and the 9 is
    // not read. "sound_10" gives IncomingWave; "sfx11" is past the table and becomes a Blip.
    const int index = TrailingNumber(s);
    if (index >= 0 && index < static_cast<int>(std::size(kByIndex))) return kByIndex[index];
    return Recipe::Blip;
}

std::vector<float> SoundSynth::Make(std::string_view clipName, int sampleRate) {
    std::vector<float> samples;
    Writer writer(samples, sampleRate > 0 ? sampleRate : kSampleRate);
    std::uint32_t hash = 2166136261u;
    // Hashes the name as given, not the squashed one, so two spellings of an unknown name can blip
    // at different pitches.
    for (char c : clipName)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    Compose(RecipeFor(clipName), writer, hash);
    // Voices simply add up, so a sum can pass 1: PlaceTurret layers gains of 0.8 and 0.6. Clamping
    // keeps the promised range.
    for (float& s : samples)
        s = std::clamp(s, -1.0f, 1.0f);
    return samples;
}

}  // namespace lk
