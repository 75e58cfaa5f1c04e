#pragma once

#include <string>
#include <string_view>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/TextAnchor.h"

namespace lk {

class Button;
class CanvasGroup;
class GameObject;
class Image;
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

// A control filling its parent.
GameObject& Stretch(const std::string& name, Transform& parent);
// A control with a picture: a plain rectangle of the colour, or a named picture tinted by it.
Image& Picture(const std::string& name, Transform& parent, Vector2 position, Vector2 size,
               Color color, const std::string& sprite = {}, Vector2 anchor = {0.5f, 0.5f});
// A label at a place in its parent; it lets taps through.
Text& TextAt(const std::string& name, Transform& parent, Vector2 position, Vector2 size,
             const std::string& text, int fontSize, TextAnchor alignment = TextAnchor::MiddleCenter,
             Vector2 anchor = {0.5f, 0.5f});
// The label fills itself from the localisation table when it first runs; the key shows until
// then (and stays when the table lacks it).
Text& Localise(Text& label, std::string_view key);
// A rounded button of the colour with a localised caption filling it ("Label").
Button& TextButton(const std::string& name, Transform& parent, Vector2 position, Vector2 size,
                   Color color, std::string_view captionKey, int fontSize,
                   Vector2 anchor = {0.5f, 0.5f});

}  // namespace uibuild
}  // namespace lk
