#pragma once

#include <string>

#include "platform/math/Vector2.h"

namespace lk {

class CanvasGroup;
class GameObject;
class Text;
class Transform;

// The small pieces every screen builder puts its controls together from.
namespace uibuild {

// A screen control of `size` at `position` from its anchor in the parent.
GameObject& Control(const std::string& name, Transform& parent, Vector2 position, Vector2 size,
                    Vector2 anchor = {0.5f, 0.5f});
// A centred caption filling its parent, which lets taps through to the control below.
Text& Label(const std::string& name, Transform& parent, const std::string& text, int fontSize);
// A group that is there but neither seen nor touched until the director shows it.
CanvasGroup& HiddenGroup(GameObject& object);

}  // namespace uibuild
}  // namespace lk
