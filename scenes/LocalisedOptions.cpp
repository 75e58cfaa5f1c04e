/*
 * Replaces a dropdown's options at the start with looked-up texts, in the order of the keys.
 */
#include "scenes/LocalisedOptions.h"

#include "platform/ui/Dropdown.h"
#include "services/LanguageManager.h"

namespace lk {

void LocalisedOptions::Start() {
    auto* dropdown = GetComponent<Dropdown>();
    if (!dropdown) return;
    LanguageManager::_instance();  // the table is loaded when the service is created
    // Remembered before the options are cleared, then put back by index without notifying
    // listeners.
    const int chosen = dropdown->value();
    std::vector<std::string> texts;
    for (const std::string& key : keys)
        texts.push_back(LanguageManager::TextOr(key, key));
    dropdown->ClearOptions();
    dropdown->AddOptions(texts);
    dropdown->SetValueWithoutNotify(chosen);
}

}  // namespace lk
