#pragma once

#include "data/Monster.h"
#include "data/Turret.h"
#include "platform/math/Color.h"

namespace lk {

// The colours a battle tells things apart by: health bars (what is left over what is lost),
// range discs and the ground / air marks of the placement ring and the wave previews. The
// standard set is the battle's look as it always was; the colour-blind set takes the Okabe-Ito
// colours (Okabe and Ito, "Color Universal Design", 2002), which readers with any of the common
// deficiencies (red-green in both forms, and blue-yellow) still tell apart: blue and orange
// instead of green and red, sky blue for what flies, orange for what walks.
struct BattlePalette {
    enum class Kind { Standard = 0, ColourBlind = 1 };

    Color healthFill;  // monsters and the tower
    Color heroFill;
    Color healthBack;  // the part of a bar that is lost
    Color groundDisc;  // range discs of turrets that shoot at walkers, fliers or both
    Color airDisc;
    Color bothDisc;
    Color groundMark;  // ground / air marks on the ring and the wave previews
    Color airMark;
    Color bothMark;

    static BattlePalette Of(Kind kind);

    Color DiscFor(Turret::TargetType type) const;
    Color MarkFor(Turret::TargetType type) const;
    Color MarkFor(Monster::UnitType type) const;
};

}  // namespace lk
