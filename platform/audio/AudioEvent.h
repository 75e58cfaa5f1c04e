#pragma once

#include <string>

namespace lk {

// What an audio source asks of the speaker. Volumes are the effective ones (mute gives 0; a
// one-shot's volume includes its scale). Stop, Pause, UnPause and Volume act on every voice of
// the source, one-shots included; a Volume change keeps each one-shot's own scale.
struct AudioEvent {
    enum class Kind { Play, PlayOneShot, Stop, Pause, UnPause, Volume };

    Kind kind = Kind::Play;
    int source = 0;  // the audio source's instance id
    std::string clip;
    float volume = 1.0f;
    bool loop = false;

    bool operator==(const AudioEvent&) const = default;
};

}  // namespace lk
