#include "scenes/LocalisedLines.h"

#include "platform/ui/Text.h"
#include "services/LanguageManager.h"

namespace lk {

std::string LocalisedLines::Joined() const {
    std::string text;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) text += separator;
        text += LanguageManager::TextOr(keys[i], keys[i]);
    }
    return text;
}

void LocalisedLines::Start() {
    LanguageManager::_instance();  // the table is loaded when the service is created
    if (auto* label = GetComponent<Text>()) label->text = Joined();
}

}  // namespace lk
