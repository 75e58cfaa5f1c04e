#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Listeners.h"
#include "platform/core/Ref.h"
#include "platform/tweens/Tween.h"
#include "platform/ui/Slider.h"
#include "services/SoundIndexes.h"

namespace lk {

// The sound service of the current scene: one-shot effects by SoundIndexes, paired open/close
// sounds, music fades, and volumes from PlayerSettings and the settings sliders (0 to 100).
// Each scene has its own; the newest one is SFX::instance.
class SFX : public Behaviour<SFX> {
  public:
    static inline Ref<SFX> instance;

    // A sound the game played: a one-shot by SoundIndexes, or the open or close sound of a
    // toggle index.
    struct Played {
        enum class Kind { Single, Open, Close };
        Kind kind = Kind::Single;
        int index = 0;
    };
    static inline Listeners<const Played&> onPlayed;

    Ref<AudioSource> musicSource;
    Ref<AudioSource> audioSource;  // every effect plays on it as a one-shot
    std::vector<AudioClip> openClips;
    std::vector<AudioClip> closeClips;
    // Per toggle index: true when the next sound is the close one; all false at start (grown
    // to the size of openClips on first use).
    std::vector<bool> openSound;
    std::vector<AudioClip> singleClips;  // indexed by SoundIndexes
    Ref<Slider> musicManager;
    Ref<Slider> sfxManager;

    void Awake() override;
    void Start() override;

    void PlaySingleSoundClip(int index);
    // The open or close sound of toggle index, then flips the toggle.
    void PlaySoundClip(int index);
    // Fades the music down to value (0..1) over time seconds of game time, only when the music
    // slider stands above value x 100.
    void ReduceMusicOverTime(float time, float value);
    // Fades the music from value up to the music setting over time seconds of game time.
    void IncreaseMusicOverTime(float time, float value);
    // Bound to the sliders' value-changed events.
    void ChangeSFXVolume();
    void ChangeMusicVolume();

    static void ResetStatics() { instance.Reset(); }

  private:
    // False (and logged) for an index outside the clips.
    bool PlayOnEffects(const std::vector<AudioClip>& clips, int index, const char* what);
    void FadeMusic(float from, float to, float time);

    TweenHandle musicFade_;
};

}  // namespace lk
