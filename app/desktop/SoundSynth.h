#pragma once

#include <string_view>
#include <vector>

namespace lk {

// Makes the game's sounds from their names, so the program ships no sound files. The name is
// read loosely ("PLACE_TURRET", "placeTurret", "sfx_place_turret_9" are the same sound): each
// sound index of the game has its own recipe, and so have shots, hits and the music loop. A
// name it does not know still sounds, as a short blip whose pitch comes from the name.
class SoundSynth {
  public:
    enum class Recipe {
        Window,
        Purchase,
        Upgrade,
        Error,
        TurretOpen,
        TurretClose,
        ReverseWindow,
        MoveAround,
        Surprise,
        PlaceTurret,
        IncomingWave,
        Shot,
        Hit,
        Music,
        Blip
    };

    static constexpr int kSampleRate = 44100;

    static Recipe RecipeFor(std::string_view clipName);
    // Mono samples in -1..1 at sampleRate. The music is a seamless loop.
    static std::vector<float> Make(std::string_view clipName, int sampleRate = kSampleRate);
};

}  // namespace lk
