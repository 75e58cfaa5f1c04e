/*
 * Plays effects and fades music for one scene, working in 0..1 volumes while the settings and
 * sliders use 0..100. Effects go through PlayOnEffects, whose result decides whether onPlayed is
 * told. Music fades share one tween handle, so starting a fade cancels the one before it.
 */
#include "services/SFX.h"

#include <string>

#include "data/PlayerSettings.h"
#include "platform/log/Debug.h"
#include "platform/math/Mathf.h"
#include "platform/tweens/Tween.h"

namespace lk {

namespace {
// Turns a percentage into a volume and clamps it: 50 gives 0.5, 130 gives 1.
float VolumeOf(float percent) {
    return Mathf::Clamp01(percent / 100.0f);
}
bool Within(std::size_t size, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < size;
}
}  // namespace

void SFX::Awake() {
    instance.Reset(this);
}

void SFX::Start() {
    if (musicSource) musicSource->SetVolume(VolumeOf(PlayerSettings::music));
    if (audioSource) audioSource->SetVolume(VolumeOf(PlayerSettings::sfx));
    // The arguments are time, then start volume: the music rises from silence to its setting
    // within one second.
    IncreaseMusicOverTime(1.0f, 0.0f);
}

void SFX::PlaySingleSoundClip(int index) {
    if (PlayOnEffects(singleClips, index, "single")) onPlayed.Notify({Played::Kind::Single, index});
}

void SFX::PlaySoundClip(int index) {
    // Every toggle starts on its open sound; the flags grow with the clips set on the service.
    if (openSound.size() < openClips.size()) openSound.resize(openClips.size(), false);
    if (!Within(openSound.size(), index)) {
        Debug::LogError("SFX: no open/close sound " + std::to_string(index));
        return;
    }
    const bool closing = openSound[static_cast<std::size_t>(index)];
    if (PlayOnEffects(closing ? closeClips : openClips, index, closing ? "close" : "open"))
        onPlayed.Notify({closing ? Played::Kind::Close : Played::Kind::Open, index});
    // The flag flips even when the clip was missing and nothing was reported, so the next call
    // asks for the opposite sound.
    openSound[static_cast<std::size_t>(index)] = !closing;
}

void SFX::ReduceMusicOverTime(float time, float value) {
    if (!musicSource) return;
    if (!musicManager) {
        Debug::LogWarning("SFX: no music slider, the music is not faded down");
        return;
    }
    // With value 0.2 the threshold is 20: a slider at 50 starts a fade from the source's present
    // volume to 0.2, while one at 10 leaves the music alone.
    if (musicManager->value() > value * 100.0f) FadeMusic(musicSource->volume(), value, time);
}

void SFX::IncreaseMusicOverTime(float time, float value) {
    FadeMusic(value, PlayerSettings::music / 100.0f, time);
}

void SFX::ChangeSFXVolume() {
    if (audioSource && sfxManager) audioSource->SetVolume(VolumeOf(sfxManager->value()));
}

void SFX::ChangeMusicVolume() {
    if (musicSource && musicManager) musicSource->SetVolume(VolumeOf(musicManager->value()));
}

bool SFX::PlayOnEffects(const std::vector<AudioClip>& clips, int index, const char* what) {
    if (!Within(clips.size(), index)) {
        Debug::LogError(std::string("SFX: no ") + what + " clip " + std::to_string(index));
        return false;
    }
    // A missing source still counts as played, so listeners are told about the sound even when
    // nothing is heard.
    if (audioSource) audioSource->PlayOneShot(clips[static_cast<std::size_t>(index)]);
    return true;
}

void SFX::FadeMusic(float from, float to, float time) {
    // A newer fade takes over from one still running, so the two never fight over the volume.
    if (musicFade_) Tween::Cancel(musicFade_);
    // The tween keeps its own Ref and tests it at each step, because the source can be destroyed
    // before the fade ends.
    Ref<AudioSource> music = musicSource;
    musicFade_ = Tween::Value(*this, from, to, time, [music](float volume) {
        if (music) music->SetVolume(volume);
    });
}

}  // namespace lk
