#include "services/UtlitLang.h"

#include "platform/log/Debug.h"
#include "services/LanguageManager.h"

namespace lk {

void UtlitLang::Start() {
    tx.Reset(GetComponent<Text>());
    if (!tx) {
        Debug::LogWarning("UtlitLang '" + LangKey + "' on '" + name() + "' has no text label");
        return;
    }
    LanguageManager::_instance();  // the table is loaded when the service is created
    if (const auto text = LanguageManager::Find(LangKey)) tx->text = std::string(*text);
}

}  // namespace lk
