#pragma once

#include <map>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/AudioEvent.h"

namespace lk {

// Mixes what the audio sources asked for: per source its clip (looping or not) and its
// one-shots, at the volumes they set, paused and resumed together. It runs on the sound
// device's thread, so the caller serialises Handle and Mix; clips arrive already made.
class AudioMixer {
  public:
    using Samples = std::shared_ptr<const std::vector<float>>;

    // clip: the samples of event.clip for Play and PlayOneShot, ignored otherwise.
    void Handle(const AudioEvent& event, Samples clip);
    // Adds nothing for silence: out is overwritten with the mix.
    void Mix(std::span<float> out);
    int voiceCount() const;

  private:
    struct Voice {
        Samples samples;
        std::size_t position = 0;
        float scale = 1.0f;  // a one-shot's share of the source volume
        bool loop = false;
        bool main = false;  // the source's clip, as opposed to a one-shot
    };
    struct Source {
        std::vector<Voice> voices;
        float volume = 1.0f;
        bool paused = false;
    };

    std::map<int, Source> sources_;
};

}  // namespace lk
