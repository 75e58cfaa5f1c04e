/*
 * Ties a dropdown to the language service: Start copies the current language into the control, and
 * Choose passes a picked index to the service before the menu is loaded again.
 */
#include "scenes/LanguagePicker.h"

#include "platform/log/Debug.h"
#include "platform/ui/Dropdown.h"
#include "services/LanguageChoice.h"
#include "services/LanguageManager.h"
#include "services/LoadingScript.h"

namespace lk {

void LanguagePicker::Start() {
    auto* dropdown = GetComponent<Dropdown>();
    if (!dropdown) return;
    LanguageManager::_instance();  // the language is resolved when the service is created
    // Set without notifying, so that showing the current language does not count as a pick.
    dropdown->SetValueWithoutNotify(static_cast<int>(LanguageManager::language));
}

void LanguagePicker::Choose(int index) {
    const auto language = LanguageChoice::FromIndex(index);
    if (!language) {
        Debug::LogError("LanguagePicker: no language at index " + std::to_string(index));
        return;
    }
    // Nothing is reloaded when the current language is picked again.
    if (*language == LanguageManager::language) return;
    LanguageManager::_instance().ChooseLanguage(*language);
    if (LoadingScript::instance) LoadingScript::instance->LoadMenu();
}

}  // namespace lk
