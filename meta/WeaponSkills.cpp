/*
 * Picks one of three views from the list's scroll height each frame and moves every gun's dials
 * one step to suit it. The dials' own currentValue is the only progress kept, so filling or
 * draining resumes from wherever a dial stands.
 */
#include "meta/WeaponSkills.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/RadialSlider.h"

namespace lk {

namespace {

bool Shown(const Ref<RadialSlider>& speed) {
    return speed && speed->isActiveAndEnabled();
}

}  // namespace

void WeaponSkills::Update() {
    if (!listRT) return;
    const float y = listRT->anchoredPosition.y;
    // A bound belongs to the view before it: 150 still fills the first gun. A gun two views away
    // is emptied at once.
    if (y <= kFirstGunUpTo) {
        Move(0, Step::Fill);
        Move(1, Step::Drain);
        Move(2, Step::Empty);
    } else if (y <= kSecondGunUpTo) {
        Move(0, Step::Drain);
        Move(1, Step::Fill);
        Move(2, Step::Drain);
    } else {
        Move(0, Step::Empty);
        Move(1, Step::Drain);
        Move(2, Step::Fill);
    }
}

void WeaponSkills::Move(int gun, Step step) {
    using Set = std::array<Ref<RadialSlider>*, 3>;
    const Set dials =
        gun == 0 ? Set{&s1, &r1, &d1} : (gun == 1 ? Set{&s2, &r2, &d2} : Set{&s3, &r3, &d3});
    // The speed dial decides for its gun: if it is missing or hidden, all three stay as they are.
    if (!Shown(*dials[0])) return;
    for (std::size_t k = 0; k < dials.size(); ++k) {
        RadialSlider* dial = dials[k]->get();
        if (!dial) continue;
        const float ceiling = kCeilings[static_cast<std::size_t>(gun)][k];
        const float moved = step == Step::Empty  ? 0.0f
                            : step == Step::Fill ? dial->currentValue + kStepPerFrame
                                                 : dial->currentValue - kStepPerFrame;
        // With a ceiling of 62.5, a dial at 62 steps to 64 and is held at 62.5.
        dial->currentValue = std::clamp(moved, 0.0f, ceiling);
        dial->UpdateUI();
    }
}

}  // namespace lk
