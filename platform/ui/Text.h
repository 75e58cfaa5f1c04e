#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

namespace lk {

// A text label. Sizes are canvas units; the front end picks the font.
class Text : public Behaviour<Text, Graphic> {
  public:
    Text() { color = Color{0.196f, 0.196f, 0.196f, 1.0f}; }

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace lk
