#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace lk {

// Physics layers 0..31 and bit masks over them. Only the layers the engine gives a meaning to
// have names; content refers to layers by these names.
struct LayerMask {
    static constexpr int kLayerCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kGround = 8;
    // Walking enemies, with the sphere that reaches for what they attack. Crowds of them overlap
    // all the time, so a battle tells the collision matrix to ignore this layer against itself;
    // taps pass through them like "Ignore Raycast".
    static constexpr int kMonster = 9;
    // The part of a walking enemy that defences detect (a child of the enemy), apart from the
    // enemy's own layer so that the collision matrix can pair each with only what reads it.
    // Skipped by ray casts too.
    static constexpr int kMonsterDetection = 10;
    // What enemies walk to and attack.
    static constexpr int kTower = 11;

    static constexpr uint32_t kEverything = 0xFFFFFFFFu;
    // What a ray cast sees unless told otherwise: every layer but "Ignore Raycast" and the
    // enemies' two.
    static constexpr uint32_t kDefaultRaycastLayers =
        ~((1u << kIgnoreRaycast) | (1u << kMonster) | (1u << kMonsterDetection));

    static constexpr bool IsValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }
    static constexpr uint32_t Bit(int layer) { return IsValidLayer(layer) ? (1u << layer) : 0u; }
    static constexpr bool Contains(uint32_t mask, int layer) { return (mask & Bit(layer)) != 0; }

    // The layer with this name, or -1 (with an error logged) when no layer has it.
    static int NameToLayer(std::string_view name);
    // The name of a layer, or an empty view for an unnamed or invalid one.
    static std::string_view LayerToName(int layer);
    // Mask of the named layers; an unknown name is logged and contributes nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace lk
