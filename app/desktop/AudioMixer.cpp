/*
 * Keeps a map of sources by id that Handle changes and Mix plays into the buffer. Handle adds or
 * drops voices and sets volume and pause; Mix sums the voices, moves their positions on so that
 * the next buffer continues there, and limits the total last.
 */
#include "app/desktop/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace lk {

namespace {
constexpr float kMasterGain = 0.8f;

// Many loud voices at once bend softly above 0.8 instead of clipping hard.
float SoftLimit(float v) {
    const float a = std::abs(v);
    if (a <= 0.8f) return v;
    // The curve meets the straight part with the same slope and stays within 1: an input of 1.0
    // gives 0.8 + 0.2 * tanh(1), about 0.95.
    return std::copysign(0.8f + 0.2f * std::tanh((a - 0.8f) / 0.2f), v);
}
}  // namespace

void AudioMixer::Handle(const AudioEvent& event, Samples clip) {
    using Kind = AudioEvent::Kind;
    switch (event.kind) {
        case Kind::Play: {
            Source& source = sources_[event.source];
            std::erase_if(source.voices, [](const Voice& v) { return v.main; });
            source.volume = event.volume;
            source.paused = false;
            // An empty looping clip would make Mix read past its end.
            if (clip && !clip->empty()) source.voices.push_back({clip, 0, 1.0f, event.loop, true});
            return;
        }
        case Kind::PlayOneShot: {
            if (!clip || clip->empty()) return;
            Source& source = sources_[event.source];
            // The event carries the source volume times the one-shot's scale; the scale is kept
            // so that a later volume change reaches this voice too.
            const float scale = source.volume > 0.0f ? event.volume / source.volume : 0.0f;
            // Event volume 0.25 at source volume 0.5 is stored as 0.5, so raising the source to
            // 1.0 plays it at 0.5.
            source.voices.push_back({clip, 0, scale, false, false});
            return;
        }
        case Kind::Stop:
            // Drops one-shots, volume and pause as well; a later Play or one-shot for this id
            // starts from a new source.
            sources_.erase(event.source);
            return;
        case Kind::Pause:
            if (auto it = sources_.find(event.source); it != sources_.end())
                it->second.paused = true;
            return;
        case Kind::UnPause:
            if (auto it = sources_.find(event.source); it != sources_.end()) {
                it->second.paused = false;
            }
            return;
        case Kind::Volume:
            sources_[event.source].volume = event.volume;
            return;
    }
}

void AudioMixer::Mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    for (auto& [id, source] : sources_) {
        // Positions stand still here, so playback resumes at the same sample.
        if (source.paused) continue;
        for (Voice& voice : source.voices) {
            const std::vector<float>& s = *voice.samples;
            const float gain = source.volume * voice.scale * kMasterGain;
            for (float& o : out) {
                // A loop of 3 samples fills 5 outputs with samples 0, 1, 2, 0, 1 and goes on at 2.
                if (voice.position >= s.size()) {
                    if (!voice.loop) break;
                    voice.position = 0;
                }
                o += s[voice.position++] * gain;
            }
        }
        std::erase_if(source.voices,
                      [](const Voice& v) { return !v.loop && v.position >= v.samples->size(); });
    }
    for (float& o : out)
        o = SoftLimit(o);
}

int AudioMixer::voiceCount() const {
    int n = 0;
    for (const auto& [id, source] : sources_)
        n += static_cast<int>(source.voices.size());
    return n;
}

}  // namespace lk
