/*
 * Translates between layer names and numbers by searching one small table, and builds masks from
 * names.
 */
#include "platform/physics/LayerMask.h"

#include <array>
#include <string>

#include "platform/log/Debug.h"

namespace lk {
namespace {

struct NamedLayer {
    int layer;
    std::string_view name;
};

// The entry count is part of the type, so it has to grow with each added layer.
constexpr std::array<NamedLayer, 6> kNamedLayers{{
    {LayerMask::kDefault, "Default"},
    {LayerMask::kIgnoreRaycast, "Ignore Raycast"},
    {LayerMask::kGround, "Ground"},
    {LayerMask::kMonster, "Monster"},
    {LayerMask::kMonsterDetection, "Monster Detection"},
    {LayerMask::kTower, "Tower"},
}};

}  // namespace

// The match is exact, including case and spaces.
int LayerMask::NameToLayer(std::string_view name) {
    for (const auto& named : kNamedLayers)
        if (named.name == name) return named.layer;
    Debug::LogError("LayerMask: no physics layer is named \"" + std::string(name) + "\"");
    return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
    for (const auto& named : kNamedLayers)
        if (named.layer == layer) return named.name;
    return {};
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    // An unknown name comes back as -1, which Bit turns into 0. "Ground" and "Tower" give bits 8
    // and 11, 256 + 2048 = 2304.
    for (const std::string_view name : names)
        mask |= Bit(NameToLayer(name));
    return mask;
}

}  // namespace lk
