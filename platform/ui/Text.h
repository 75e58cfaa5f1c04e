#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

namespace lk {

// A text label. Sizes are canvas units; the front end picks the font. Labels are light by
// default: the game's panels are dark and the rest sits over the map, where the front end gives
// light text a shadow. The text may carry underline, colour and size tags (TextMarkup); what
// reads it as shown rather than as stored wants TextMarkup::PlainText.
class Text : public Behaviour<Text, Graphic> {
  public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace lk
