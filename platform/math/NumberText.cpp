#include "platform/math/NumberText.h"

#include "platform/math/DecimalText.h"

namespace lk {

std::string NumberText::Shortest(float value) {
    // Fixed notation: a big stat prints as 1000000, never as 1e+06.
    return DecimalText::Shortest(value, true);
}

}  // namespace lk
