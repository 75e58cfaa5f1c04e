#pragma once

#include <array>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace lk {

class RadialSlider;
class RectTransform;

// The workshop's gun list shows each gun's attack speed, range and damage as dials. They are
// display values only (the battle reads the hero weapon's own numbers): as the list scrolls,
// the dials of the gun in view fill up to that gun's ceilings and the others drain.
class WeaponSkills : public Behaviour<WeaponSkills> {
  public:
    static constexpr float kStepPerFrame = 2.0f;
    // Ceilings per gun: speed, range, damage.
    static constexpr std::array<std::array<float, 3>, 3> kCeilings{
        {{80.0f, 72.0f, 62.5f}, {100.0f, 40.0f, 37.5f}, {40.0f, 100.0f, 100.0f}}};
    // The list's scroll heights that divide the three views.
    static constexpr float kFirstGunUpTo = 150.0f;
    static constexpr float kSecondGunUpTo = 450.0f;

    Ref<RadialSlider> s1, r1, d1;
    Ref<RadialSlider> s2, r2, d2;
    Ref<RadialSlider> s3, r3, d3;
    Ref<RectTransform> listRT;

    void Update() override;

  private:
    enum class Step { Fill, Drain, Empty };
    void Move(int gun, Step step);
};

}  // namespace lk
