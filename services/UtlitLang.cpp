#include "services/UtlitLang.h"

#include "services/LanguageManager.h"

namespace lk {

void UtlitLang::Start() {
    if (const auto text = LanguageManager::Find(LangKey)) tx = std::string(*text);
}

}  // namespace lk
