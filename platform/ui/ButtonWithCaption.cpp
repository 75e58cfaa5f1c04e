/*
 * Copies the caption to its label; after a direct write to buttonText, UpdateUI must be called.
 */
#include "platform/ui/ButtonWithCaption.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace lk {

void ButtonWithCaption::SetText(std::string text) {
    buttonText = std::move(text);
    UpdateUI();
}

void ButtonWithCaption::UpdateUI() {
    if (Text* label = GetComponentInChildren<Text>(true)) label->text = buttonText;
}

}  // namespace lk
