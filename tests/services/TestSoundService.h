#pragma once

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "services/SFX.h"
#include "services/SoundIndexes.h"

namespace lk {

// The clip a test's sound service plays for a sound index, so tests can count its one-shots.
inline std::string TestSoundClip(int index) {
    return "sound" + std::to_string(index);
}

// A sound service with one clip per sound index, playing through its own silent source.
inline SFX& MakeTestSoundService() {
    GameObject& object = GameObject::Create("SFX");
    auto& source = object.AddComponent<AudioSource>();
    source.playOnAwake = false;
    auto& sfx = object.AddComponent<SFX>();
    sfx.audioSource = source;
    for (int i = 0; i < kSoundIndexCount; ++i)
        sfx.singleClips.push_back({TestSoundClip(i), 0.5f});
    return sfx;
}

}  // namespace lk
