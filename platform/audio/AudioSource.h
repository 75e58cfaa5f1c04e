#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEvent.h"
#include "platform/core/Behaviour.h"

namespace lk {

// Plays clips on an object. Playback runs on real time, as sound does in the usual engines: a
// game paused with timeScale 0 keeps its music and its last effects playing. Everything the
// source does is reported to AudioBackend::Current().
class AudioSource : public Behaviour<AudioSource> {
  public:
    AudioClip clip;
    bool loop = false;
    bool playOnAwake = true;  // plays clip each time the source becomes enabled

    float volume() const { return volume_; }
    // Clamped to [0, 1]; a change reaches the voices that are playing.
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    // Plays clip from the start (a clip already playing starts again).
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip once on top of whatever plays, at volume × volumeScale.
    void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);

    // The clip or a one-shot is audible (paused sources are not playing).
    bool isPlaying() const;
    bool isPaused() const { return state_.paused; }
    // Seconds into the clip.
    float time() const { return state_.time; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Moves playback on by seconds of real time (Update does this each frame).
    void Advance(float seconds);

  private:
    // Playback belongs to one source: a copy made by Instantiate starts silent.
    struct PlaybackState {
        bool clipPlaying = false;
        bool paused = false;
        float time = 0.0f;
        std::vector<float> oneShotsLeft;  // seconds left of each one-shot
        PlaybackState() = default;
        PlaybackState(const PlaybackState&) {}
        PlaybackState& operator=(const PlaybackState&) { return *this; }
    };

    float EffectiveVolume() const { return mute_ ? 0.0f : volume_; }
    bool AnyVoice() const { return state_.clipPlaying || !state_.oneShotsLeft.empty(); }
    void Report(AudioEvent::Kind kind, const std::string& clipName = {}, float volume = 0.0f,
                bool looping = false) const;

    float volume_ = 1.0f;
    bool mute_ = false;
    PlaybackState state_;
};

}  // namespace lk
