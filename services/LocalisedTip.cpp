#include "services/LocalisedTip.h"

#include "platform/log/Debug.h"
#include "services/LanguageManager.h"
#include "services/RepeatPressEventTrigger.h"

namespace lk {

void LocalisedTip::Start() {
    auto* hold = GetComponent<RepeatPressEventTrigger>();
    if (hold == nullptr) {
        Debug::LogWarning("LocalisedTip '" + LangKey + "' on '" + name() + "' has no hold tip");
        return;
    }
    LanguageManager::_instance();  // the table is loaded when the service is created
    hold->strtips = LanguageManager::TextOr(LangKey, LangKey);
}

}  // namespace lk
