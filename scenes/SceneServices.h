#pragma once

#include <cstddef>

#include "platform/audio/AudioClip.h"

namespace lk {

class SFX;
struct LookContent;

// The services every scene builds the same way.
namespace sceneservices {

// The scene's sound service: effects by SoundIndexes (lengths from the looks), the scene's
// music looping on its own source, and toggle 0's open and close sounds (the sounds of the
// SoundIndexes given).
SFX& BuildSound(const LookContent& looks, const AudioClip& music, std::size_t openSound,
                std::size_t closeSound);
// The popup service outlives the scene (it keeps itself), so only the first scene makes it, on
// a canvas of its own over every other one.
void BuildPopups();

}  // namespace sceneservices
}  // namespace lk
