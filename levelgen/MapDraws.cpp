/*
 * Sends each draw to the scripted source if one is set, otherwise to Random; Range(1, 5) gives 1
 * to 4.
 */
#include "levelgen/MapDraws.h"

#include "levelgen/MapDrawSource.h"
#include "platform/math/Random.h"

namespace lk {

int MapDraws::Range(int minInclusive, int maxExclusive) {
    return source_ ? source_->Range(minInclusive, maxExclusive)
                   : Random::Range(minInclusive, maxExclusive);
}

float MapDraws::value() {
    return source_ ? source_->value() : Random::value();
}

}  // namespace lk
